#!/usr/bin/env bash
# Without a usable audio device the handheld player logs "open audio failed!"
# and ends with status 1; the desktop player says so on standard error and
# plays without sound.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
prefix=$(install_player "$1")
player=$2
log=$(mktemp)
trap 'rm -rf "$prefix" "$log"; stop_xvfb' EXIT
if [ "$player" = quon-player.gpe ]; then
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver "$prefix/$player" -debug >"$log" 2>&1
  status=$?
  [ "$status" -eq 1 ] || { cat "$log" >&2; fail "status $status, not 1"; }
  grep -qx "open audio failed!" "$log" || { cat "$log" >&2; fail "no 'open audio failed!' line"; }
else
  start_xvfb
  cd /
  SDL_AUDIODRIVER=no-such-driver "$prefix/$player" -debug -game mossbrook -nocontinue >"$log" 2>&1 &
  pid=$!
  await_window "no window"
  # The desktop opens the audio while the logo waits, and says so once past it.
  pass_logo
  wait_for_log "^quon-player: no sound device (.*): playing without sound$" 60 ||
    { cat "$log" >&2; fail "no line saying there is no sound"; }
  # Past the logo the intro of the demo plays: its first zone is loaded.
  wait_for_log "^initial action: " 60 || { cat "$log" >&2; fail "the game did not start"; }
  close_player
fi
check_no_sanitizer_report "$log"
echo "audio failure test passed"
