# Pixel-art helpers shared by the scripts that draw the games' pictures:
# pictures are written as ASCII pixel maps, one letter per palette colour.
# The sourcing script sets $tmp (a scratch folder) and $pal before use.

# pixmap NAME [WIDTH HEIGHT]: reads a pixel map (16 x 16 unless told; leading
# blanks ignored) on stdin and writes $tmp/NAME.png, using the palette in
# $pal ("LETTER=COLOUR ..."; a later entry for a letter wins).
pixmap() {
  w=${2:-16}
  h=${3:-16}
  awk -v pal="$(echo $pal)" -v name="$1" -v w="$w" -v h="$h" '
    BEGIN {
      n = split(pal, p, " ")
      for (i = 1; i <= n; i++) col[substr(p[i], 1, 1)] = substr(p[i], 3)
    }
    {
      gsub(/[ \t]/, "")
      if ($0 == "") next
      y++
      if (length($0) != w) { print name ": row " y " is not " w " wide" > "/dev/stderr"; bad = 1; exit 1 }
      for (x = 1; x <= w; x++) {
        c = substr($0, x, 1)
        if (c == ".") continue
        if (!(c in col)) { print name ": unknown colour " c > "/dev/stderr"; bad = 1; exit 1 }
        pts[c] = pts[c] " point " (x - 1) "," (y - 1)
      }
    }
    END {
      if (bad) exit 1
      if (y != h) { print name ": " y " rows, not " h > "/dev/stderr"; exit 1 }
      for (c in pts) print "fill " col[c] pts[c]
    }' > "$tmp/$1.mvg"
  convert -size "${w}x$h" xc:none +antialias -draw "$(cat "$tmp/$1.mvg")" "$tmp/$1.png"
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
