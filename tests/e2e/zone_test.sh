#!/usr/bin/env bash
# The installed player draws a game's start zone: a zone smaller than the screen
# centred with black margins, its objects, an animated object and the hero.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2

if [ -z "${QUON_UNDER_XVFB:-}" ]; then
  exec env QUON_UNDER_XVFB=1 xvfb-run -a -s "-screen 0 640x480x24" bash "$0" "$@"
fi

prefix=$(install_player "$build")
trap 'rm -rf "$prefix"' EXIT
game="$prefix/plaza"
mkdir -p "$game/zones" "$game/images" "$game/save"
printf '[general]\ninitial_zone = plaza\n' > "$game/game.ini"
cat > "$game/objects.xml" <<'XML'
<?xml version="1.0"?>
<objects>
  <object id="1"><name>Grass</name><walkable/><image>grass.png</image></object>
  <object id="2"><name>Lamp</name><image>lamp.png</image></object>
  <object id="3"><name>Hero</name><image>hero.png</image></object>
</objects>
XML
convert -size 16x16 xc:'#ff0000' "$game/images/grass.png"
convert -size 16x16 xc:'#00ff00' -size 16x16 xc:'#0000ff' +append "$game/images/lamp.png"
convert -size 16x16 xc:'#ffff00' -size 16x16 xc:'#ff00ff' -size 16x16 xc:'#00ffff' \
        -size 16x16 xc:'#ffffff' -append "$game/images/hero.png"
printf '[general]\nwidth=10\nheight=8\nhero_x=1\nhero_y=1\nhero_dir=0\nhero_id=3\n' > "$game/zones/plaza.ini"
{
  for row in 0 1 2 3 4 5 6 7; do
    line=""
    for col in 0 1 2 3 4 5 6 7 8 9; do
      if [ "$row,$col" = "5,5" ]; then line+="2,"; else line+="1,"; fi
    done
    echo "$line"
  done
} > "$game/zones/plaza.map"

log=$(mktemp)
cd /
SDL_AUDIODRIVER=dummy "$prefix/$player" -game plaza -debug >"$log" 2>&1 &
pid=$!
window=$(wait_for_window Quon-Player 20) || { cat "$log" >&2; fail "no window"; }
sleep 0.7

expect_pixel() {
  local colour
  colour=$(pixel_at "$window" "$1" "$2")
  [ "$colour" = "$3" ] || { cat "$log" >&2; fail "pixel $1,$2 is $colour, not $3 ($4)"; }
}
expect_pixel 40 120 "0,0,0" "left margin of the centred zone"
expect_pixel 300 120 "0,0,0" "right margin"
expect_pixel 160 20 "0,0,0" "top margin"
expect_pixel 88 64 "255,0,0" "grass at cell (0, 0)"
expect_pixel 104 80 "255,255,0" "hero at cell (1, 1) facing right"

# The lamp at cell (5, 5) has two frames, each shown for half a second.
seen=""
for i in $(seq 1 12); do
  seen+=" $(pixel_at "$window" 168 144)"
  sleep 0.1
done
[[ "$seen" == *"0,255,0"* && "$seen" == *"0,0,255"* ]] || fail "lamp did not animate:$seen"

kill -TERM "$pid"
wait_for_exit "$pid" 10
status=$?
[ "$status" -lt 100 ] || { cat "$log" >&2; fail "player did not end cleanly (status $status)"; }
check_no_sanitizer_report "$log"
rm -f "$log"
echo "zone test passed"
