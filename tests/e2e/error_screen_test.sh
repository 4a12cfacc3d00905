#!/usr/bin/env bash
# A game that cannot be played says so in the window instead of showing a black
# screen: broken copies of the plaza game (objects.xml not well-formed, the
# first zone missing) and a selector without game.ini show a plain screen with
# the fault, the file (and line) and the -check hint, also written on standard
# error; the screen waits for a key while the window's keys (F11, F12) work, and
# the player ends with status 1, saving nothing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

setup_plaza_test "$1" "$2"
home=$(cd "$prefix" && pwd -P)
cd /
background="24,32,72"

# Copies the plaza game into folder $1 of the player.
copy_plaza() {
  rm -rf "${prefix:?}/$1"
  cp -r "$prefix/plaza" "$prefix/$1"
}

# Starts the player with the options given, logging into $log, and waits for
# the error screen; the logo is skipped as when the selector starts a game.
start_broken() {
  : >"$log"
  QUON_PLAYER_LOGO_SHOWN=1 SDL_AUDIODRIVER=dummy "$prefix/$player" -debug "$@" >>"$log" 2>&1 &
  pid=$!
  await_window "no window ($*)"
  wait_for_pixel "$window" 2 2 "$background" 60 || { cat "$log" >&2; fail "no error screen ($*)"; }
}

# Fails unless the log holds the line $1 (a fixed text).
expect_line() {
  grep -qxF -- "$1" "$log" || { cat "$log" >&2; fail "no line: $1"; }
}

# Tells whether window $1 has the size $2.
size_is() {
  [ "$(window_size "$1")" = "$2" ]
}

# objects.xml that is not well-formed: its file and line, the window's keys
# keep the screen, a key ends the player with status 1.
copy_plaza broken
line=$(grep -n '</objects>' "$prefix/broken/objects.xml" | cut -d: -f1)
sed -i 's|</objects>|</objcts>|' "$prefix/broken/objects.xml"
start_broken -game broken -nocontinue
grep -qE "^quon-player: the game cannot start: objects.xml cannot be read: .* \\(broken/objects.xml, line $line\\); check it with: quon-player -check $home/broken\$" "$log" ||
  { cat "$log" >&2; fail "no report naming objects.xml, line $line and the check command"; }
xdotool key F11
wait_until 60 size_is "$window" 640x480 || fail "F11 did not make the error screen fullscreen"
wait_for_pixel root 2 2 "$background" 60 || fail "the error screen is not shown fullscreen"
xdotool key F12
wait_for_log '^screenshot saved: .*/broken-' 60 || { cat "$log" >&2; fail "F12 saved no screenshot of the error screen"; }
shot=$(ls "$prefix/screenshots"/broken-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || { cat "$log" >&2; fail "F12 saved no screenshot of the error screen"; }
[ "$(picture_pixel "$shot" 2 2)" = "$background" ] || fail "the screenshot is not the error screen"
[ "$(identify -format %k "$shot")" -gt 2 ] || fail "the error screen holds no text"
kill -0 "$pid" 2>/dev/null || fail "the window's keys ended the error screen"
xdotool key Return
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 1 ] || { cat "$log" >&2; fail "a key on the error screen: status $status, not 1"; }
[ ! -e "$prefix/broken/save/save.ini" ] || fail "a game that could not start was saved"
check_no_sanitizer_report "$log"

# The first zone missing; closing the window ends the player with status 1 too.
copy_plaza nozone
rm "$prefix/nozone/zones/plaza.ini"
start_broken -game nozone -nocontinue
expect_line "quon-player: the game cannot start: the first zone \"plaza\" is missing (nozone/zones/plaza.ini); check it with: quon-player -check $home/nozone"
close_player 1
check_no_sanitizer_report "$log"

# The selector without game.ini: the screen comes before the logo, drawn
# without any setting of the game.
rm "$prefix/selector/game.ini"
start_broken
expect_line "quon-player: the game cannot start: game.ini is missing or cannot be read (selector/game.ini); check it with: quon-player -check $home/selector"
xdotool key Escape
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 1 ] || { cat "$log" >&2; fail "the selector without game.ini: status $status, not 1"; }
check_no_sanitizer_report "$log"
echo "error screen test passed"
