# 32-bit ARM, ARMv5TE, soft-float EABI (Debian's armel): the handheld's CPU
# family, without an FPU. Tests run under `qemu-arm -cpu arm926`.
set(QUON_TRIPLET arm-linux-gnueabi)
set(QUON_QEMU_CPU arm926)
set(CMAKE_C_FLAGS_INIT "-march=armv5te -mfloat-abi=soft")
set(CMAKE_CXX_FLAGS_INIT "-march=armv5te -mfloat-abi=soft")
include(${CMAKE_CURRENT_LIST_DIR}/arm-cross.cmake)
