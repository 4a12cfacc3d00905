#!/usr/bin/env bash
# Cross-builds the handheld player and its tests for 32-bit ARM, ARCH = armel
# (ARMv5TE, soft float; default) or armhf (ARMv7, hard float), against a
# sysroot of Debian 12's packages (scripts/arm-sysroot.sh), and runs the tests
# under qemu-arm: CMake starts each test program through the emulator.
#
# Tests that start other programs (the player starting menuforge, the death
# tests, the end-to-end script) execute ARM programs directly. They run in a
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

# Runs in the namespace: registers qemu-arm with a binfmt_misc of its own
# (scripts/arm-binfmt.sh) and runs ctest in the build folder. A user other
# than root runs the tests as itself again, in a nested namespace, so that
# files it cannot write stay unwritable.
run_in_namespace() {
  local qemu=$1 sysroot=$2 cpu=$3 build=$4 uid=$5 gid=$6
  shift 6
  # shellcheck source=arm-binfmt.sh
  source "$(dirname "$0")/arm-binfmt.sh"
  register_qemu_arm "$qemu" || exit 1
  export QEMU_LD_PREFIX=$sysroot QEMU_CPU=$cpu
  cd "$build"
  if [ "$uid" -eq 0 ]; then
    exec ctest "$@"
  fi
  exec unshare --user --map-user="$uid" --map-group="$gid" ctest "$@"
}
if [ "${1:-}" = --in-namespace ]; then
  shift
  run_in_namespace "$@"
fi

root=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-armel}
[ $# -gt 0 ] && shift
case "$arch" in
  armel) cpu=arm926 ;;
  armhf) cpu=cortex-a8 ;;
  *) echo "usage: $0 [armel|armhf] [ctest arguments...]" >&2; exit 2 ;;
esac
qemu=$(command -v qemu-arm) || { echo "qemu-arm not found (package qemu-user)" >&2; exit 1; }
jobs=$(nproc)

sysroot=$(bash "$root/scripts/arm-sysroot.sh" "$arch" | tail -n 1)
build="$root/build-tests/$arch"
# A build made against another sysroot keeps that one's paths in its cache
# (pkg-config's and find_package's findings) and would not compile again when
# only the sysroot changed: start it afresh.
if [ -f "$build/CMakeCache.txt" ] &&
   grep -o "/sysroot-$arch-[0-9a-f]*" "$build/CMakeCache.txt" | grep -qvxF "/${sysroot##*/}"; then
  rm -rf "$build"
fi
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-$arch.cmake" \
  -DQUON_SYSROOT="$sysroot" -DCMAKE_BUILD_TYPE=Debug -DQUON_HANDHELD=ON -DQUON_BENCH=OFF \
  -DQUON_SANITIZE=ON -DQUON_SANITIZERS=undefined
cmake --build "$build" -j "$jobs"

unshare --user --map-root-user --mount bash "$root/scripts/arm-test.sh" --in-namespace \
  "$qemu" "$sysroot" "$cpu" "$build" "$(id -u)" "$(id -g)" --output-on-failure -j "$jobs" "$@"
