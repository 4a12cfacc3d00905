#!/usr/bin/env bash
# Recording and replaying a sitting with the installed player: a user plays the
# plaza game with "-record" (a text box, a cutscene with a timed pause, a
# teleport) and closes the window; the recording replays fast with the same
# frames and saved files (status 0), leaves the user's saves alone and saves
# the checked frames with "-screenshots"; with a saved file of the recording
# changed, the replay names it with its diff (status 1); with a picture of the
# game changed, the game goes the same way but its frames look different
# (status 1); a recording that cannot be read ends the replay with status 2
# before any window opens.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
work=$(mktemp -d)
trap 'rm -rf "$prefix" "$log" "$work"; stop_xvfb' EXIT
cd /

# Runs a replay of the recording $1 with the options after it; sets $status and $err.
replay() {
  local recording=$1
  shift
  SDL_AUDIODRIVER=dummy timeout 120 "$prefix/$player" -replay "$recording" "$@" >/dev/null 2>"$work/err"
  status=$?
  err=$(cat "$work/err")
  check_no_sanitizer_report "$work/err"
}

start_player -game plaza -nocontinue -record "$work/sitting.txt"
press_until Left 60 plaza_hero_stands plaza 1 1 2 || fail "the hero did not turn left"
use_front
wait_for_log "$text_box_line" 60 || { cat "$log" >&2; fail "no text box"; }
xdotool key Return
wait_for_pixel "$window" 160 120 "0,192,0" 60 || fail "no cutscene picture"
# Held for 3 seconds; then the chest has become grass.
wait_for_pixel "$window" 88 80 "255,0,0" 60 || fail "the chest did not become grass"
press_until Down 60 log_has '^teleporting: yard ' || { cat "$log" >&2; fail "no teleport"; }
wait_until 60 plaza_hero_stands yard 2 2 1 || fail "the hero is not in the yard at (2, 2) facing down"
close_player
check_no_sanitizer_report "$log"
recording="$work/sitting.txt"
head -n 1 "$recording" | grep -qx 'quon-player recording 2' || fail "no recording header"
grep -qx 'arguments -debug -game plaza -nocontinue' "$recording" || fail "the arguments are not recorded"
grep -Eq '^[0-9]+\.[0-9]+ wait [0-9]+$' "$recording" || fail "no wait for a key is recorded"
grep -Eq '^[0-9]+ check [0-9a-f]{16} 888 320x240 [A-Za-z0-9+/]+=*$' "$recording" || fail "no frame check is recorded"
grep -Eq '^end [0-9]+ quit$' "$recording" || fail "no end line"
grep -q '^end-file save.ini .*zone="yard"' "$recording" || fail "save.ini is not recorded at the end"
grep -q '^end-file plaza.map ' "$recording" || fail "the saved map is not recorded at the end"
saves=$(cat "$prefix/plaza/save/"* | md5sum)

replay "$recording" -fast -screenshots "$work/frames"
[ "$status" -eq 0 ] || fail "the replay differed (status $status): $err"
[ -z "$err" ] || fail "the replay said: $err"
[ "$(cat "$prefix/plaza/save/"* | md5sum)" = "$saves" ] || fail "the replay changed the user's saves"
frame=$(sed -n 's/^\([0-9]*\) check .*/\1/p' "$recording" | head -n 1)
[ -s "$work/frames/$(printf 'frame-%06d.png' "$frame")" ] || fail "no picture of frame $frame"

sed 's/^\(end-file save.ini .*\)zone="yard"/\1zone="plaza"/' "$recording" > "$work/changed.txt"
replay "$work/changed.txt" -fast
[ "$status" -eq 1 ] || fail "a changed recording replayed with status $status"
grep -q '^replay: save/save.ini differs from the recording' <<<"$err" || fail "the difference is not named: $err"
grep -qx '+zone="yard"' <<<"$err" || fail "no diff line: $err"

# The grass drawn another red: the same sitting, pictures that differ.
cp "$prefix/plaza/images/grass.png" "$work/grass.png"
convert -size 16x16 xc:'#e00000' "$prefix/plaza/images/grass.png"
replay "$recording" -fast
cp "$work/grass.png" "$prefix/plaza/images/grass.png"
[ "$status" -eq 1 ] || fail "a replay with other grass ended with status $status"
grep -Eq '^replay: frame [0-9]+ looks different from the recording in its picture around \([0-9]+, [0-9]+\): red off by [0-9]+ of 255 levels' <<<"$err" ||
  fail "the picture's difference is not said: $err"
if grep -q "game's state" <<<"$err"; then fail "the game's state is said to differ: $err"; fi

printf 'quon-player recording 9\n' > "$work/future.txt"
replay "$work/future.txt"
[ "$status" -eq 2 ] || fail "a recording of a newer version replayed with status $status"
[ "$err" = "$work/future.txt:1: error: recording version 9 is newer than this player's 2" ] || fail "said: $err"
echo "replay test passed"
