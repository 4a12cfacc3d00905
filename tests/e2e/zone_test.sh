#!/usr/bin/env bash
# The installed player draws a game's start zone: a zone smaller than the screen
# centred with black margins, its objects, an animated object and the hero.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2


log=""
prefix=$(install_player "$build")
trap 'rm -rf "$prefix" "$log"; stop_xvfb' EXIT
start_xvfb
make_plaza_game "$prefix/plaza"

log=$(mktemp)
cd /
start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 64 "255,0,0" 60 || { cat "$log" >&2; fail "the zone is not shown"; }
expect_pixel "$window" 40 120 "0,0,0" "left margin of the centred zone"
expect_pixel "$window" 300 120 "0,0,0" "right margin"
expect_pixel "$window" 160 20 "0,0,0" "top margin"
expect_pixel "$window" 88 64 "255,0,0" "grass at cell (0, 0)"
expect_pixel "$window" 104 80 "255,255,0" "hero at cell (1, 1) facing right"
expect_pixel "$window" 152 80 "128,128,128" "wall at cell (4, 1)"

# The lamp at cell (5, 5) has two frames, each shown for half a second.
wait_for_pixel "$window" 168 144 "0,255,0" 60 && wait_for_pixel "$window" 168 144 "0,0,255" 60 &&
  wait_for_pixel "$window" 168 144 "0,255,0" 60 || fail "lamp did not animate"

kill -TERM "$pid"
wait_for_exit "$pid" 60
status=$?
[ "$status" -lt 100 ] || { cat "$log" >&2; fail "player did not end cleanly (status $status)"; }
check_no_sanitizer_report "$log"
rm -f "$log"
echo "zone test passed"
