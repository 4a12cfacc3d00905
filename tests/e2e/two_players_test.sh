#!/usr/bin/env bash
# Two players on one game. The first plays and takes the chest, which saves its
# map. A second player started on the same game meanwhile (with -nocontinue,
# which would clear the save folder) says that the game is being played by
# another player, plays on in a new game of its own (the chest is there again
# and it takes it too) and ends: the first player's save folder is as the
# first one left it, its saved map and saved game neither cleared nor written
# again. Then the first player ends and saves as ever.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
second_log=$(mktemp)
second_tmp=$(mktemp -d)
trap 'rm -rf "$prefix" "$log" "$second_log" "$second_tmp"; stop_xvfb' EXIT
cd /
save="$prefix/plaza/save"

# The files of the save folder with their inodes, times and checksums (a file
# written again through the atomic writer gets a new inode), the lock file aside.
save_folder() { (cd "$save" && find . -mindepth 1 ! -name .lock -printf '%p %i %T@ ' -exec md5sum {} \; | sort); }

# Prints the id of the shown player window that is not the first player's.
second_window() {
  local id
  id=$(xdotool search --onlyvisible --name '^Quon-Player$' 2>/dev/null | grep -vx "$first_window" | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# Takes the chest at (0, 1) next to the hero, in the window and log in use.
take_chest() {
  wait_for_pixel "$window" 88 80 "255,128,0" 60 || { cat "$log" >&2; fail "no chest at (0, 1)"; }
  press_until Left 60 plaza_hero_stands plaza 1 1 2 || fail "the hero did not turn left"
  use_front
  wait_for_pixel "$window" 200 180 "127,0,0 128,0,0" 60 || { cat "$log" >&2; fail "no text box"; }
  xdotool key Return
  wait_for_pixel "$window" 88 80 "255,0,0" 60 || fail "the chest did not become grass"
}

start_player -game plaza -nocontinue
first_pid=$pid first_window=$window first_log=$log
take_chest
wait_until 60 eval 'sed -n 2p "$save/plaza.map" 2>/dev/null | grep -qx "1,1,1,1,4,1,1,1,1,1,"' ||
  fail "the first player did not save the map without the chest"
# The action that took the chest saved the game too.
wait_until 60 test -e "$save/save.ini" || fail "the first player saved no game after the chest"
before=$(save_folder)

# The second player, on the same game.
log=$second_log
TMPDIR=$second_tmp SDL_AUDIODRIVER=dummy "$prefix/$player" -debug -game plaza -nocontinue >>"$log" 2>&1 &
pid=$!
wait_for_log 'plaza is being played by another player .*: this one plays on but saves nothing' 60 ||
  { cat "$log" >&2; fail "the second player did not say that the game is being played"; }
log_has 'in use by another player: nothing will be saved' || fail "no debug line of the second player"
window=$(wait_until 60 second_window) || { cat "$log" >&2; fail "the second player showed no window"; }
xdotool windowmove "$window" 320 0 2>/dev/null
wait_until 60 focus_window "$window" || fail "the second window does not take the keyboard"
wait_until 60 window_drawn "$window" || fail "the second player shows no logo"
xdotool key Return
# A new game of its own: the chest the first player took is there again.
take_chest
close_player
[ "$(save_folder)" = "$before" ] || fail "the second player changed the first one's save folder: $(save_folder)"
[ -z "$(ls -A "$second_tmp")" ] || fail "the second player left its copy behind: $(ls -A "$second_tmp")"
check_no_sanitizer_report "$log"

# The first player plays on and saves at its end.
kill -0 "$first_pid" 2>/dev/null || fail "the first player ended"
pid=$first_pid window=$first_window log=$first_log
close_player
[ "$(save_folder)" != "$before" ] || fail "the first player did not save at its end"
grep -qx 'zone="plaza"' "$save/save.ini" || fail "the first player saved no game"
grep -qx 'item0=6' "$save/save.ini" || fail "the first player's saved game does not carry the chest"
check_no_sanitizer_report "$log"
echo "two players test passed"
