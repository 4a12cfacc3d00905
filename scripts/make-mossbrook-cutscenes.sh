#!/bin/sh
# Draws the full-screen pictures of the demo game Mossbrook, 320 x 240 each,
# opaque 8-bit RGB PNG, in games/mossbrook/cutscenes/:
#   title      the title picture (a PNG without extension): the village and
#              its lighthouse at dusk; the lower third stays calm for the menu
#   intro.png  evening over Mossbrook, the lighthouse lamp dark
#   map.png    the old parchment map of the village
#   lamp.png   the great lamp flaring to life
#   beam.png   the lighthouse sweeping its beam over the night sea
#   ship.png   the fishing boat steering home toward the harbour lights
#   end.png    morning in the harbour, with the closing words
# Scenes are drawn at 160 x 120 without anti-aliasing and scaled up by exactly
# 2, then text is set at full size. Everything is plain shapes computed here;
# stars and waves come from a fixed-seed generator, so each run gives the same
# bytes. Run once after changing the art; the PNGs are kept in the tree, so
# building never needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
dir="$here/games/mossbrook/cutscenes"
mkdir -p "$dir"
fonts=/usr/share/fonts/truetype/dejavu
bold="$fonts/DejaVuSans-Bold.ttf"
sans="$fonts/DejaVuSans.ttf"
serif="$fonts/DejaVuSerif-Bold.ttf"
italic="$fonts/DejaVuSerif-Italic.ttf"

# save OUT IMAGE-ARGS...: writes the final, small, metadata-free opaque PNG.
save() {
  out=$1
  shift
  convert "$@" -alpha off +dither -colors 32 -depth 8 -strip \
    -define png:exclude-chunks=date,time -type TrueColor "PNG24:$out"
  echo "wrote $out ($(wc -c < "$out") bytes)"
}

# scatter SEED COUNT X0 Y0 X1 Y1 KIND: draw primitives at pseudo-random
# places inside the box (a Park-Miller generator, the same on every awk).
# KIND is "dot" (one pixel), "star" (a small cross) or "wave" (a short dash).
scatter() {
  awk -v s="$1" -v n="$2" -v x0="$3" -v y0="$4" -v x1="$5" -v y1="$6" -v kind="$7" '
    function rnd(m) { s = (s * 16807) % 2147483647; return int(s / 2147483647 * m) }
    BEGIN {
      for (i = 0; i < n; i++) {
        x = x0 + rnd(x1 - x0 + 1); y = y0 + rnd(y1 - y0 + 1)
        if (kind == "dot") printf " point %d,%d", x, y
        else if (kind == "star") printf " point %d,%d point %d,%d point %d,%d point %d,%d point %d,%d", x, y, x - 1, y, x + 1, y, x, y - 1, x, y + 1
        else printf " line %d,%d %d,%d", x, y, x + 2 + rnd(4), y
      }
      print ""
    }'
}

