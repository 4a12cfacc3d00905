#!/usr/bin/env bash
# The committed recordings of the demo (made on a 24-bit X display) replayed
# fast on other displays: a 16-bit X server, whose 5/6/5 channels change every
# colour a little, and SDL's dummy driver, whose 8-bit palette keeps too little
# of a picture to compare. Each replay must go as recorded (status 0, nothing
# said on standard error): the game's state of every checked frame is the same
# exactly, and on the 16-bit display the pictures within their tolerance. What
# the replays show is checked as well: the lit lamp in the last picture of the
# 16-bit one, the way into the lighthouse in the dummy one's debug log.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
setup_mossbrook "$build" 16

# Tells whether pixel ($2, $3) of picture $1 is within 12 levels of the colour $4 in each channel.
pixel_within() {
  local shown wanted i
  IFS=, read -r -a shown <<<"$(picture_pixel "$1" "$2" "$3")"
  IFS=, read -r -a wanted <<<"$4"
  [ "${#shown[@]}" -eq 3 ] || return 1
  for i in 0 1 2; do
    ((shown[i] - wanted[i] <= 12 && wanted[i] - shown[i] <= 12)) || return 1
  done
}

for recording in mossbrook-playthrough.txt mossbrook-continue.txt; do
  replay_recording "$recording" "16-bit-${recording%.txt}" DISPLAY="$DISPLAY"
  replay_recording "$recording" "dummy-${recording%.txt}" SDL_VIDEODRIVER=dummy
done

last=$(ls "$work/16-bit-mossbrook-continue"/frame-*.png | tail -n 1)
pixel_within "$last" 172 90 "$(picture_pixel "$sheet" 204 26)" || fail "the lamp does not burn in $last"
grep -q '^teleporting: lighthouse ' "$work/dummy-mossbrook-playthrough.log" ||
  fail "the dummy replay did not go into the lighthouse"
echo "replay displays test passed"
