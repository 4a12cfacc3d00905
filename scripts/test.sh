#!/usr/bin/env bash
# Sets everything up, then builds the desktop and the handheld player with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test of both,
# cross-builds the handheld player for 32-bit ARM and runs its tests under qemu,
# builds the optimised player that the play command installs, makes and checks
# its Debian package, and fuzzes every reader of game files for 30 seconds each.
# Every part runs even when an earlier one failed; the exit status is non-zero
# when any part failed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

bash "$root/scripts/setup.sh" --tests

status=0
for variant in desktop handheld; do
  build="$root/build-tests/$variant"
  handheld=OFF
  [ "$variant" = handheld ] && handheld=ON
  echo "=== $variant build ==="
  if cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUON_SANITIZE=ON -DQUON_HANDHELD=$handheld &&
     cmake --build "$build" -j "$(nproc)"; then
    (cd "$build" && ctest --output-on-failure -j "$(nproc)") || status=1
  else
    status=1
  fi
done
# The handheld player cross-built for ARMv5TE (Debian's armel) with its tests,
# run under qemu-arm: 32-bit sizes and times, unsigned char, alignment.
echo "=== armel handheld build under qemu ==="
bash "$root/scripts/arm-test.sh" armel || status=1
# The optimised build that the play command makes must compile as well, and
# its Debian package pass its checks (lintian included).
echo "=== release build ==="
if cmake -S "$root" -B "$root/build-tests/release" -DCMAKE_BUILD_TYPE=Release -DQUON_TESTS=OFF -DQUON_BENCH=OFF &&
   cmake --build "$root/build-tests/release" -j "$(nproc)"; then
  echo "=== Debian package ==="
  bash "$root/tests/e2e/package_test.sh" "$root/build-tests/release" || status=1
else
  status=1
fi
# The libFuzzer targets, built with clang, on their seeds for 30 seconds each.
echo "=== fuzzing ==="
bash "$root/scripts/fuzz.sh" all 30 || status=1
exit $status
