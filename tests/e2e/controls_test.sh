#!/usr/bin/env bash
# A user's controls file (found through XDG_CONFIG_HOME) binds use to Space only
# and holds one mistake: the mistake is named on standard error with its file
# and line, Return no longer uses the chest, and Space does (its text box shows;
# had Return opened it, Space would have closed it).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
export XDG_CONFIG_HOME="$prefix/config"
controls="$XDG_CONFIG_HOME/quon-player/controls.ini"
mkdir -p "$(dirname "$controls")"
printf '# use with the space bar only\n[keys]\nuse = "Space"\njump = Space\n' > "$controls"
cd /

# Waits up to $4 seconds for pixel ($2, $3) of window $1 to be one of the
# colours $5...; fails with message $6 otherwise.
wait_for_pixel() {
  local window=$1 x=$2 y=$3 seconds=$4 colours=$5 what=$6 i colour
  for ((i = 0; i < seconds * 10; i++)); do
    colour=$(pixel_at "$window" "$x" "$y")
    case " $colours " in *" $colour "*) return 0 ;; esac
    sleep 0.1
  done
  cat "$log" >&2
  fail "pixel $x,$y is $colour, not one of $colours ($what)"
}

start_player -game plaza -nocontinue
grep -qxF "$controls:4: unknown input \"jump\" in [keys]: ignored" "$log" || {
  cat "$log" >&2
  fail "the mistake in the controls file is not reported"
}
expect_pixel "$window" 88 80 "255,128,0" "the chest at (0, 1)"
hold Left 0.2
hold Return 0.15
hold space 0.15
# The text box darkens the grass behind it.
wait_for_pixel "$window" 200 180 10 "127,0,0 128,0,0" "the text box Space opened"
xdotool key space
wait_for_pixel "$window" 160 120 10 "0,192,0" "the cutscene after the text box"
close_player
check_no_sanitizer_report "$log"
echo "controls test passed"
