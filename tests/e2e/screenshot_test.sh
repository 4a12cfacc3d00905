#!/usr/bin/env bash
# F12 saves the picture on screen at the game's size as a PNG file in the
# player's "screenshots" folder, named after the game, the date and the time;
# a second one never replaces the first, and a folder that cannot be made is
# reported while the game goes on; the window shows a notice of it for a few
# seconds that the file never holds. (Needs F12 wired to saveScreenshot.)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

setup_plaza_test "$1" "$2"
cd /

# Tells whether the screenshots folder holds $1 PNG files of the plaza game.
shots_are() {
  [ "$(ls "$prefix/screenshots"/plaza-*.png 2>/dev/null | wc -l)" -eq "$1" ]
}

# Waits up to $1 seconds for $2 PNG files of the plaza game in the screenshots folder.
wait_for_shots() {
  wait_until "$1" shots_are "$2"
}

start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 64 "255,0,0" 60 || fail "no grass"
xdotool key F12
# The window tells of it: a grey notice over the picture's top left corner (on
# the black around the small zone), for a few seconds.
wait_for_pixel "$window" 3 3 "48,48,48" 60 || fail "no notice of the screenshot in the window"
wait_for_shots 60 1 || { cat "$log" >&2; fail "no screenshot"; }
shot=$(ls "$prefix/screenshots"/plaza-*.png)
[[ "$(basename "$shot")" =~ ^plaza-[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}\.png$ ]] || fail "screenshot named $shot"
grep -q "$(basename "$shot")" "$log" || fail "the screenshot's name was not printed"
[ "$(identify -format %wx%h "$shot")" = "320x240" ] || fail "screenshot is $(identify -format %wx%h "$shot")"
for spot in "88 64" "104 80" "152 80" "40 120"; do
  [ "$(picture_pixel "$shot" $spot)" = "$(pixel_at "$window" $spot)" ] || fail "screenshot differs at $spot"
done

wait_for_pixel "$window" 3 3 "0,0,0" 60 || fail "the screenshot's notice stayed"
[ "$(picture_pixel "$shot" 3 3)" = "0,0,0" ] || fail "the notice is in the screenshot"
xdotool key F12
wait_for_shots 60 2 || fail "the second screenshot is missing"
[ -f "$shot" ] || fail "the first screenshot was replaced"
end=$(ls "$prefix/screenshots"/plaza-*.png | wc -l)
[ "$end" -eq 2 ] || fail "$end screenshots"

# A file where the folder should be: one line on standard error, the game goes on.
rm -rf "$prefix/screenshots"
echo "not a folder" > "$prefix/screenshots"
xdotool key F12
wait_for_log "cannot save a screenshot" 60 || fail "no error line for an unwritable folder"
kill -0 "$pid" 2>/dev/null || fail "the player ended"
# The lamp at cell (5, 5) still alternates green and blue.
wait_for_pixel "$window" 168 144 "0,255,0" 60 && wait_for_pixel "$window" 168 144 "0,0,255" 60 ||
  fail "the game did not go on (the lamp stopped)"

kill -TERM "$pid"
wait_for_exit "$pid" 60
status=$?
[ "$status" -lt 100 ] || { cat "$log" >&2; fail "player did not end cleanly (status $status)"; }
check_no_sanitizer_report "$log"
echo "screenshot test passed"
