#!/usr/bin/env bash
# The Windows player's zip ($1, made by scripts/windows.sh) under Wine, on a
# virtual X server of 24 bits: unpacked into a scratch folder, run with a Wine
# prefix of its own there (never the user's). The player started without
# arguments shows the selector, which lists the demo; walking to its icon and
# using it starts a new player on the demo (the first one ends), which shows
# its title picture. The committed recordings of the demo replay as recorded.
# The demo played: a new game, two steps up the path, then Escape and "Yes" in
# the exit dialog: the unpacked player is portable, so the game is saved
# beside it, in mossbrook/save/save.ini. On a larger screen the window is
# enlarged by the largest whole factor that fits; F11 and Alt+Return switch
# to fullscreen and back to that window.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
zip=$(realpath "$1")
scratch=$(mktemp -d -t quon-e2e-windows-XXXXXX)
# Wine's own prefix in the scratch folder; no messages of Wine's, no offer to
# install its .NET and HTML engines.
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"; stop_xvfb' EXIT
folder="$scratch/quon-player"
unzip -q "$zip" -d "$scratch" || fail "$zip cannot be unpacked"
for f in quon-player.exe menuforge.exe SDL.dll fonts/dejavusans.ttf README.txt selector/game.ini mossbrook/game.ini; do
  [ -f "$folder/$f" ] || fail "no quon-player/$f in $zip"
done
grep -q $'\r$' "$folder/README.txt" || fail "README.txt has no Windows line ends"

# The player is started through a launcher outside its folder (the helpers
# start "$prefix/$player"); it keeps the launcher's process id. A Windows
# program's standard output and error are text streams, CRLF at each line's
# end: the launcher passes them on with LF alone, as the helpers read them.
prefix="$scratch/bin"
player=quon-player
mkdir -p "$prefix"
printf '#!/bin/bash\nexec > >(sed -u "s/\\r\\$//") 2> >(sed -u "s/\\r\\$//" >&2)\nexec wine %q "$@"\n' \
  "$folder/quon-player.exe" >"$prefix/$player"
chmod +x "$prefix/$player"
# Without a window manager, Wine makes a window the active one (the one the
# keys go to) when it is clicked, not when the X server gives it the focus:
# both are done.
focus_window() {
  xdotool windowfocus "$1" mousemove --window "$1" 1 1 click 1 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}
log="$scratch/player.log"
work="$scratch/work"
mkdir -p "$work"
game="$folder/mossbrook"
sheet="$game/images/mossbrook.png"
selector_hero="$folder/selector/images/herobob.png"
selector_zone="$folder/selector/zones/selector.ini"
# Wine's desktop process, started with the prefix, keeps the X display it
# found: the server comes first. Each display of the test has a server of its own.
start_xvfb 640x480 24
wineboot -i >/dev/null 2>&1 || fail "Wine cannot make its prefix"
cd /

start_player
[ -s "$folder/selector/objects.xml" ] || { cat "$log" >&2; fail "menuforge did not write the selector"; }
grep -q 'exe="quon-player -game mossbrook"' "$folder/selector/actions.xml" || fail "the selector does not list Mossbrook"
use_listed_game
# The player starts the demo's player, then ends.
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "the selector's player ended with status $status, not 0"; }
await_window "no window for the demo"
await_mossbrook_title
# The demo's player is no child of this shell: Wine's server ends it.
wineserver -k
wineserver -w

for recording in mossbrook-playthrough.txt mossbrook-continue.txt; do
  replay_recording "$recording" "${recording%.txt}" DISPLAY="$DISPLAY"
done

: >"$log"
start_player -game mossbrook
start_new_mossbrook_game
walk_steps Up 2
wait_until 60 pip_stands village 3 24 3 2 0 || { cat "$log" >&2; fail "Pip did not walk up to (3, 24)"; }
press_until Escape 60 dialog_waits || { cat "$log" >&2; fail "no exit dialog"; }
choose 2   # "Yes"
wait_for_exit "$pid" 60
status=$?
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "exit status $status, not 0"; }
saved="$game/save/save.ini"
[ -f "$saved" ] || { cat "$log" >&2; fail "no saved game in $saved"; }
grep -q '^zone *= *"village"' "$saved" && grep -q '^heroy *= *24' "$saved" ||
  { cat "$saved" >&2; fail "the saved game is not Pip at (3, 24) in the village"; }

# Scaling and fullscreen on a 1280 x 1024 screen: 3 times (960 x 720), the
# whole screen, then 960 x 720 again.
wineserver -w
stop_xvfb
start_xvfb 1280x1024 24
# Tells whether the window has the size $1.
size_is() {
  [ "$(window_size "$window")" = "$1" ]
}
: >"$log"
start_player -game mossbrook
wait_until 60 size_is 960x720 || fail "the window is $(window_size "$window"), not 960x720"
# Each of the two keys, pressed twice: fullscreen, then the window at 3 times
# again (SDL on Windows reports each mode it sets as a resize, fullscreen too).
for keys in F11 alt+Return; do
  xdotool key "$keys"
  wait_until 60 size_is 1280x1024 || fail "$keys: the window is $(window_size "$window"), not fullscreen"
  xdotool key "$keys"
  wait_until 60 size_is 960x720 || fail "$keys again: the window is $(window_size "$window"), not 960x720"
done
kill -KILL "$pid"
wait "$pid" 2>/dev/null
echo "windows test passed"
