#!/bin/sh
# Builds the pictures of the shipped games from their sources, the XPM
# pictures in games/selector/art/ and games/mossbrook/art/ (one letter a
# colour, '.' transparent; see games/mossbrook/art/README.txt):
#   selector/images/herobob.png   the selector's hero, 4 x 4 frames of 16 x 16
#   selector/images/selector.png  its grass and the default game icon
#   mossbrook/images/mossbrook.png, pip.png, pip_coat.png, icon
#                                 the demo's tile sheet, hero, hero in the
#                                 raincoat and selector icon
# Usage: build-art.sh [DEST]. DEST is the games folder the pictures go into,
# by default this tree's games/ (the pictures are kept in the tree, so
# building the player never needs ImageMagick); tests/games/art_test.sh builds
# into a scratch folder and compares. ImageMagick reads the sources and lays
# the pictures together: objects are drawn on their own and laid over the
# floor they stand on, animations and mirror images are made from one drawing.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
dest=${1:-$here/games}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT INT TERM

# load GAME: reads every source picture of GAME into $t/NAME.png.
load() {
  t="$tmp/$1"
  mkdir -p "$t" "$dest/$1/images"
  mogrify -path "$t" -format png "$here/games/$1/art/"*.xpm
}

# save FORMAT OUT IMAGE-ARGS...: writes the final, small, metadata-free PNG
# (FORMAT is PNG32 for RGBA or PNG24 for opaque RGB).
save() {
  format=$1
  out=$2
  shift 2
  convert "$@" -depth 8 -strip -define png:exclude-chunks=date,time "$format:$out"
  echo "wrote $out ($(wc -c < "$out") bytes)"
}

# over OUT BASE TOP...: lays each TOP over BASE (all the same size).
over() {
  out=$1
  args="$t/$2.png"
  shift 2
  for top in "$@"; do args="$args $t/$top.png -composite"; done
  convert $args "$t/$out.png"
}

# stand OUT PICTURE FLOOR TILES: a PICTURE that is TILES tiles high, standing
# on the FLOOR tile in its bottom cell; the cells above stay transparent
# around it.
stand() {
  hh=$(($4 * 16))
  convert -size "16x$hh" xc:none "$t/$3.png" -geometry "+0+$((hh - 16))" -composite \
    "$t/$2.png" -composite "$t/$1.png"
}

# flop OUT PICTURE: OUT is PICTURE mirrored left to right.
flop() {
  convert "$t/$2.png" -flop "$t/$1.png"
}

# recolour OUT PICTURE FROM=TO...: OUT is PICTURE with each colour FROM
# replaced by TO, in turn.
recolour() {
  out=$1
  set -- "$t/$2.png" "$@"
  args=$1
  shift 3
  for pair in "$@"; do args="$args -fill ${pair#*=} -opaque ${pair%=*}"; done
  convert $args "$t/$out.png"
}

# put NAME COLUMN ROW: places a picture on the tile sheet.
put() {
  echo "$t/$1.png -geometry +$(($2 * 16))+$(($3 * 16)) -composite" >> "$tmp/sheet.args"
}

# walk_sheet OUT RIGHT1 RIGHT2 RIGHT3 RIGHT4 FRONT STRIDE BACK STRIDE: the
# hero's 4 x 4 frames: rows face right (the four frames given), down, left
# (the right ones mirrored) and up; the front and back rows are stand, stride,
# stand, the stride mirrored.
walk_sheet() {
  out=$1
  r=$(basename "$out" .png)
  shift
  convert "$t/$1.png" "$t/$2.png" "$t/$3.png" "$t/$4.png" +append "$t/${r}_row0.png"
  convert "$t/$5.png" "$t/$6.png" "$t/$5.png" \( "$t/$6.png" -flop \) +append "$t/${r}_row1.png"
  convert "$t/$1.png" "$t/$2.png" "$t/$3.png" "$t/$4.png" -flop +append "$t/${r}_row2.png"
  convert "$t/$7.png" "$t/$8.png" "$t/$7.png" \( "$t/$8.png" -flop \) +append "$t/${r}_row3.png"
  save PNG32 "$out" "$t/${r}_row0.png" "$t/${r}_row1.png" "$t/${r}_row2.png" "$t/${r}_row3.png" -append
}

# ===================================================== the game selector
# The hero: facing right, walking frames lift the body one pixel (the
# straight leg pushes it up) while the other leg swings; the front and back
# views are stand and stride.
load selector
walk_sheet "$dest/selector/images/herobob.png" right0 right1 right2 right3 down0 down1 up0 up1
# One column of 16 x 16 tiles (opaque): the grass floor, then the default game
# icon (a cartridge with a question mark) on that grass.
over icontile grass icon
save PNG24 "$dest/selector/images/selector.png" "$t/grass.png" "$t/icontile.png" -append -alpha off

