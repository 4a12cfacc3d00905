#!/bin/sh
# Draws the player's start-up logo: "Quon-Player" on black, 320 x 240, 8-bit RGB
# without alpha. Run once after changing the design; the PNG is kept in the tree
# and embedded at build time, so building never needs ImageMagick.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/player/presentation/logo.png"
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

convert -size 320x240 xc:black \
  -fill '#2a7fd4' -draw 'rectangle 60,128 260,130' \
  -font "$font" -pointsize 34 -fill white -gravity center \
  -annotate +0-18 'Quon-Player' \
  -pointsize 12 -fill '#8fb8e0' -annotate +0+26 'tile adventures' \
  -alpha off -depth 8 -strip -colors 16 +dither -type TrueColor \
  "PNG24:$out"
echo "wrote $out ($(wc -c < "$out") bytes)"
