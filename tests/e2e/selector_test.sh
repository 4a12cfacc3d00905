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
wait_for_pixel "$window" 160 120 "$icon" 60 || { cat "$log" >&2; fail "no icon of the plaza game at cell (1, 1)"; }
expect_pixel "$window" 176 120 "$floor" "floor at cell (2, 1)"
grep -q 'exe="quon-player -game plaza"' "$prefix/selector/actions.xml" || fail "no action starts plaza"

# From (0, 0) facing down: one step down, turn right toward the game, use it.
start_listed_game "quon-player -game plaza"
# No second logo in one sitting: the title menu comes first, its texts on black
# (the new player has no debug log to tell); its "Continue" (no save yet: a
# fresh start) shows the plaza with the hero at its start cell (1, 1).
wait_until 60 window_drawn "$window" || fail "no title menu"
press_until Return 60 plaza_hero_stands plaza 1 1 0 || fail "the plaza hero is not at its start cell (1, 1)"
close_player
check_no_sanitizer_report "$log"
echo "selector test passed"
