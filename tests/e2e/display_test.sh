#!/usr/bin/env bash
# On a 1280 x 1024 screen the player's window shows the picture enlarged by a
# whole factor: by default the largest that fits the screen, "-scale 1" at the
# game's size, and "-fullscreen" the whole screen with the picture centred on
# black. Pixels are those of the plaza game's start zone, each game pixel an
# N x N block.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"

setup_plaza_test "$1" "$2" 1280x1024
cd /

# Starts the plaza game with the options given and waits until the grass of
# cell (0, 0) shows at game pixel (88, 64) enlarged by $1 and placed at ($2, $3)
# of $shown: the player's window, or "root" (the whole screen) when fullscreen,
# where the picture lies in a window without a name above the named one.
start_plaza() {
  local scale=$1 x=$2 y=$3
  shift 3
  start_player -game plaza -nocontinue "$@"
  [ "$shown" = root ] || shown=$window
  wait_for_pixel "$shown" $((x + 88 * scale)) $((y + 64 * scale)) "255,0,0" 60 ||
    { cat "$log" >&2; fail "no grass at factor $scale ($*): window $(window_size "$window"), pixel $(pixel_at "$shown" $((x + 88 * scale)) $((y + 64 * scale)))"; }
}

# Checks that $shown shows the zone at factor $1 from ($2, $3): the
# grass, the hero and the wall, each block whole, and a black margin.
expect_zone() {
  local scale=$1 x=$2 y=$3 what=$4
  expect_pixel "$shown" $((x + 88 * scale)) $((y + 64 * scale)) "255,0,0" "$what: grass"
  expect_pixel "$shown" $((x + 104 * scale + scale - 1)) $((y + 80 * scale + scale - 1)) "255,255,0" \
    "$what: last pixel of the hero's block"
  expect_pixel "$shown" $((x + 152 * scale)) $((y + 80 * scale)) "128,128,128" "$what: wall"
  expect_pixel "$shown" $((x + 40 * scale)) $((y + 120 * scale)) "0,0,0" "$what: margin"
  expect_pixel "$shown" $((x + 160 * scale)) $((y + 120 * scale)) "255,0,0" "$what: centre"
}

# Tells whether $shown shows the zone at factor $1 from ($2, $3) as
# expect_zone checks it.
zone_shown() {
  local scale=$1 x=$2 y=$3
  pixel_is "$shown" $((x + 88 * scale)) $((y + 64 * scale)) "255,0,0" &&
    pixel_is "$shown" $((x + 104 * scale + scale - 1)) $((y + 80 * scale + scale - 1)) "255,255,0" &&
    pixel_is "$shown" $((x + 152 * scale)) $((y + 80 * scale)) "128,128,128" &&
    pixel_is "$shown" $((x + 40 * scale)) $((y + 120 * scale)) "0,0,0" &&
    pixel_is "$shown" $((x + 160 * scale)) $((y + 120 * scale)) "255,0,0"
}

# Ends the player as a user closing its window would.
end_player() {
  kill -TERM "$pid"
  wait_for_exit "$pid" 60
  local status=$?
  [ "$status" -lt 100 ] || { cat "$log" >&2; fail "player did not end cleanly (status $status)"; }
}

# Default: the largest whole factor that fits 90 % of the screen.
shown=""
start_plaza 3 0 0
size=$(window_size "$window")
w=${size%x*}
h=${size#*x}
scale=$((w / 320))
[ $((w % 320)) -eq 0 ] && [ "$h" -eq $((240 * scale)) ] && [ "$scale" -ge 2 ] ||
  fail "default window is $size, not a whole multiple of 320x240 of at least 640x480"
expect_zone "$scale" 0 0 "default window"
end_player

start_plaza 1 0 0 -scale 1
[ "$(window_size "$window")" = "320x240" ] || fail "-scale 1 window is $(window_size "$window")"
expect_zone 1 0 0 "-scale 1"
end_player

# Fullscreen: 1280 x 1024 holds the picture four times (1280 x 960), 32 rows of
# black above and below it.
shown=root
start_plaza 4 0 32 -fullscreen
[ "$(window_size "$window")" = "1280x1024" ] || fail "fullscreen window is $(window_size "$window")"
expect_pixel "$shown" 640 5 "0,0,0" "border above the picture"
expect_pixel "$shown" 640 1020 "0,0,0" "border below the picture"
expect_zone 4 0 32 "fullscreen"
end_player

# Tells whether window $window measures $1.
size_is() {
  [ "$(window_size "$window")" = "$1" ]
}

# Waits up to 60 s for window $window to measure $1; fails with message $2 otherwise.
wait_for_size() {
  wait_until 60 size_is "$1" || fail "the window is $(window_size "$window"), not $1 ($2)"
}

# The keys: F11 and Alt+Return switch to fullscreen and back at any time, the
# picture staying as it was; F12 saves the picture at the game's own size,
# whatever the factor it is shown at. Where SDL presents through OpenGL
# (sdl12-compat) on a software driver, the window shows the old picture, then
# black, for a few tenths of a second after a switch: each check waits for the
# whole picture before it looks at it.
shown=""
start_plaza 3 0 0
for keys in F11 alt+Return; do
  xdotool key "$keys"
  wait_for_size 1280x1024 "$keys to fullscreen"
  shown=root
  wait_until 60 zone_shown 4 0 32 || fail "$keys: no picture at x4 in fullscreen"
  expect_zone 4 0 32 "$keys to fullscreen"
  xdotool key "$keys"
  wait_for_size 960x720 "$keys back to the window"
  shown=$window
  wait_until 60 zone_shown 3 0 0 || fail "$keys: no picture at x3 in the window"
  expect_zone 3 0 0 "$keys back to the window"
done
xdotool key F12
wait_for_log '^screenshot saved: ' 60
shot=$(ls "$prefix/screenshots"/plaza-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || { cat "$log" >&2; fail "F12 saved no screenshot"; }
[ "$(identify -format %wx%h "$shot")" = "320x240" ] || fail "the screenshot at x3 is $(identify -format %wx%h "$shot")"
for spot in "88 64" "104 80" "152 80" "40 120" "319 239"; do
  set -- $spot
  [ "$(picture_pixel "$shot" "$1" "$2")" = "$(pixel_at "$window" $(($1 * 3)) $(($2 * 3)))" ] ||
    fail "the screenshot differs from the x3 window at $spot"
done
end_player

check_no_sanitizer_report "$log"
echo "display test passed"
