# 64-bit Windows, built with Debian's mingw-w64 cross compiler in its POSIX
# threads flavour (std::thread needs it), the libraries taken from a prefix of
# their own (scripts/windows-deps.sh prints its folder). Tests run under Wine.
#
#   QUON_WINDOWS_PREFIX  a folder with bin/ (the DLLs), include/, lib/ and
#                        lib/pkgconfig/ of the libraries built for Windows.
#
# The programs link the compiler's own libraries (libgcc, libstdc++,
# winpthread) statically: they need no DLL but those of the prefix.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUON_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUON_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUON_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${QUON_TRIPLET}-windres)

set(QUON_WINDOWS_PREFIX "$ENV{QUON_WINDOWS_PREFIX}" CACHE PATH "Libraries built for Windows")
# The checks' test projects read this file again, in the same process: they
# get the same folder, or they would set pkg-config's folders (the process's
# environment) to none for the rest of the first configure.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUON_WINDOWS_PREFIX)

# Libraries, headers and packages come from the prefix only; programs (the
# build's tools) from the build machine.
set(CMAKE_FIND_ROOT_PATH "${QUON_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the prefix's .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} "${QUON_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# libgcc and libstdc++ linked in; in programs, winpthread (which libstdc++'s
# threads call) too, whole, so that the compiler's own -lpthread, at the end
# of the line, finds nothing left to take from its DLL.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

# The tests run under Wine (its 64-bit loader where Debian keeps it off the
# PATH), in a Wine prefix of the build folder's own (made at the first run),
# and find the prefix's DLLs through WINEPATH; Wine's own messages are left out.
find_program(QUON_WINE NAMES wine64 wine PATHS /usr/lib/wine)
set(QUON_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix" CACHE PATH "The Wine prefix the tests run in")
if(QUON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all "WINEPREFIX=${QUON_WINEPREFIX}"
      "WINEPATH=${QUON_WINDOWS_PREFIX}/bin" ${QUON_WINE})
endif()
