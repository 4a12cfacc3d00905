#!/usr/bin/env bash
# Takes the README's screenshot of the demo game: builds the optimised player
# (in build/, as scripts/play.sh does), installs it into a scratch folder,
# plays the start of Mossbrook under a virtual X server and saves the window
# while Granny Mo speaks, as docs/screenshot.png (doubled, crisp pixels). Needs the test packages
# (scripts/setup.sh --tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/lib.sh"

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DQUON_TESTS=OFF -DQUON_BENCH=OFF >/dev/null
cmake --build "$root/build" -j "$(nproc)" >/dev/null
prefix=$(install_player "$root/build")
log=$(mktemp)
player=quon-player
trap 'kill "${pid:-0}" 2>/dev/null; rm -rf "$prefix" "$log"; stop_xvfb' EXIT
start_xvfb

start_player -game mossbrook -nocontinue
sleep 2.5            # the intro fades in
hold Return 0.15     # past the intro picture: the village, then Granny Mo
sleep 1.2
hold Return 0.15     # Granny Mo's first line; the second stays on screen
sleep 0.8
shot=$(mktemp --suffix=.png)
import -window "$window" "$shot"
convert "$shot" -crop 320x240+0+0 +repage -scale 200% -strip "PNG24:$root/docs/screenshot.png"
rm -f "$shot"
echo "wrote $root/docs/screenshot.png ($(wc -c < "$root/docs/screenshot.png") bytes)"
