#!/usr/bin/env bash
# Prints the handheld's budget table: an ARM player replays the demo's recorded
# playthrough under `qemu-arm -cpu arm926` at 320 x 240 on SDL's dummy video
# and audio drivers, with the instruction counter of bench/qemu_icount.c
# marking each frame's start and the end of its own work (where the replay's
# check of the frame begins), each zone load, each sound decoded, each step of
# the walking hero and each wait for the decoding-ahead thread;
# bench/budget_table.py turns the counts into the table (ARM instructions of
# the player's own thread, and of every thread in a frame that waits for
# another).
#
#   scripts/handheld-budget.sh PLAYER [SYSROOT]
#
# PLAYER is an ARM quon-player.gpe with its symbols (not stripped) in its
# installed folder (beside mossbrook/, selector/, fonts/: the handheld archive
# unpacked, or `cmake --install`), or a handheld build folder, which is then
# installed into a temporary folder first. The player's folder is copied, so
# the replay's saves never touch it. SYSROOT is the root a dynamically linked
# player takes its libraries from (default: $QUON_SYSROOT, or the build's
# QUON_SYSROOT); a static player needs none.
#
# Depth: the handheld's screen has 16 bits per pixel; the handheld player asks
# SDL's dummy driver (a display with a palette) for 16 bits itself.
#
# Pace: the replay runs on its frame timer (30 frames a second, as played) and
# the counter holds the threads other than the player's own to what a single
# 200 MHz core leaves them (QUON_BUDGET_MHZ; the player's thread goes first),
# so the sounds decoded ahead get the time they would get on the handheld.
# QUON_BUDGET_MHZ=0 replays with -fast instead: no time at all is left to the
# other threads then, the worst case for decoding ahead.
#
# Environment: QUON_BUDGET_RECORDING (default: the demo's playthrough in
# tests/e2e/recordings), QUON_BUDGET_REPORT (keep the counter's report there),
# QUON_BUDGET_MHZ (above).
# Needs qemu-user, gcc, libglib2.0-dev, python3, the ARM binutils:
# scripts/setup.sh --bench installs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: scripts/handheld-budget.sh PLAYER [SYSROOT]" >&2; exit 2; }
player=$(realpath "$1")
build=""
if [ -d "$player" ]; then
  [ -f "$player/CMakeCache.txt" ] || { echo "handheld-budget: $1 is no build folder" >&2; exit 2; }
  build=$player
  player=$build/player/quon-player.gpe
fi
recording=$(realpath "${QUON_BUDGET_RECORDING:-$root/tests/e2e/recordings/mossbrook-playthrough.txt}")
triplet=arm-linux-gnueabi
for tool in qemu-arm python3 $triplet-nm $triplet-readelf; do
  command -v "$tool" >/dev/null || { echo "handheld-budget: $tool is missing: run scripts/setup.sh --bench" >&2; exit 2; }
done
[ -f "$player" ] || { echo "handheld-budget: no player at $1" >&2; exit 2; }

plugin=$(bash "$root/scripts/qemu-plugin.sh" | tail -n 1)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The player's folder, copied (or installed from its build folder).
if [ -n "$build" ]; then
  cmake --install "$build" --prefix "$work/player" >/dev/null
  sysroot_default=$(sed -n 's/^QUON_SYSROOT:PATH=//p' "$build/CMakeCache.txt")
else
  cp -a "$(dirname "$player")" "$work/player"
  sysroot_default=""
fi
copy="$work/player/$(basename "$player")"
[ -d "$work/player/mossbrook" ] || { echo "handheld-budget: the demo game is not beside $player" >&2; exit 2; }

# The address of the function named $1 (as nm -C shows it, up to its "(") in the player.
address_of() {
  local found
  found=$(awk -v name="$1" '{ line = $0; sub(/^[0-9a-f]+ [A-Za-z] /, "", line) }
      ($2 == "T" || $2 == "t") && index(line, name "(") == 1 { print "0x" $1; exit }' "$work/symbols")
  [ -n "$found" ] || { echo "handheld-budget: no $1 in $player (stripped?)" >&2; exit 2; }
  echo "$found"
}
$triplet-nm --defined-only -C "$copy" >"$work/symbols" 2>/dev/null || true
marks=""
for function in runFrame loadZone decodeSoundChunk stepCamera sittingEndFrame; do
  marks="$marks,mark=$(address_of "$function")"
done
# A player that waits for a sound the decoding-ahead thread is decoding (none in older players).
if grep -q 'waitForFileUnderWay(' "$work/symbols"; then
  marks="$marks,mark=$(address_of "(anonymous namespace)::waitForFileUnderWay")"
fi
# Where the executable segment lies in the file: qemu moves a position-independent program.
code=$($triplet-readelf -lW "$copy" | awk '$1 == "LOAD" && $0 ~ / R?W?E / { print $3; exit }')

qemu=(qemu-arm -cpu arm926)
kind="static"
sysroot=""
if $triplet-readelf -lW "$copy" | grep -q 'INTERP'; then
  sysroot=${2:-${QUON_SYSROOT:-$sysroot_default}}
  [ -d "$sysroot" ] || { echo "handheld-budget: $player is dynamically linked: give its SYSROOT" >&2; exit 2; }
  qemu+=(-L "$sysroot")
  kind="dynamic"
fi
mhz=${QUON_BUDGET_MHZ:-200}
if [ "$mhz" = 0 ]; then
  pace=(-fast)
  paced="-fast"
else
  pace=()
  marks="$marks,mhz=$mhz"
  paced="30 frames a second, other threads within a $mhz MHz core"
fi

report=${QUON_BUDGET_REPORT:-$work/report.txt}
(cd "$work" && exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work/home" \
  "${qemu[@]}" -plugin "$plugin,code=$code$marks,out=$report" \
  "$copy" -replay "$recording" "${pace[@]}" >"$work/out.txt" 2>"$work/err.txt") &
emulator=$!
status=0
wait "$emulator" || status=$?
wait
depth_text="16-bit"
case $status in
  0) verdict="replayed as recorded" ;;
  1) verdict="replay differed: $(grep -m 1 '^replay:' "$work/err.txt" || echo "status 1")" ;;
  *) echo "handheld-budget: the replay failed with status $status:" >&2; tail -n 5 "$work/err.txt" >&2; exit 1 ;;
esac
python3 "$root/bench/budget_table.py" "$report" "$kind, $depth_text, $paced, $(basename "$recording"): $verdict"
