#!/usr/bin/env bash
# Save slots in a real window: slot 1 holds a game in the yard; the title's
# "Save slots" list starts a new game in the empty slot 2, which is played and
# saved on leaving; the next run's "Continue" lands in slot 2's zone and cell,
# and slot 1 is left as it was.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
mkdir -p "$prefix/plaza/save"
slot1=$'[general]\nhero_dir=1\nhero_id=3\nherox=2\nheroy=2\nzone="yard"'
printf '%s\n' "$slot1" > "$prefix/plaza/save/save.ini"
cd /

start_player -game plaza
wait_until 60 dialog_waits || { cat "$log" >&2; fail "no title menu"; }
log_has '^dialog: choice 1 "Continue" ' || { cat "$log" >&2; fail "Continue is not offered with a saved game"; }
choose 3  # "Save slots"
wait_for_log '^dialog: choice 1 "Slot 1: yard, 0:00" of "Save slots"$' 60 || { cat "$log" >&2; fail "no slot list"; }
choose 2  # "Slot 2: empty"
wait_for_log '^slots: new game in slot 2$' 60 || { cat "$log" >&2; fail "no new game in slot 2"; }
wait_for_pixel "$window" 88 80 "255,128,0" 60 || fail "no chest at (0, 1): not the new game's plaza"
press_until Right 60 plaza_hero_stands plaza 3 1 0 || fail "the hero did not walk to (3, 1)"
# Fails with message $3 unless file $1 holds exactly $2.
expect_file() {
  [ "$(cat "$1")" = "$2" ] || { cat "$1" >&2; fail "$3"; }
}

press_until Escape 60 dialog_waits || fail "no exit dialog"
choose 2  # "Yes": the game is saved in slot 2
wait_for_exit "$pid" 60
[ $? -le 1 ] || { cat "$log" >&2; fail "the player did not end"; }
expect_file "$prefix/plaza/save2/save.ini" $'[general]\nhero_dir=0\nhero_id=3\nherox=3\nheroy=1\nzone="plaza"' \
  "slot 2's save.ini is not as expected"
grep -qx 'zone=plaza' "$prefix/plaza/save2/slot.ini" || fail "slot 2's slot.ini does not name its zone"
expect_file "$prefix/plaza/slots.ini" "last=2" "slot 2 is not kept as the last used"
expect_file "$prefix/plaza/save/save.ini" "$slot1" "slot 1 changed"

start_player -game plaza
choose 1  # "Continue"
wait_until 60 plaza_hero_stands plaza 3 1 0 || fail "Continue did not land in slot 2's plaza at (3, 1)"
close_player
check_no_sanitizer_report "$log"
echo "slots test passed"
