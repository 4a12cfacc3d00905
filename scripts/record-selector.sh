#!/usr/bin/env bash
# Records a sitting of the handheld's selector that the handheld archive's test
# replays under qemu: the handheld player started with no game (the logo, then
# the selector menuforge wrote for the demo), the selector's hero walks to the
# demo's icon and starts it. Run it again whenever the selector or menuforge
# changes:
#
#     bash scripts/record-selector.sh [BUILD]
#
# BUILD is a handheld build folder for this machine (default:
# build-handheld-host, configured with -DQUON_HANDHELD=ON when missing). The
# recording is written to tests/e2e/recordings/selector-handheld.txt.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/lib.sh"
build=${1:-$root/build-handheld-host}
player=quon-player.gpe
out="$root/tests/e2e/recordings/selector-handheld.txt"
if [ ! -x "$build/player/$player" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUON_HANDHELD=ON -DQUON_TESTS=OFF -DQUON_BENCH=OFF &&
    cmake --build "$build" -j "$(nproc)" || fail "the player could not be built in $build"
fi
prefix=$(install_player "$build")
log=$(mktemp)
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$log" "$work"; stop_xvfb' EXIT
start_xvfb 640x480
cd "$prefix"
start_player -record "$work/selector.txt"
start_listed_game "$player -game mossbrook"
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
grep -qx "end [0-9]* execl $player -game mossbrook" "$work/selector.txt" || { tail -n 3 "$work/selector.txt" >&2; fail "the recording does not end with the start of the demo"; }
cp "$work/selector.txt" "$out"
echo "recorded $out"
