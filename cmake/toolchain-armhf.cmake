# 32-bit ARM, ARMv7-A, hard-float EABI (Debian's armhf): today's Linux handhelds
# and single-board computers. Tests run under `qemu-arm -cpu cortex-a8`.
set(QUON_TRIPLET arm-linux-gnueabihf)
set(QUON_QEMU_CPU cortex-a8)
include(${CMAKE_CURRENT_LIST_DIR}/arm-cross.cmake)
