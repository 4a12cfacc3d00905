#!/usr/bin/env bash
# Sets everything up, then builds the desktop and the handheld player with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test of both,
# cross-builds the handheld player for 32-bit ARM and runs its tests under qemu,
# runs the desktop's end-to-end tests a second time on sdl12-compat (SDL 1.2's
# interface on SDL2, as today's Linux distributions ship it),
# builds the optimised player that the play command installs, makes and checks
# its Debian package, makes the handheld archive and runs it under qemu,
# cross-builds the Windows player and runs its tests and its zip under Wine, and
# fuzzes every reader of game files for 30 seconds each.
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
# The end-to-end tests again, with SDL 1.2 loaded from Debian's sdl12-compat
# (unpacked privately, never installed over the system's SDL): tests/e2e/lib.sh
# passes QUON_E2E_SDL_LIBRARY on to the programs it starts.
echo "=== end-to-end tests on sdl12-compat ==="
desktop="$root/build-tests/desktop"
if compat=$(bash "$root/scripts/sdl12-compat.sh") && [ -x "$desktop/player/quon-player" ] &&
   LD_LIBRARY_PATH="$compat" ldd "$desktop/player/quon-player" | grep -F "$compat/libSDL-1.2.so.0" >/dev/null; then
  (cd "$desktop" && QUON_E2E_SDL_LIBRARY="$compat" ctest -R '^e2e\.' --output-on-failure -j "$(nproc)") || status=1
else
  echo "sdl12-compat cannot be loaded for the desktop player" >&2
  status=1
fi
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
# The handheld archive, made as scripts/handheld.sh makes it (its libraries
# cached between runs), run under qemu-arm from an empty root.
echo "=== handheld archive under qemu ==="
mkdir -p "$root/build-tests"
if bash "$root/scripts/handheld.sh" "$root/build-tests/handheld-archive" | tee "$root/build-tests/handheld-archive.log"; then
  bash "$root/tests/e2e/handheld_archive_test.sh" "$(tail -n 1 "$root/build-tests/handheld-archive.log")" || status=1
else
  status=1
fi
# The Windows player cross-built with mingw-w64 (its libraries built from
# Debian's sources and cached between runs): its unit tests under Wine, then
# its zip under Wine and Xvfb.
echo "=== Windows player under Wine ==="
bash "$root/scripts/windows-test.sh" || status=1
# The libFuzzer targets, built with clang, on their seeds for 30 seconds each.
echo "=== fuzzing ==="
bash "$root/scripts/fuzz.sh" all 30 || status=1
exit $status