# ========================================================= Mossbrook
load mossbrook
: > "$tmp/sheet.args"

# ---------------------------------------------------------- row 0: ground
over flowers grass flowers_top
over mat floor mat_top
put grass 0 0; put flowers 1 0; put path 2 0; put cobbles 3 0; put bridge 4 0
put floor 5 0; put rug 6 0; put mat 7 0; put stonefloor 8 0; put sand 9 0

# ----------------------------------------------- row 1: animated, 4 frames
# Water: the ripples drift four pixels a frame and wrap around, so the tile
# stays seamless in every frame.
for f in 0 1 2 3; do
  convert "$t/water0.png" -roll "+$((f * 4))+0" "$t/water_$f.png"
  put "water_$f" "$f" 1
done

# The fountain: a round stone basin with its shadow and clear around it, so
# the cobbles of the square (its floor in the village) show; the frames differ
# only in the spray.
convert -size 16x16 xc:none "$t/clear.png"
over fountain_bg clear fountain_sh fountain_base
for f in 0 1 2 3; do
  over "fountain_$f" fountain_bg "spray_$f"
  put "fountain_$f" $((4 + f)) 1
done

# The fireplace on the floor boards; the fire and logs of each frame are
# drawn into its dark opening.
over fireplace_bg floor hearth
for f in 0 1 2 3; do
  over "fireplace_$f" fireplace_bg "fire_$f"
  put "fireplace_$f" $((8 + f)) 1
done

# The great lamp on the stone floor, drawn lit; the brighter flash and the
# dark lamp are the same drawing with other colours of its glass (X), ribs
# (x), gleam (Q) and burner (0). A glow pulses behind the lit lamp.
recolour lamp_bright lamp_lit '#ffe27a=#fff1b0' '#e9b54a=#f3c85a' '#fffbe8=#ffffff'
recolour lamp_dark lamp_lit '#ffe27a=#33415f' '#e9b54a=#232c44' '#fffbe8=#6d82ad' '#ffffff=#4b5878'
over lamp_0 stonefloor glow_a lamp_lit
over lamp_1 stonefloor glow_b lamp_lit
over lamp_2 stonefloor glow_c lamp_bright
over lamp_3 stonefloor glow_b lamp_lit
for f in 0 1 2 3; do put "lamp_$f" $((12 + f)) 1; done
over lamp_off stonefloor lamp_dark
put lamp_off 5 5

# ------------------------------------- rows 2-3: objects two tiles high
# Trees: the crown fills the upper cell, the trunk stands on grass below.
stand oak oak_top grass 2
stand pine pine_top grass 2
put oak 0 2; put pine 1 2

# house PIECE WALL ROOF-LAYERS...: a roof cell over a WALL cell, on grass.
house() {
  name=$1
  wall=$2
  shift 2
  over "${name}_roof" "$@"
  convert -size 16x32 xc:none "$t/grass.png" -geometry +0+16 -composite \
    "$t/${name}_roof.png" -geometry +0+0 -composite \
    "$t/$wall.png" -geometry +0+16 -composite "$t/$name.png"
}
# The cottage: four pieces side by side (left end, door, window, right end);
# the right end is the left one mirrored, with the chimney.
house cot_left wall_left roof roof_edge
house cot_door wall_door roof
house cot_window wall_window roof
flop wall_right wall_left
flop roof_edge_r roof_edge
house cot_right wall_right roof roof_edge_r chimney
put cot_left 2 2; put cot_door 3 2; put cot_window 4 2; put cot_right 5 2

# The lighthouse, four cells high, drawn lit; dark and flashing it is the same
# drawing with other colours of the lamp room's glass, as the great lamp.
recolour tower_dark tower_lit '#ffe27a=#33415f' '#e9b54a=#232c44' '#fffbe8=#6d82ad' '#ffffff=#4b5878'
recolour tower_bright tower_lit '#ffe27a=#fff1b0' '#e9b54a=#f3c85a' '#fffbe8=#ffffff'
# tower OUT TOWER DOOR RAYS: the tower on grass; DOOR is open or closed, RAYS
# the light around the lamp room (or none).
tower() {
  set -- "$1" "$2" "$3" "$4" -size 16x64 xc:none "$t/grass.png" -geometry +0+48 -composite
  if [ "$4" != none ]; then set -- "$@" "$t/$4.png" -geometry +0+0 -composite; fi
  set -- "$@" "$t/$2.png" -geometry +0+0 -composite
  if [ "$3" = open ]; then set -- "$@" "$t/tower_doorway.png" -geometry +0+48 -composite; fi
  out=$1
  shift 4
  convert "$@" "$t/$out.png"
}
tower tower_closed tower_dark closed none
tower tower_open tower_dark open none
tower tower_lit_0 tower_lit open rays_a
tower tower_lit_1 tower_bright open rays_b
put tower_closed 0 6; put tower_open 1 6; put tower_lit_0 2 6; put tower_lit_1 3 6