# bands Y0 STEP COLOUR...: horizontal stripes of flat colour, STEP rows each,
# from Y0 down; the last colour fills to the bottom of the 160 x 120 scene.
bands() {
  y=$1
  step=$2
  shift 2
  while [ $# -gt 1 ]; do
    echo "fill $1 rectangle 0,$y 159,$((y + step - 1))"
    y=$((y + step))
    shift
  done
  echo "fill $1 rectangle 0,$y 159,119"
}

# lighthouse CX BASEY HEIGHT TOPHALF BOTTOMHALF WALL STRIPE TRIM LAMP: a
# tapered striped tower standing on BASEY, with its gallery, lamp room
# (glazing of colour LAMP) and cap; TRIM is the outline and ironwork colour.
lighthouse() {
  awk -v cx="$1" -v by="$2" -v h="$3" -v tw="$4" -v bw="$5" \
      -v wall="$6" -v stripe="$7" -v trim="$8" -v lamp="$9" '
    function r(v) { return int(v + 0.5) }
    BEGIN {
      top = by - h
      for (i = 0; i < 4; i++) {
        ya = top + h * i / 4; yb = top + h * (i + 1) / 4
        wa = tw + (bw - tw) * (ya - top) / h; wb = tw + (bw - tw) * (yb - top) / h
        printf "fill %s polygon %d,%d %d,%d %d,%d %d,%d\n", (i % 2 ? stripe : wall),
          r(cx - wa), r(ya), r(cx + wa), r(ya), r(cx + wb), r(yb), r(cx - wb), r(yb)
      }
      # door and a small window
      printf "fill %s rectangle %d,%d %d,%d\n", trim, cx - 1, by - 5, cx + 1, by - 1
      printf "fill %s rectangle %d,%d %d,%d\n", trim, cx, r(top + h * 0.3), cx, r(top + h * 0.3) + 2
      # gallery with railing
      printf "fill %s rectangle %d,%d %d,%d\n", trim, cx - tw - 3, top - 1, cx + tw + 3, top
      printf "fill %s rectangle %d,%d %d,%d\n", trim, cx - tw - 3, top - 4, cx + tw + 3, top - 4
      for (x = cx - tw - 3; x <= cx + tw + 3; x += 2)
        printf "fill %s point %d,%d\n", trim, x, top - 3
      # lamp room: glazing, mullions, cap and finial
      printf "fill %s rectangle %d,%d %d,%d\n", lamp, cx - tw + 1, top - 10, cx + tw - 1, top - 2
      printf "fill %s rectangle %d,%d %d,%d\n", trim, cx, top - 10, cx, top - 2
      printf "fill %s polygon %d,%d %d,%d %d,%d\n", trim, cx - tw - 1, top - 10, cx + tw + 1, top - 10, cx, top - 10 - tw - 1
      printf "fill %s rectangle %d,%d %d,%d\n", trim, cx, top - 13 - tw, cx, top - 11 - tw
    }'
}

# cottage X BASEY WIDTH HEIGHT WALL ROOF WINDOW TRIM: a little house with a
# pitched roof, chimney, door and one window.
cottage() {
  x=$1 b=$2 w=$3 h=$4
  t=$((b - h))
  r=$((w / 2 + 1))
  echo "fill $6 rectangle $((x + w - 4)),$((t - r)) $((x + w - 3)),$((t - 1))"
  echo "fill $5 rectangle $x,$t $((x + w - 1)),$b"
  echo "fill $6 polygon $((x - 2)),$t $((x + w + 1)),$t $((x + w / 2)),$((t - r))"
  echo "fill $8 rectangle $((x + 2)),$((b - 4)) $((x + 3)),$b"
  echo "fill $7 rectangle $((x + w - 5)),$((t + 2)) $((x + w - 3)),$((t + 3))"
}

# boat X WATERLINE SAIL LANTERN: a small fishing boat, bow to the right,
# with a mast, a furled sail and a lantern at the stern post.
boat() {
  x=$1 y=$2
  echo "fill #3a2418 polygon $x,$((y - 5)) $((x + 22)),$((y - 5)) $((x + 18)),$y $((x + 4)),$y"
  echo "fill #8a4b2a rectangle $((x + 1)),$((y - 5)) $((x + 21)),$((y - 4))"
  echo "fill #5b3420 rectangle $((x + 11)),$((y - 22)) $((x + 11)),$((y - 6))"
  echo "fill $3 polygon $((x + 12)),$((y - 21)) $((x + 20)),$((y - 8)) $((x + 12)),$((y - 8))"
  echo "fill #5b3420 rectangle $((x + 5)),$((y - 9)) $((x + 9)),$((y - 6))"
  echo "fill #5b3420 rectangle $((x + 2)),$((y - 11)) $((x + 2)),$((y - 6))"
  echo "fill $4 rectangle $((x + 1)),$((y - 13)) $((x + 3)),$((y - 12))"
}

# ------------------------------------------------------------------ title
d="$(bands 0 8 '#1a1433' '#221940' '#2d1d4c' '#3c2256' '#532a5e' '#6e3260' '#8d3d5e' '#ad4c58' '#cc6250' '#e27f4e' '#f29d55')
fill #f7c46c circle 62,80 62,72
fill #ffe29a circle 62,80 62,76
$(bands 80 3 '#3b2a4a' '#2a2140' '#221c38' '#1b1730' '#16132a')
fill #f29d55 $(scatter 7 14 40 82 84 92 wave)
fill #cc6250 $(scatter 8 10 30 90 94 100 wave)
fill #f7e7c0 $(scatter 11 22 0 0 159 30 dot)
fill #fff6dc $(scatter 12 5 0 0 159 18 star)
fill #2a1a3a polygon 112,120 114,82 118,72 126,68 140,65 159,63 159,120
fill #5a2f55 polygon 118,72 126,68 140,65 159,63 159,64 140,66 126,69 119,73
fill #2a1a3a polygon 0,72 10,70 24,74 40,76 60,78 80,79 96,80 112,81 114,84 0,84
fill #36213f line 121,80 139,78 line 127,91 150,89 line 117,101 133,100 line 140,105 159,103 line 121,112 146,111
fill #4a3358 line 110,86 113,86 line 108,95 112,95 line 109,106 112,106
$(lighthouse 147 65 28 3 5 '#4a2d4e' '#38213f' '#2a1a3a' '#1a1430')
fill #4a3a66 rectangle 145,27 145,29
$(cottage 6 78 10 7 '#2a1a3a' '#2a1a3a' '#ffcf6a' '#2a1a3a')
$(cottage 20 80 12 8 '#2a1a3a' '#2a1a3a' '#ffcf6a' '#2a1a3a')
$(cottage 36 81 9 6 '#2a1a3a' '#2a1a3a' '#2a1a3a' '#2a1a3a')
$(cottage 48 82 11 7 '#2a1a3a' '#2a1a3a' '#ffcf6a' '#2a1a3a')
$(cottage 82 82 10 6 '#2a1a3a' '#2a1a3a' '#ffcf6a' '#2a1a3a')
$(cottage 124 69 9 6 '#2a1a3a' '#2a1a3a' '#ffcf6a' '#2a1a3a')
fill #2a1a3a rectangle 66,82 80,83
fill #2a1a3a rectangle 70,80 70,83
fill #2a1a3a rectangle 76,80 76,83"
save "$dir/title" -size 160x120 xc:black +antialias -draw "$d" -scale 200% \
  -gravity north -font "$bold" -pointsize 42 \
  -fill '#2a1a3a' -annotate -11+23 'Mossbrook' \
  -stroke '#2a1a3a' -strokewidth 6 -annotate -14+20 'Mossbrook' \
  -stroke none -fill '#ffe29a' -annotate -14+20 'Mossbrook' \
  -fill '#fff6dc' -annotate -14+18 'Mossbrook' \
  -fill '#ffe29a' -annotate -14+20 'Mossbrook' \
  -font "$serif" -pointsize 16 -fill '#2a1a3a' -annotate -13+79 'The Dark Lighthouse' \
  -fill '#ffe8c8' -annotate -14+78 'The Dark Lighthouse'

# ------------------------------------------------------------------ intro
# Evening: a bruised blue-purple sky, lit cottage windows, and the lighthouse
# on its cliff with a dark, empty lamp room.
d="$(bands 0 9 '#141230' '#1b1739' '#221c44' '#2a214e' '#332657' '#3d2b5e' '#4a3164' '#583868')
fill #2c2450 polygon 0,22 20,18 44,21 70,17 96,20 120,16 159,19 159,27 130,25 100,28 70,25 40,29 10,26 0,28
fill #3a2d5c polygon 30,40 52,36 80,39 104,35 130,38 130,43 100,41 70,44 40,42
fill #d9d3f0 $(scatter 21 16 0 0 159 14 dot)
fill #eeeaff $(scatter 22 3 0 0 159 12 star)
fill #e8e0c8 circle 24,12 24,7
fill #141230 circle 27,10 27,5
$(bands 68 4 '#2a2d58' '#24284e' '#1f2446' '#1b203e' '#171b36' '#13172e')
fill #3a4274 $(scatter 23 30 0 70 120 119 wave)
fill #4a3164 rectangle 0,68 159,68
fill #2c3a2e polygon 0,70 40,70 80,72 100,76 106,82 98,88 70,92 30,94 0,96
fill #3c4d34 polygon 0,70 40,70 80,72 100,76 104,80 0,80
fill #6a6f8a line 0,97 28,95 line 32,94 66,92 line 72,91 97,88
fill #4a3b2e rectangle 58,98 92,99
fill #3a2d24 rectangle 60,100 61,106 rectangle 74,100 75,106 rectangle 89,100 90,106
fill #2c3a2e polygon 114,120 116,80 122,62 134,56 159,54 159,120
fill #3d4c3a polygon 122,62 134,56 159,54 159,57 134,59 123,64
fill #23301f line 122,78 138,76 line 119,92 150,90 line 126,106 159,104
fill #6a6f8a line 110,96 113,96 line 108,108 112,108 line 111,116 114,116
$(lighthouse 142 56 30 3 6 '#c9c2b6' '#9a3b3b' '#4e4460' '#2a2640')
$(cottage 4 78 12 8 '#8a7a6a' '#6a3a3a' '#ffd27a' '#2a2034')
$(cottage 22 77 14 9 '#9a8470' '#4a4a6a' '#ffd27a' '#2a2034')
$(cottage 42 79 11 7 '#7f7264' '#6a3a3a' '#ffd27a' '#2a2034')
$(cottage 60 78 12 8 '#948070' '#4a4a6a' '#2a2034' '#2a2034')
$(cottage 80 80 10 7 '#8a7a6a' '#6a3a3a' '#ffd27a' '#2a2034')
$(cottage 12 90 13 8 '#948070' '#4a4a6a' '#ffd27a' '#2a2034')
$(cottage 32 89 10 7 '#8a7a6a' '#6a3a3a' '#2a2034' '#2a2034')
$(cottage 48 88 12 8 '#7f7264' '#4a4a6a' '#ffd27a' '#2a2034')
$(cottage 124 58 10 7 '#8a7a6a' '#4a4a6a' '#2a2034' '#2a2034')
fill #ffd27a $(scatter 24 6 0 100 100 116 wave)"
save "$dir/intro.png" -size 160x120 xc:black +antialias -draw "$d" -scale 200%

# -------------------------------------------------------------------- map
# An old hand-drawn map on parchment: the village round its fountain, the
# keeper's cottage, the path north-east to the lighthouse, the harbour, the
# old well with an X for the chest, and a compass rose.
ink='#5a3b22'
# house X Y ROOF: a tiny house symbol whose walls stand on Y
house() {
  echo "fill #f2e2b6 stroke $ink rectangle $(($1 - 2)),$(($2 - 3)) $(($1 + 2)),$2"
  echo "fill $3 stroke $ink polygon $(($1 - 3)),$(($2 - 3)) $(($1 + 3)),$(($2 - 3)) $1,$(($2 - 6))"
  echo "stroke none"
}
# tree X Y: a round tree symbol
tree() {
  echo "fill #6d7f3f rectangle $1,$(($2 + 1)) $1,$(($2 + 3))"
  echo "fill #93a55c stroke #5d6b34 circle $1,$(($2 - 1)) $(($1 + 2)),$(($2 - 1))"
  echo "stroke none"
}
d="fill #e7d3a0 polygon 2,3 40,2 80,4 120,2 157,3 158,40 157,80 158,117 120,118 80,116 40,118 2,117 3,80 2,40
fill #efdfb2 polygon 6,7 80,7 153,7 153,113 6,113
fill #bcc5a6 stroke $ink polygon 150,7 144,14 148,20 150,28 140,34 132,44 130,58 136,70 132,82 120,90 106,92 102,98 90,101 72,101 64,96 50,98 30,100 6,102 6,113 153,113 153,7
stroke none
fill none stroke #a9b596 polyline 150,10 146,15 151,21 153,29 143,36 135,45 133,58 139,70 135,84 122,93 108,95 104,101 90,104 72,104 64,99 50,101 30,103 6,105
stroke none fill #7f9078 $(scatter 31 22 10 106 150 111 wave) $(scatter 32 10 138 40 150 100 wave)
fill none stroke #b89a68 stroke-width 2 polyline 84,100 82,86 78,66 stroke-width 1
fill none stroke #b89a68 polyline 74,58 60,60 46,60 38,60
fill none stroke #b89a68 polyline 80,54 96,52 110,50
fill none stroke $ink stroke-dasharray 2 2 polyline 114,40 116,34 121,30 128,28 134,26 138,24 stroke-dasharray none
stroke none
fill #c9ae76 rectangle 74,58 82,66
fill #9dbbc4 stroke $ink circle 78,62 81,62
stroke none fill #e8f2f0 point 78,61
$(house 66 52 '#b5563a') $(house 72 46 '#6f7f9a') $(house 86 47 '#b5563a')
$(house 93 56 '#6f7f9a') $(house 66 70 '#6f7f9a') $(house 90 72 '#b5563a')
$(house 58 62 '#b5563a') $(house 74 80 '#b5563a') $(house 96 82 '#6f7f9a')
fill #f2e2b6 stroke $ink rectangle 110,46 117,50
fill #b5563a stroke $ink polygon 108,46 119,46 113,41
stroke none fill $ink rectangle 113,48 113,50
fill #f2e2b6 stroke $ink polygon 137,25 141,25 140,16 138,16
fill #b5563a stroke none rectangle 138,19 140,21
fill #f6d45a stroke $ink rectangle 137,13 141,16
fill $ink stroke none polygon 136,13 142,13 139,10
fill #f6d45a80 polygon 141,13 152,9 152,18
fill #d8c9a8 stroke $ink circle 34,60 36,60
stroke none fill #5a6a7a point 34,60
fill $ink rectangle 31,56 31,60 rectangle 37,56 37,60 line 30,56 38,56
fill none stroke #b0302a stroke-width 2 line 22,68 27,73 line 27,68 22,73 stroke-width 1
stroke none
fill $ink rectangle 84,102 84,110 rectangle 76,104 76,110 line 76,104 80,104 line 84,102 92,102
fill #9a6a3a polygon 94,108 102,108 100,110 96,110
fill $ink rectangle 98,103 98,107
$(tree 18 46) $(tree 28 44) $(tree 14 50) $(tree 48 30) $(tree 54 34) $(tree 44 36) $(tree 100 30)
$(tree 106 26) $(tree 114 70) $(tree 108 76) $(tree 56 90) $(tree 20 84) $(tree 40 78) $(tree 124 72)
fill none stroke #8a6a44 polyline 64,22 68,17 72,22 polyline 72,22 76,16 80,22 polyline 82,24 85,20 88,24 stroke none
fill #d8bd84 circle 22,26 32,26
fill #efdfb2 circle 22,26 30,26
fill $ink polygon 22,15 24,26 20,26
fill #b0302a polygon 22,37 24,26 20,26
fill $ink polygon 11,26 22,24 22,28
fill $ink polygon 33,26 22,24 22,28
fill #b0302a rectangle 21,25 23,27
fill #c9a46a stroke $ink polygon 48,5 112,5 116,9 112,14 48,14 44,9
stroke none"
save "$dir/map.png" -size 160x120 xc:'#4a3020' +antialias -draw "$d" -scale 200% \
  -gravity northwest -fill "$ink" -font "$serif" -pointsize 13 -annotate +118+10 'Mossbrook' \
  -font "$italic" -pointsize 9 \
  -annotate +40+12 'N' \
  -annotate +168+118 'Fountain' \
  -annotate +206+102 "Keeper's" -annotate +210+112 'cottage' \
  -annotate +212+30 'Lighthouse' \
  -annotate +50+98 'Old well' \
  -annotate +58+136 'chest' \
  -annotate +94+164 'Village' \
  -annotate +96+206 'Harbour' \
  -annotate +226+190 'The Sea'

# ------------------------------------------------------------------- lamp
# The great lamp flaring to life: rays and a glow behind a tall brass-framed
# lens of stacked glass rings on its pedestal.
# rays CX CY COUNT LENGTH HALFWIDTH COLOUR OFFSET: a fan of thin triangles
rays() {
  awk -v cx="$1" -v cy="$2" -v n="$3" -v len="$4" -v hw="$5" -v col="$6" -v off="$7" '
    BEGIN {
      pi = atan2(0, -1)
      for (i = 0; i < n; i++) {
        a = (i + off) * 2 * pi / n; w = hw * pi / 180
        printf "fill %s polygon %d,%d %d,%d %d,%d\n", col, cx, cy,
          int(cx + len * cos(a - w)), int(cy + len * sin(a - w)),
          int(cx + len * cos(a + w)), int(cy + len * sin(a + w))
      }
    }'
}
# lens CX TOP BOTTOM HALFWIDTH: a barrel of glass rings, brightest in the middle
lens() {
  awk -v cx="$1" -v t="$2" -v b="$3" -v hw="$4" '
    function r(v) { return int(v + 0.5) }
    BEGIN {
      split("#f3cf6a #f8df86 #fcebaa #fff6d2 #ffffff #fff6d2 #fcebaa #f8df86 #f3cf6a", c, " ")
      n = 9; h = (b - t) / n; m = (t + b) / 2
      # a dark brass rim around the whole barrel
      printf "fill #6a4414 polygon"
      for (k = 0; k <= 18; k++) { y = t + k * (b - t) / 18; w = hw * sqrt(1 - ((y - m) / (m - t + 4)) ^ 2) + 2; printf " %d,%d", r(cx + w), r(y) }
      for (k = 18; k >= 0; k--) { y = t + k * (b - t) / 18; w = hw * sqrt(1 - ((y - m) / (m - t + 4)) ^ 2) + 2; printf " %d,%d", r(cx - w), r(y) }
      print ""
      for (i = 0; i < n; i++) {
        ya = t + i * h; yb = ya + h
        wa = hw * sqrt(1 - ((ya - m) / (m - t + 4)) ^ 2); wb = hw * sqrt(1 - ((yb - m) / (m - t + 4)) ^ 2)
        printf "fill %s polygon %d,%d %d,%d %d,%d %d,%d\n", c[i + 1], r(cx - wa), r(ya), r(cx + wa), r(ya), r(cx + wb), r(yb), r(cx - wb), r(yb)
        if (i > 0) printf "fill #b98a34 rectangle %d,%d %d,%d\n", r(cx - wa), r(ya), r(cx + wa), r(ya)
      }
    }'
}
d="$(rays 80 56 12 150 7 '#251a33' 0)
$(rays 80 56 12 150 3 '#4a3040' 0)
$(rays 80 56 12 150 3 '#6a4a3a' 0.5)
$(rays 80 56 12 150 1 '#f6c84a' 0)
$(rays 80 56 24 150 1 '#b0803a' 0.25)
fill #3a2838 ellipse 80,56 52,48 0,360
fill #6a4632 ellipse 80,56 46,42 0,360
fill #a86e34 ellipse 80,56 41,38 0,360
fill #e0a040 ellipse 80,56 37,35 0,360
fill #6a4414 polygon 54,23 106,23 98,13 62,13
fill #c8923a polygon 56,22 104,22 97,14 63,14
fill #f0c860 polygon 63,14 70,14 64,22 58,22
fill #6a4414 rectangle 75,8 85,13
fill #c8923a rectangle 76,9 84,12
fill #6a4414 circle 80,6 80,2
fill #e8b850 circle 80,6 80,3
fill #fff0b0 point 79,5
$(lens 80 23 89 27)
fill #8a5a1a rectangle 63,23 63,89 rectangle 80,23 80,89 rectangle 97,23 97,89
fill #fffbe6 rectangle 63,50 63,62 rectangle 80,48 80,64 rectangle 97,50 97,62
fill #fffbe6 polygon 80,34 83,56 80,78 77,56
fill #fffbe6 polygon 36,56 80,53 124,56 80,59
fill #ffffff circle 80,56 80,51
fill #6a4414 rectangle 48,89 112,94
fill #f0c860 rectangle 49,90 111,90
fill #c8923a rectangle 49,91 111,93
fill #6a4414 polygon 58,95 102,95 110,120 50,120
fill #b07a2c polygon 60,95 100,95 107,120 53,120
fill #f0c860 polygon 64,95 69,95 66,120 59,120
fill #6a4414 rectangle 52,106 108,108
fill #f0c860 $(scatter 41 8 60 100 100 104 dot) $(scatter 44 8 56 112 104 118 dot)
fill #fffbe6 $(scatter 42 8 4 4 156 110 star)
fill #ffe9a0 $(scatter 43 16 4 4 156 116 dot)"
save "$dir/lamp.png" -size 160x120 xc:'#120c18' +antialias -draw "$d" -scale 200%

# ------------------------------------------------------------------- beam
# Night: the lighthouse on its cliff, lit again, sweeping a long beam over the
# dark sea (a fainter trail shows where it swept from).
d="$(bands 0 8 '#0b0d22' '#0e112a' '#121732' '#161c3a' '#1a2242' '#1f284a' '#252e52' '#2c3458')
fill #c8d0f0 $(scatter 51 30 0 0 159 60 dot)
fill #f4f6ff $(scatter 52 7 40 0 159 40 star)
fill #f0ead0 circle 140,14 140,9
fill #0e112a circle 137,12 137,7
$(bands 64 4 '#1c2a50' '#182548' '#152040' '#121c38' '#0f1830' '#0d1428' '#0b1222')
fill #3a4c80 $(scatter 53 40 40 66 159 119 wave)
fill #ffd86a30 polygon 28,18 159,-24 159,14
fill #ffd86a70 polygon 28,18 159,26 159,72
fill #fff0a0a8 polygon 28,18 159,36 159,62
fill #fffbe0d0 polygon 28,18 159,44 159,54
fill #ffe890 $(scatter 54 22 80 66 159 80 wave)
fill #fff6c0 $(scatter 55 8 100 66 159 72 wave)
fill #1c2238 polygon 0,54 20,52 36,54 46,60 50,70 48,84 54,98 50,120 0,120
fill #1e3028 polygon 0,54 20,52 36,54 44,58 44,60 36,57 20,55 0,57
fill #141a2c line 8,70 40,68 line 4,82 46,80 line 10,94 50,92 line 2,106 48,105
fill #8a9ac8 line 52,76 56,76 line 50,88 55,88 line 55,102 59,102 line 52,114 57,114
fill #ffb84a40 circle 28,18 28,0
fill #ffe08a60 circle 28,18 28,8
$(lighthouse 28 54 30 4 6 '#c8c4d8' '#9a3848' '#3a3854' '#fff6c0')
fill #ffffff rectangle 25,15 31,20"
save "$dir/beam.png" -size 160x120 xc:black +antialias -draw "$d" -scale 200%

# ------------------------------------------------------------------- ship
# The night sea: a fishing boat with its lantern lit steers toward the lights
# of the harbour, while far behind the lighthouse sweeps its beam.
d="$(bands 0 8 '#0b0d22' '#0e112a' '#121732' '#161c3a' '#1a2242' '#1f284a' '#262e52')
fill #c8d0f0 $(scatter 61 34 0 0 159 52 dot)
fill #f4f6ff $(scatter 62 6 30 0 159 36 star)
fill #ffd86a50 polygon 14,45 104,-1 124,-1
fill #fff2b090 polygon 14,45 110,-1 118,-1
fill #ffb84a50 circle 14,44 14,41
$(bands 56 4 '#1a2a50' '#172546' '#14203e' '#111b36' '#0e172e' '#0c1428' '#0a1122')
fill #16182c polygon 0,57 6,52 12,50 20,51 26,55 30,57
fill #2e3050 polygon 12,51 16,51 15,46 13,46
fill #16182c rectangle 12,43 16,43
fill #fff6c0 rectangle 13,44 15,45
fill #16182c polygon 94,57 100,54 112,53 130,52 150,53 159,52 159,57
$(cottage 102 54 7 4 '#16182c' '#16182c' '#ffd27a' '#16182c')
$(cottage 114 53 9 5 '#16182c' '#16182c' '#ffd27a' '#16182c')
$(cottage 128 52 7 4 '#16182c' '#16182c' '#ffd27a' '#16182c')
$(cottage 140 53 8 5 '#16182c' '#16182c' '#ffd27a' '#16182c')
fill #16182c rectangle 96,55 122,57
fill #ffd27a rectangle 96,53 96,54 rectangle 122,53 122,54
fill #ffd27a line 96,59 96,61 line 107,60 107,63 line 120,59 120,62 line 122,64 122,65 line 133,60 133,62 line 144,59 144,62 line 108,66 108,67
fill #34467a $(scatter 63 46 0 60 159 119 wave)
fill #4a5c94 $(scatter 64 16 0 90 159 119 wave)
fill #ff9a3030 circle 42,69 42,57
fill #ffb04a48 circle 42,69 42,63
fill #ffd27a line 40,100 46,100 line 38,104 44,104 line 42,108 49,108 line 39,113 45,113
fill #3a4c84 polygon 32,98 100,97 108,99 96,101 40,101
fill #c8d4f0 line 98,93 104,97 line 100,90 108,95 line 36,99 44,99
fill #5a3420 rectangle 70,44 71,88
fill #7a3a30 polygon 72,46 96,82 72,82
fill #9a4a38 polygon 72,46 80,58 80,82 72,82
fill #5a3420 line 72,82 96,82
fill #2a1a14 polygon 36,84 100,80 92,97 44,97
fill #6a4028 polygon 36,84 60,83 58,88 40,88
fill #8a5a34 polygon 36,84 100,80 100,82 36,86
fill #4a2c1c rectangle 48,76 62,85
fill #2a1a14 rectangle 46,74 64,76
fill #ffd27a rectangle 51,79 53,81 rectangle 57,79 59,81
fill #5a3420 rectangle 42,72 42,84
fill #2a1a14 rectangle 40,66 44,67
fill #fff2b0 rectangle 40,68 44,71
fill #2a1a14 rectangle 41,72 43,72
fill #2a1a14 rectangle 64,78 66,83
fill #c8d0e0 rectangle 64,76 66,77
fill #e0b090 point 65,75
fill #2a1a14 rectangle 64,73 66,74"
save "$dir/ship.png" -size 160x120 xc:black +antialias -draw "$d" -scale 200%

# -------------------------------------------------------------------- end
# Morning: the village in sunshine, the boat safe at the quay, the lighthouse
# on its cliff, and the closing words.
d="$(bands 0 7 '#6fb8e6' '#7cc0e8' '#8ac8ea' '#99d0ec' '#a9d8ec' '#badfea' '#cbe5e4' '#dcead8' '#ecedc8')
fill #fff6d0 circle 112,52 112,42
fill #ffe88a circle 112,52 112,45
fill #ffffff ellipse 30,40 12,3 0,360 ellipse 38,37 7,4 0,360 ellipse 24,38 5,3 0,360
fill #ffffff ellipse 74,44 10,2 0,360 ellipse 80,42 5,3 0,360
fill #3a4a6a line 58,38 59,39 line 60,39 61,38 line 66,34 67,35 line 68,35 69,34 line 88,40 89,41 line 90,41 91,40
$(bands 58 4 '#5aa8d8' '#4e9ccf' '#4590c4' '#3c86ba' '#357cb0' '#2f72a6' '#2a699c' '#266092' '#225888' '#1f507e' '#1c4874' '#19416a' '#173a60' '#153456' '#142f4e')
fill #fff4c0 $(scatter 71 12 96 59 128 66 wave)
fill #9ad0f0 $(scatter 72 34 0 60 159 119 wave)
fill #6aa84a polygon 0,62 30,60 60,61 84,63 96,66 100,72 0,72
fill #8a8478 rectangle 0,96 104,100
fill #a8a294 rectangle 0,96 104,96
fill #6a665c line 0,100 104,100 line 20,97 20,99 line 44,97 44,99 line 68,97 68,99 line 92,97 92,99
fill #7cbc54 polygon 0,70 100,70 104,74 104,96 0,96
fill #d8c48a rectangle 0,90 104,95
fill #c8b47a line 6,92 30,92 line 50,93 80,93
$(cottage 4 72 12 8 '#f0e0c0' '#c8483a' '#6ab0e0' '#6a4a3a')
$(cottage 22 70 14 9 '#e8d0a0' '#4a7ab0' '#6ab0e0' '#6a4a3a')
$(cottage 42 71 11 7 '#f4e8d0' '#c8483a' '#6ab0e0' '#6a4a3a')
$(cottage 60 72 12 8 '#e8c8a0' '#d8863a' '#6ab0e0' '#6a4a3a')
$(cottage 80 73 10 7 '#f0e0c0' '#4a7ab0' '#6ab0e0' '#6a4a3a')
$(cottage 10 88 13 9 '#e8d0a0' '#d8863a' '#6ab0e0' '#6a4a3a')
$(cottage 30 87 10 7 '#f4e8d0' '#4a7ab0' '#6ab0e0' '#6a4a3a')
$(cottage 46 88 12 8 '#f0e0c0' '#c8483a' '#6ab0e0' '#6a4a3a')
$(cottage 66 87 11 8 '#e8c8a0' '#4a7ab0' '#6ab0e0' '#6a4a3a')
fill #3a7a34 circle 90,84 90,79 circle 97,86 97,82
fill #5a3a24 rectangle 90,85 90,89 rectangle 97,87 97,89
fill #c84a3a rectangle 36,91 36,94 rectangle 58,92 58,94
fill #f0c8a0 point 36,90 point 58,91
fill #3a5a9a rectangle 37,92 37,94 rectangle 57,92 57,94
$(boat 44 106 '#f4ecd8' '#e0b050')
fill #6a4a3a rectangle 70,97 71,104
fill #8a6a50 line 62,101 70,98
fill #aad8f4 line 42,107 68,107 line 48,109 62,109
fill #6aa84a polygon 116,120 118,80 124,64 136,58 159,56 159,120
fill #8ac85a polygon 124,64 136,58 159,56 159,59 136,61 125,66
fill #8a7a6a polygon 116,120 118,80 124,70 130,72 126,90 128,120
fill #a89a88 line 120,84 124,84 line 119,100 125,100 line 118,112 124,112
fill #ffffff line 112,100 115,100 line 110,112 114,112 line 113,90 116,90
$(lighthouse 144 58 24 4 6 '#f6f2ea' '#c8383a' '#3a3a4a' '#fff4c0')
$(cottage 126 60 9 6 '#f0e0c0' '#4a7ab0' '#6ab0e0' '#6a4a3a')"
save "$dir/end.png" -size 160x120 xc:black +antialias -draw "$d" -scale 200% \
  -gravity north -font "$bold" -pointsize 22 \
  -fill '#1c3a5c' -annotate +2+16 'Thank you for playing!' \
  -stroke '#1c3a5c' -strokewidth 4 -annotate +0+14 'Thank you for playing!' \
  -stroke none -fill '#fff2b0' -annotate +0+14 'Thank you for playing!' \
  -font "$bold" -pointsize 11 -fill '#1c3a5c' -annotate +0+50 'Mossbrook - a Quon-Player demo'
