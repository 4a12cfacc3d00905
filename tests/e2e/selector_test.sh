#!/usr/bin/env bash
# The selector: with the plaza game installed beside it, the player started
# without arguments shows the selector's zone with the game's icon; walking
# to the icon and pressing Return replaces the player by a new one on plaza.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
rm -rf "$prefix/mossbrook"  # plaza alone: one block
cd /

sheet="$prefix/selector/images/selector.png"
icon=$(picture_pixel "$sheet" 8 24)
floor=$(picture_pixel "$sheet" 8 8)

start_player
# One game: a 3 x 3 zone centred in the 320 x 240 area, its top-left at (136, 96);
# the game's object stands at cell (1, 1) with the default icon.
expect_pixel "$window" 160 120 "$icon" "the plaza game's icon at cell (1, 1)"
expect_pixel "$window" 176 120 "$floor" "floor at cell (2, 1)"
grep -q 'exe="quon-player -game plaza"' "$prefix/selector/actions.xml" || fail "no action starts plaza"

# From (0, 0) facing down: one step down, turn right toward the game, use it.
hold Down 0.3
sleep 0.6
hold Right 0.1
hold Return 0.15
await_replacement "quon-player -game plaza"
sleep 1.3        # no second logo in one sitting: the title screen comes first
hold Return 0.15  # the title's "Continue" (no save yet: a fresh start)
expect_pixel "$window" 104 80 "255,255,0" "the plaza hero at its start cell (1, 1)"
close_player
check_no_sanitizer_report "$log"
echo "selector test passed"
