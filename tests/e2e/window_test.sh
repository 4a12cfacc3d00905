#!/usr/bin/env bash
# The installed player, started from another folder, opens a black 320 x 240
# window titled "Quon-Player" and ends cleanly when the window is closed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1


log=""
prefix=$(install_player "$build")
trap 'rm -rf "$prefix" "$log"; stop_xvfb' EXIT
start_xvfb
[ -x "$prefix/$2" ] || fail "no $2 installed"
[ -x "$prefix/menuforge" ] || fail "no menuforge installed"
[ -f "$prefix/fonts/dejavusans.ttf" ] || fail "no default font installed"
for d in save zones images; do [ -d "$prefix/selector/$d" ] || fail "no selector/$d"; done

# Without any game the selector's zone is empty: past the logo the window is
# black around the hero.
rm -rf "$prefix/mossbrook"
log=$(mktemp)
player=$2
cd /
start_player
geometry=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "320x240" ] || fail "window is $geometry, not 320x240"
# The logo's blue bar goes.
wait_for_pixel "$window" 160 129 "0,0,0" 60 || fail "the logo stays"
for spot in "0 0" "160 120" "319 239"; do
  colour=$(pixel_at "$window" $spot)
  [ "$colour" = "0,0,0" ] || fail "pixel $spot is $colour, not black"
done
kill -TERM "$pid"
wait_for_exit "$pid" 60
status=$?
[ "$status" -lt 100 ] || { cat "$log" >&2; fail "player did not end cleanly (status $status)"; }
check_no_sanitizer_report "$log"
rm -f "$log"
echo "window test passed"
