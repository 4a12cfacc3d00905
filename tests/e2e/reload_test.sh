#!/usr/bin/env bash
# F5 with -debug reads the game's files again while it plays: an edited map
# cell and an edited picture show, the hero stays where he stands, the log
# holds the check report, and a broken objects.xml keeps the objects in use.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

setup_plaza_test "$1" "$2"
cd /

start_player -game plaza -nocontinue
wait_for_pixel "$window" 152 80 "128,128,128" 60 || fail "no wall at (4, 1)"
expect_pixel "$window" 120 64 "255,0,0" "grass at (2, 0)"

# The wall turns blue and a wall is added at (2, 0) on disk; nothing changes
# until F5.
convert -size 16x16 xc:'#4040ff' "$prefix/plaza/images/wall.png"
sed -i '1s/^1,1,1,/1,1,4,/' "$prefix/plaza/zones/plaza.map"
[ "$(map_cell "$prefix/plaza/zones/plaza.map" 2 0 10)" = "4" ] || fail "the map was not edited"
# The game goes on (the lamp at (5, 5) changes its frame twice) with the old wall.
wait_for_pixel "$window" 168 144 "0,255,0" 60 && wait_for_pixel "$window" 168 144 "0,0,255" 60 || fail "the lamp stopped"
expect_pixel "$window" 152 80 "128,128,128" "the old wall before F5"
xdotool key F5
wait_for_log '^reload done' 60 || { cat "$log" >&2; fail "no reload"; }
wait_for_pixel "$window" 152 80 "64,64,255" 60 || fail "the edited picture does not show"
wait_for_pixel "$window" 120 64 "64,64,255" 60 || fail "the edited cell does not show"
expect_pixel "$window" 104 80 "255,255,0" "the hero still at (1, 1) facing right"
grep -q '^check: plaza: ' "$log" || { cat "$log" >&2; fail "no check report in the log"; }

# A broken objects.xml: a line on the terminal, the objects in use stay.
echo '<objects><object id="1">' > "$prefix/plaza/objects.xml"
xdotool key F5
wait_for_log '^reload done' 60 1 || { cat "$log" >&2; fail "no second reload"; }
grep -q '^objects.xml:[0-9][0-9]*: error: cannot be read (.*): the reload keeps the objects in use' "$log" || fail "no line for a broken file"
expect_pixel "$window" 152 80 "64,64,255" "the wall keeps its picture"
# The game goes on: the hero walks one cell right, to (2, 1).
walk_steps Right 1
wait_until 60 plaza_hero_stands plaza 2 1 0 || fail "the hero did not walk on to (2, 1)"

close_player
check_no_sanitizer_report "$log"
echo "reload test passed"
