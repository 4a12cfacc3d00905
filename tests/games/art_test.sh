#!/usr/bin/env bash
# The shipped games' pictures are what their sources build: scripts/build-art.sh
# builds them from games/*/art/ into a scratch folder, and each must match the
# committed picture pixel for pixel (its size, its channels and every pixel's
# RGBA as ImageMagick decodes them; PNG encoders may differ in bytes). Every
# file in the games' images/ folders must be one the sources build. Names every
# picture that differs or has no source.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in convert mogrify identify compare; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: the test needs ImageMagick (scripts/setup.sh --tests)" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
sh "$root/scripts/build-art.sh" "$out/games" >"$out/build.log" 2>&1 || { cat "$out/build.log" >&2; exit 1; }

# decoded FILE: the picture's width, height and channels, then its pixels as RGBA bytes.
decoded() {
  identify -format '%w %h %[channels]\n' "png:$1"
  convert "png:$1" -depth 8 RGBA:-
}

# difference BUILT SHIPPED: how the two pictures differ, in a few words.
difference() {
  local a b
  a=$(identify -format '%w x %h %[channels]' "png:$1")
  b=$(identify -format '%w x %h %[channels]' "png:$2")
  if [ "$a" != "$b" ]; then
    echo "built $a, in the tree $b"
  else
    echo "differing pixels: $(compare -metric AE "png:$1" "png:$2" null: 2>&1 || true)"
  fi
}

status=0
built=0
while IFS= read -r name; do
  built=$((built + 1))
  shipped="$root/games/$name"
  if [ ! -f "$shipped" ]; then
    echo "games/$name: built from the sources but not in the tree" >&2
    status=1
  elif ! cmp -s <(decoded "$out/games/$name") <(decoded "$shipped"); then
    echo "games/$name: differs from what its sources build ($(difference "$out/games/$name" "$shipped"))" >&2
    status=1
  fi
done < <(cd "$out/games" && find . -type f | sed 's|^\./||' | sort)
while IFS= read -r name; do
  [ -f "$out/games/$name" ] || { echo "games/$name: no source in games/*/art/ builds it" >&2; status=1; }
done < <(cd "$root/games" && find selector/images mossbrook/images -type f | sort)
[ "$built" -ge 6 ] || { echo "the sources built only $built pictures" >&2; status=1; }
[ "$status" -eq 0 ] && echo "$built pictures match their sources"
exit "$status"
