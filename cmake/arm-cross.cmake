# What the ARM toolchain files share: a Linux target built with Debian's cross
# compiler for TRIPLET, libraries and pkg-config files taken from a sysroot, and
# programs (the tests) run under qemu-arm.
#
#   QUON_SYSROOT  the target's root folder (Debian's packages for the target
#                 unpacked, as scripts/arm-sysroot.sh makes it); empty for a
#                 build that takes its libraries from a prefix of its own
#                 (QUON_TARGET_PREFIX), as the handheld archive does.
#   QUON_TARGET_PREFIX  a folder with include/, lib/ and lib/pkgconfig/ of
#                 libraries built for the target (searched before the sysroot).
#   QUON_QEMU_CPU the CPU model qemu emulates for the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER ${QUON_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${QUON_TRIPLET}-g++)

set(QUON_SYSROOT "$ENV{QUON_SYSROOT}" CACHE PATH "The target's root folder")
set(QUON_TARGET_PREFIX "$ENV{QUON_TARGET_PREFIX}" CACHE PATH "Libraries built for the target")
# The checks' test projects read this file again, in the same process: they
# get the same folders, or they would set pkg-config's folders (the process's
# environment) to none for the rest of the first configure.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUON_SYSROOT QUON_TARGET_PREFIX)

# GCC notes at every std::initializer_list<long long> that its ARM calling
# convention changed in GCC 7.1; everything here is built with one compiler.
string(APPEND CMAKE_CXX_FLAGS_INIT " -Wno-psabi")

set(CMAKE_FIND_ROOT_PATH)
if(QUON_TARGET_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${QUON_TARGET_PREFIX}")
endif()
if(QUON_SYSROOT)
  set(CMAKE_SYSROOT "${QUON_SYSROOT}")
  list(APPEND CMAKE_FIND_ROOT_PATH "${QUON_SYSROOT}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_LIBRARY_ARCHITECTURE ${QUON_TRIPLET})

# pkg-config reads only the target's .pc files, never the build machine's.
set(pc_dirs)
if(QUON_TARGET_PREFIX)
  list(APPEND pc_dirs "${QUON_TARGET_PREFIX}/lib/pkgconfig")
endif()
if(QUON_SYSROOT)
  list(APPEND pc_dirs "${QUON_SYSROOT}/usr/lib/${QUON_TRIPLET}/pkgconfig"
                      "${QUON_SYSROOT}/usr/share/pkgconfig")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "${QUON_SYSROOT}")
endif()
string(REPLACE ";" ":" pc_path "${pc_dirs}")
set(ENV{PKG_CONFIG_LIBDIR} "${pc_path}")
set(ENV{PKG_CONFIG_PATH} "")

# The tests run under the emulator, with the sysroot's libraries (a static
# program needs none).
find_program(QUON_QEMU_ARM qemu-arm)
if(QUON_QEMU_ARM)
  if(QUON_SYSROOT)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUON_QEMU_ARM} -cpu ${QUON_QEMU_CPU} -L ${QUON_SYSROOT})
  else()
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QUON_QEMU_ARM} -cpu ${QUON_QEMU_CPU})
  endif()
endif()
