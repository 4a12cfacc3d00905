# 32-bit ARM, ARMv7-A, hard-float EABI (Debian's armhf): today's Linux handhelds
# and single-board computers. Tests run under `qemu-arm -cpu cortex-a8`.
set(QUON_TRIPLET arm-linux-gnueabihf)
set(QUON_QEMU_CPU cortex-a8)
# Code is Thumb-2 here, whose function addresses have their lowest bit set: GCC's
# alignment check takes every function passed by reference (to std::thread,
# std::function) for a misaligned object, so a sanitized build leaves it out.
set(QUON_SANITIZE_EXCEPT alignment)
include(${CMAKE_CURRENT_LIST_DIR}/arm-cross.cmake)
