#!/usr/bin/env bash
# A user walks the hero with the arrow keys and closes the window: the player
# ends with status 0 and writes "save.ini"; started again without -nocontinue,
# it continues in the saved zone and cell.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
echo "stale" > "$prefix/plaza/save/plaza.map"
cd /

start_player -game plaza -nocontinue
wait_until 60 plaza_hero_stands plaza 1 1 0 || { cat "$log" >&2; fail "the hero is not at its start cell (1, 1)"; }
[ ! -e "$prefix/plaza/save/plaza.map" ] || fail "-nocontinue did not clear the save folder"
# Facing right at (1, 1): two steps, then the wall at (4, 1) stops the hero at (3, 1).
press_until Right 60 plaza_hero_stands plaza 3 1 0 || { cat "$log" >&2; fail "the hero did not reach cell (3, 1)"; }
close_player
expected=$'[general]\nhero_dir=0\nhero_id=3\nherox=3\nheroy=1\nzone="plaza"'
[ "$(cat "$prefix/plaza/save/save.ini")" = "$expected" ] || {
  cat "$prefix/plaza/save/save.ini" >&2
  fail "save.ini is not as expected"
}

start_player -game plaza
choose 1  # "Continue"
wait_until 60 plaza_hero_stands plaza 3 1 0 || fail "the continued game does not put the hero at (3, 1)"
expect_pixel "$window" 104 80 "255,0,0" "grass at the start cell (1, 1)"
close_player
check_no_sanitizer_report "$log"
echo "walk test passed"
