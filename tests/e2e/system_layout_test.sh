#!/usr/bin/env bash
# The player installed system-wide, laid out as the package lays it out in a
# scratch root: the program in ROOT/usr/games, menuforge in
# ROOT/usr/lib/games/quon-player, the shipped games, the selector's fixed files
# and a link to the font in ROOT/usr/share/games/quon-player. --version names
# both folders; the selector is written into the user folder and lists the
# shipped game and the user's own; starting a game from it, a screenshot and
# the saved game all land in the user folder while the data folder stays as it
# was installed. A user folder that cannot be written is named once and the
# game is played; a data folder that is a file ends the player with one line.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
portable=$(install_player "$build")
root=$(mktemp -d -t quon-e2e-root-XXXXXX)
log=$(mktemp)
trap 'rm -rf "$portable" "$root" "$log"; stop_xvfb' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

data="$root/usr/share/games/quon-player"
mkdir -p "$root/usr/games" "$root/usr/lib/games/quon-player" "$data/fonts" "$root/home"
cp "$portable/$player" "$root/usr/games/"
cp "$portable/menuforge" "$root/usr/lib/games/quon-player/"
cp -r "$portable/selector" "$data/"
ln -s "$portable/fonts/dejavusans.ttf" "$data/fonts/dejavusans.ttf"
make_plaza_game "$data/plaza"
prefix="$root/usr/games"
user="$root/home/.local/share/quon-player"
export HOME="$root/home"
unset XDG_DATA_HOME
snapshot() { (cd "$data" && ls -laR --time-style=full-iso . && find . -type f -exec md5sum {} +); }
installed=$(snapshot)
cd /

out=$(SDL_VIDEODRIVER=dummy DISPLAY= "$prefix/$player" --version)
expected=$(printf 'quon-player %s\ninstalled system-wide\ndata folder: %s\nuser folder: %s' "$version" "$data" "$user")
[ "$out" = "$expected" ] || fail "--version printed '$out'"
[ ! -e "$user" ] || fail "--version made the user folder"

# A game of the user's own beside the shipped one.
mkdir -p "$user"
make_plaza_game "$user/square"
printf '[general]\ngame_name = "My square"\ninitial_zone = plaza\n' > "$user/square/game.ini"

start_xvfb
start_player
[ -s "$user/selector/objects.xml" ] || { cat "$log" >&2; fail "the selector was not written into the user folder"; }
grep -q 'exe="quon-player -game plaza"' "$user/selector/actions.xml" || fail "the shipped game is not listed"
grep -q 'exe="quon-player -game square"' "$user/selector/actions.xml" || fail "the user's game is not listed"
grep -q 'My square by unknown' "$user/selector/objects.xml" || fail "the user's game is not described"
close_player

: >"$log"
start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 64 "255,0,0" 60 || { cat "$log" >&2; fail "the shipped game shows no grass"; }
xdotool key F12
wait_for_log '^screenshot saved: ' 60 || { cat "$log" >&2; fail "no screenshot"; }
ls "$user/screenshots"/plaza-*.png >/dev/null 2>&1 || { cat "$log" >&2; fail "no screenshot in the user folder"; }
close_player
[ -f "$user/plaza/save/save.ini" ] || { cat "$log" >&2; fail "the game was not saved in the user folder"; }
check_no_sanitizer_report "$log"
[ "$(snapshot)" = "$installed" ] || fail "the data folder changed"

# A user folder made read-only after a game was saved there: one line naming
# it and the reason, the saved game is continued, and it stays as it was.
before=$(md5sum "$user/plaza/save/save.ini")
way=$(make_read_only_launcher "$root/read-only-player" "$prefix/$player" "$user")
: >"$log"
SDL_AUDIODRIVER=dummy "$root/read-only-player" -debug -game plaza >>"$log" 2>&1 &
pid=$!
await_window "no window with a read-only user folder"
pass_logo
choose 1   # "Continue"
wait_for_pixel "$window" 88 64 "255,0,0" 60 || { cat "$log" >&2; fail "no grass with a read-only user folder"; }
[ "$(grep -c "cannot write in the user folder $user: .*: playing on without saving" "$log")" -eq 1 ] ||
  { cat "$log" >&2; fail "no single line for the read-only user folder ($way)"; }
grep -q "cannot write in the user folder $user: $([ "$way" = mount ] && echo "Read-only file system" || echo "Permission denied")" "$log" ||
  { cat "$log" >&2; fail "the line does not give the reason"; }
close_player
restore_writable "$user"
[ "$(md5sum "$user/plaza/save/save.ini")" = "$before" ] || fail "the saved game changed in a read-only user folder"
check_no_sanitizer_report "$log"

# A user folder that cannot be written: one line naming it, and the game plays.
mv "$user" "$root/home/kept"
echo "in the way" > "$user"
: >"$log"
start_player -game plaza -nocontinue
wait_for_pixel "$window" 88 64 "255,0,0" 60 || { cat "$log" >&2; fail "no grass without a user folder"; }
[ "$(grep -c "cannot write in the user folder $user: it is not a folder: playing on without saving" "$log")" -eq 1 ] ||
  { cat "$log" >&2; fail "no single line for the unwritable user folder"; }
xdotool key F12
wait_until 60 grep -qF "no screenshot: the user folder $user cannot be written" "$log" || { cat "$log" >&2; fail "no line for F12"; }
kill -0 "$pid" 2>/dev/null || fail "the player ended after F12"
close_player
[ "$(cat "$user")" = "in the way" ] || fail "the file in the user folder's place changed"
[ "$(snapshot)" = "$installed" ] || fail "the data folder changed without a user folder"
check_no_sanitizer_report "$log"

# A data folder that is no folder: one line, status 1, no window.
rm -rf "$data"
echo "not a folder" > "$data"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= timeout 20 "$prefix/$player" -game plaza >"$log" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a data folder that is a file: status $status"
grep -q "cannot use the data folder $data: it is not a folder" "$log" || { cat "$log" >&2; fail "no line for the data folder"; }
echo "system layout test passed"