# The flared base left of the tower; the right one is its mirror image.
flop base_right base_left
stand lh_base_left base_left grass 2
stand lh_base_right base_right grass 2
put lh_base_left 6 2; put lh_base_right 7 2

stand bookshelf shelf floor 2
put bookshelf 8 2
stand lamppost lamppost_top grass 2
put lamppost 9 2

# The coat rack, with the keeper's raincoat and sou'wester on it and empty.
over rack_coat rack raincoat
stand coatrack_full rack_coat floor 2
stand coatrack_empty rack floor 2
put coatrack_full 10 2; put coatrack_empty 11 2

# ---------------------------------------------- row 4: one-tile objects
# Each is drawn on its own and laid over its floor.
over fence grass fence_top
over chest_closed grass chest_shut
over chest_empty grass chest_open
over rock grass rock_top
over bush grass bush_top
over signpost grass sign_top
over well grass well_top
over mushroom grass shroom_sh shroom
over barrel grass barrel_top
# The crate stands on grass in the village and on the boards of the cottage:
# clear around it, its floor shows.
over crate clear crate_top
over stairs stonefloor stairs_top
over parapet stonefloor parapet_top
over flowerbox grass flowerbox_top
put fence 0 4; put chest_closed 1 4; put chest_empty 2 4; put rock 3 4
put bush 4 4; put signpost 5 4; put well 6 4; put mushroom 7 4
put barrel 8 4; put crate 9 4; put inwall 10 4; put inwall_window 11 4
put stairs 12 4; put parapet 13 4; put deepsea 14 4; put flowerbox 15 4

# ---------------------------------------------- row 5: one-tile objects
over table floor table_top
over chair floor chair_top
over bed floor bed_top
over cupboard_closed floor cupboard_shut
over cupboard_empty floor cupboard_open
put table 0 5; put chair 1 5; put bed 2 5; put cupboard_closed 3 5
put cupboard_empty 4 5

# The cat flicks its tail and blinks; the seagull turns its head.
over cat_f0 grass cat_sh cat_0
over cat_f1 grass cat_sh cat_1
put cat_f0 6 5; put cat_f1 7 5
over gull_f0 stonefloor gull_0
over gull_f1 stonefloor gull_1
put gull_f0 8 5; put gull_f1 9 5

# Items, shown in text boxes: each on a plain light beige card; the mushroom
# is the one that grows on the grass.
over key card key_top
over oilcan card oilcan_top
over shroom_item card shroom
put key 10 5; put oilcan 11 5; put shroom_item 12 5
put cliff 13 5

# Granny Mo; in the second frame she waves.
over granny_f0 grass granny_sh granny_0
over granny_f1 grass granny_sh granny_1
put granny_f0 14 5; put granny_f1 15 5

# ---------------------------------------------------------- the hero
# Pip, and Pip in the keeper's raincoat: the walk shows stride, stand, other
# stride.
walk_sheet "$dest/mossbrook/images/pip.png" pr0 pr1 pr0 pr3 pd0 pd1 pu0 pu1
walk_sheet "$dest/mossbrook/images/pip_coat.png" cr0 cr1 cr0 cr3 cd0 cd1 cu0 cu1

# ---------------------------------------------------------- the icon
# A tiny lighthouse with its lamp lit, on the grass: 16 x 16, opaque.
over icon grass icon_top
save PNG24 "$dest/mossbrook/images/icon" "$t/icon.png" -alpha off

# ---------------------------------------------------------- the tile sheet
# (column, row) of each tile; the frames of an animation lie side by side.
#  row 0  ground: grass, flowers, path, cobbles, bridge planks, floor boards,
#         rug, door mat, lighthouse stone floor, sand
#  row 1  4 frames each: water (0-3), fountain (4-7), fireplace (8-11), the
#         great lamp lit (12-15)
#  rows 2-3  two cells high: oak, pine, cottage left end, door, window, right
#         end, lighthouse base left and right, bookshelf, street lamp, coat
#         rack with raincoat, coat rack empty
#  row 4  fence, chest shut, chest open, rock, bush, signpost, well,
#         mushroom, barrel, crate, inside wall, inside wall with window,
#         stairs down, parapet, deep sea, flower box
#  row 5  table, chair, bed, cupboard shut, cupboard open, great lamp dark,
#         cat (2 frames), seagull (2 frames), key, oil can, mushroom (items),
#         cliff, Granny Mo (2 frames)
#  rows 6-9  four cells high: the lighthouse with its door shut, with its
#         door open, and lit (2 frames)
save PNG32 "$dest/mossbrook/images/mossbrook.png" -size 256x160 xc:none $(cat "$tmp/sheet.args")
