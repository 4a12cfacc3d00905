#!/usr/bin/env bash
# A whole session through the menus: logo, title picture, "New game" (first, and
# nothing to confirm, without a saved game; its stale map is cleared),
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
  wait_until 60 pixel_nearly "$window" 160 120 "0,0,192" || fail "pixel 160,120 is $(pixel_at "$window" 160 120), not the title picture"
  xdotool key Return
}

start_player -game plaza
pass_title_picture
choose 1  # "New game": no saved game, so no "Continue" and no confirmation
wait_for_log '^save removed$' 60 || { cat "$log" >&2; fail "the save was not removed"; }
[ ! -e "$prefix/plaza/save/plaza.map" ] || fail "the new game did not clear the save"
wait_for_pixel "$window" 88 80 "255,128,0" 60 || fail "no chest at (0, 1)"
press_until Left 60 plaza_hero_stands plaza 1 1 2 || fail "the hero did not turn to the chest"
boxes=$(log_count "$text_box_line")
use_front            # use the chest: a text box, then the cutscene
answer_text_boxes 1 "$boxes"
wait_for_pixel "$window" 160 120 "0,192,0" 60 || fail "no cutscene"
wait_for_pixel "$window" 88 80 "255,0,0" 60 || fail "the chest did not become grass"
# Turn, walk to (3, 1) in front of the wall.
press_until Right 60 plaza_hero_stands plaza 3 1 0 || fail "the hero did not walk to the wall"
open_inventory
use_item             # use the chest on the wall
wait_for_pixel "$window" 152 80 "255,0,0" 60 || fail "the wall did not become grass"
press_until Escape 60 dialog_waits || fail "no exit dialog"
choose 2             # "Yes"
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "exit status $status, not 0"; }
expected=$'[general]\nhero_dir=0\nhero_id=3\nherox=3\nheroy=1\nzone="plaza"'
[ "$(cat "$prefix/plaza/save/save.ini")" = "$expected" ] || {
  cat "$prefix/plaza/save/save.ini" >&2
  fail "save.ini is not as expected"
}

start_player -game plaza
pass_title_picture
choose 1             # "Continue"
wait_until 60 plaza_hero_stands plaza 3 1 0 || fail "the continued hero is not at (3, 1) facing right"
expect_pixel "$window" 152 80 "255,0,0" "the changed cell stays changed"
close_player
check_no_sanitizer_report "$log"
echo "menu test passed"
