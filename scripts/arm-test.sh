#!/usr/bin/env bash
# Cross-builds the handheld player and its tests for 32-bit ARM, ARCH = armel
# (ARMv5TE, soft float; default) or armhf (ARMv7, hard float), against a
# sysroot of Debian 12's packages (scripts/arm-sysroot.sh), and runs the tests
# under qemu-arm: CMake starts each test program through the emulator.
#
# Tests that start other programs (the player starting menuforge, the death
# tests, the end-to-end scripts) execute ARM programs directly. They run in a
# user and mount namespace of their own, with a private binfmt_misc mount in
# which qemu-arm is registered for ARM programs: the machine's own binfmt_misc
# is never touched.
#
# The build uses UndefinedBehaviorSanitizer: misaligned accesses and overflows
# in 32-bit arithmetic are what an ARM target brings out. AddressSanitizer is
# left to the x86-64 builds: under qemu-user its leak check cannot stop the
# program's threads (no ptrace), and it makes the tests several times slower.
#
#   scripts/arm-test.sh [armel|armhf] [ctest arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-armel}
[ $# -gt 0 ] && shift
case "$arch" in
  armel) cpu=arm926 ;;
  armhf) cpu=cortex-a8 ;;
  *) echo "usage: $0 [armel|armhf] [ctest arguments...]" >&2; exit 2 ;;
esac
jobs=$(nproc)

sysroot=$(bash "$root/scripts/arm-sysroot.sh" "$arch" | tail -n 1)
build="$root/build-tests/$arch"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
  -DQUON_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Debug -DQUON_HANDHELD=ON -DQUON_BENCH=OFF \
  -DQUON_SANITIZE=ON -DQUON_SANITIZERS=undefined
cmake --build "$build" -j "$jobs"

qemu=$(command -v qemu-arm) || { echo "qemu-arm not found (package qemu-user)" >&2; exit 1; }
# Inside the namespace: mount a binfmt_misc of its own, register qemu-arm for
# 32-bit little-endian ARM programs ('F': the interpreter is opened now, so it
# is found from any folder), and run ctest. A user other than root runs the
# tests as itself again in a nested namespace, so that files it cannot write
# stay unwritable.
inner='
set -euo pipefail
qemu=$1 sysroot=$2 cpu=$3 build=$4 uid=$5 gid=$6
shift 6
mount -t binfmt_misc none /proc/sys/fs/binfmt_misc
printf "%s" ":qemu-arm:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00:\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:$qemu:F" \
  >/proc/sys/fs/binfmt_misc/register
export QEMU_LD_PREFIX=$sysroot QEMU_CPU=$cpu
cd "$build"
if [ "$uid" -eq 0 ]; then
  exec ctest "$@"
fi
exec unshare --user --map-user="$uid" --map-group="$gid" ctest "$@"
'
unshare --user --map-root-user --mount bash -c "$inner" arm-test "$qemu" "$sysroot" "$cpu" "$build" \
  "$(id -u)" "$(id -g)" --output-on-failure -j "$jobs" "$@"
