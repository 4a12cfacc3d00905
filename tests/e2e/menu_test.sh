#!/usr/bin/env bash
# A whole session through the menus: logo, title picture, "New game" confirmed,
# play (the chest is taken, then used on the wall from the inventory screen),
# the exit dialog's "Yes"; the next run's "Continue" restores the game.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
convert -size 320x240 xc:'#0000c0' "PNG24:$prefix/plaza/cutscenes/title.png"
mv "$prefix/plaza/cutscenes/title.png" "$prefix/plaza/cutscenes/title"
echo "old" > "$prefix/plaza/save/plaza.map"
cd /

# Passes the title picture, which waits for a key.
pass_title_picture() {
  sleep 1.5
  # The cross-fade ends a frame short of full strength: nearly the picture's blue.
  colour=$(pixel_at "$window" 160 120)
  [[ "$colour" =~ ^0,0,1(8[5-9]|9[0-2])$ ]] || fail "pixel 160,120 is $colour, not the title picture"
  hold Return 0.15
}

start_player -game plaza
pass_title_picture
hold Down 0.15
hold Return 0.15     # "New game"
hold Down 0.15
hold Return 0.15     # "Yes, delete my save"
sleep 0.5
[ ! -e "$prefix/plaza/save/plaza.map" ] || fail "the new game did not clear the save"
expect_pixel "$window" 88 80 "255,128,0" "the chest at (0, 1)"
hold Left 0.2
hold Return 0.15     # use the chest: a text box
xdotool key Return
sleep 5               # the cutscene
hold Right 2.5       # turn, walk to (3, 1) in front of the wall
hold Control_R 0.15  # the inventory screen
hold Return 0.15     # use the chest on the wall
sleep 0.5
expect_pixel "$window" 152 80 "255,0,0" "the wall became grass"
hold Escape 0.15     # the exit dialog, "No" selected
hold Down 0.15
hold Return 0.15     # "Yes"
wait_for_exit "$pid" 10
status=$?
[ "$status" -eq 1 ] || { cat "$log" >&2; fail "exit status $status, not 1"; }
expected=$'[general]\nhero_dir=0\nhero_id=3\nherox=3\nheroy=1\nzone="plaza"'
[ "$(cat "$prefix/plaza/save/save.ini")" = "$expected" ] || {
  cat "$prefix/plaza/save/save.ini" >&2
  fail "save.ini is not as expected"
}

start_player -game plaza
pass_title_picture
hold Return 0.15     # "Continue"
sleep 0.5
expect_pixel "$window" 136 80 "255,255,0" "the continued hero at (3, 1) facing right"
expect_pixel "$window" 152 80 "255,0,0" "the changed cell stays changed"
close_player
check_no_sanitizer_report "$log"
echo "menu test passed"
