#!/usr/bin/env bash
# The Debian package of the optimised desktop build in $1 (scripts/test.sh runs
# this after its release build; scripts/package.sh makes the same package):
# cpack makes quon-player_VERSION_ARCH.deb; its control fields, its file list
# (the system layout, the font a link, nothing directly in /usr), lintian (no
# error) and the files unpacked into a scratch root are checked. The portable
# install of the same build must keep its own layout.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
source_root=$(cd "$here/../.." && pwd)
build=$(realpath "$1")
scratch=$(mktemp -d /tmp/quon-package-XXXXXX)
trap 'rm -rf "$scratch"' EXIT

data=./usr/share/games/quon-player
font_link=../../../fonts/truetype/dejavu/DejaVuSans.ttf
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "$build has no CPackConfig.cmake with a version (a desktop build?)"
name="quon-player_${version}_$(dpkg --print-architecture).deb"
deb="$scratch/$name"

# --- making it ---------------------------------------------------------------
if ! (cd "$build" && cpack -G DEB -B "$scratch/out") >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log" >&2
  fail "cpack failed"
fi
[ -f "$scratch/out/$name" ] || fail "cpack made no $name: $(ls "$scratch/out")"
mv "$scratch/out/$name" "$deb"

# --- control fields ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = quon-player ] || fail "package name: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version: $(field Version)"
[ "$(field Section)" = games ] || fail "section: $(field Section)"
depends=$(field Depends)
# fonts-dejavu-core is named by hand; the libraries' packages come from dpkg-shlibdeps.
for needed in fonts-dejavu-core libsdl1.2debian libsdl-ttf2.0-0 libxml2 libc6; do
  grep -q -E "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

# --- file list ---------------------------------------------------------------
# "MODE OWNER PATH" for each entry, and "PATH -> TARGET" for each link.
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | sed 's,/$,,' >"$scratch/entries"
dpkg-deb -c "$deb" | awk '$1 ~ /^l/ { print $6, $7, $8 }' >"$scratch/links"
entry_mode() { awk -v p="$1" '$3 == p { print $1 }' "$scratch/entries"; }

expected_files=(
  ./usr/games/quon-player
  ./usr/lib/games/quon-player/menuforge
  ./usr/share/applications/quon-player.desktop
  ./usr/share/icons/hicolor/48x48/apps/quon-player.png
  ./usr/share/icons/hicolor/scalable/apps/quon-player.svg
  ./usr/share/man/man6/quon-player.6.gz
  ./usr/share/man/man6/menuforge.6.gz
  ./usr/share/doc/quon-player/README.md.gz
  ./usr/share/doc/quon-player/making-games.md.gz
  ./usr/share/doc/quon-player/copyright
  ./usr/share/doc/quon-player/changelog.gz
)
# Every shipped file of the selector and of the demo game, its save/ folder aside.
while IFS= read -r f; do expected_files+=("$data/selector/${f#./}"); done \
  < <(cd "$source_root/games/selector" && find . -type f | sort)
while IFS= read -r f; do expected_files+=("$data/mossbrook/${f#./}"); done \
  < <(cd "$source_root/games/mossbrook" && find . -path ./save -prune -o -type f -print | sort)

for f in "${expected_files[@]}"; do
  mode=$(entry_mode "$f")
  [ -n "$mode" ] || fail "the package lacks $f"
  case "$f" in
    ./usr/games/quon-player | ./usr/lib/games/quon-player/menuforge) want=-rwxr-xr-x ;;
    *) want=-rw-r--r-- ;;
  esac
  [ "$mode" = "$want" ] || fail "$f has mode $mode, not $want"
done
files=$(awk '$1 ~ /^-/' "$scratch/entries" | wc -l)
[ "$files" -eq "${#expected_files[@]}" ] ||
  fail "the package holds $files files, ${#expected_files[@]} expected: $(awk '$1 ~ /^-/ { print $3 }' "$scratch/entries")"

# The font is a link to the fonts-dejavu-core package's file, the only link.
[ "$(cat "$scratch/links")" = "$data/fonts/dejavusans.ttf -> $font_link" ] ||
  fail "links: $(cat "$scratch/links")"
# Everything is root's, under /usr, in folders with the usual mode; nothing is
# directly in /usr, nothing in /usr/local, no save/ folder.
if awk '$2 != "root/root"' "$scratch/entries" | grep -q .; then
  fail "entries not owned by root: $(awk '$2 != "root/root"' "$scratch/entries")"
fi
if awk '$3 != "." && $3 != "./usr" && $3 !~ /^\.\/usr\//' "$scratch/entries" | grep -q .; then
  fail "entries outside /usr: $(awk '$3 !~ /^\.\/usr\//' "$scratch/entries")"
fi
if awk '$1 !~ /^d/ && $3 ~ /^\.\/usr\/[^\/]*$/' "$scratch/entries" | grep -q .; then
  fail "files directly in /usr: $(awk '$1 !~ /^d/ && $3 ~ /^\.\/usr\/[^\/]*$/' "$scratch/entries")"
fi
if grep -q -E ' \./usr/local(/|$)|/save(/|$)' "$scratch/entries"; then
  fail "unwanted entries: $(grep -E ' \./usr/local(/|$)|/save(/|$)' "$scratch/entries")"
fi
if awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$scratch/entries" | grep -q .; then
  fail "folders with an unusual mode: $(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$scratch/entries")"
fi

# --- lintian -----------------------------------------------------------------
lintian_status=0
report=$(lintian --fail-on error "$deb" 2>&1) || lintian_status=$?
[ -z "$report" ] || echo "$report"
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors (status $lintian_status)"

# --- unpacked ----------------------------------------------------------------
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
# The fonts of the real system stand in for the fonts-dejavu-core dependency.
ln -s /usr/share/fonts "$root/usr/share/fonts"
cmp -s "$root/$data/fonts/dejavusans.ttf" /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ||
  fail "the font link does not reach DejaVu Sans"
# The programs find their libraries and answer without touching any file.
[ "$("$root/usr/games/quon-player" --version)" = "quon-player $version" ] || fail "quon-player --version"
[ "$("$root/usr/lib/games/quon-player/menuforge" --version)" = "menuforge $version" ] || fail "menuforge --version"
grep -q -x 'Exec=quon-player' "$root/usr/share/applications/quon-player.desktop" || fail "desktop entry's Exec"
for page in quon-player menuforge; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q "^\.TH .* 6 .*quon\\\\-player $version" ||
    fail "$page.6 does not carry version $version"
done
zcat "$root/usr/share/doc/quon-player/changelog.gz" | head -n 1 | grep -q "^quon-player ($version) " ||
  fail "the changelog's first entry is not version $version"

# TODO: start the unpacked player in system mode once it decides that mode itself
# (its folder is PREFIX/games and PREFIX/share/games/quon-player/ is a folder):
# run "$root/usr/games/quon-player" under Xvfb with XDG_DATA_HOME in $scratch,
# wait for the selector's window showing Mossbrook's icon, check that menuforge
# ran from "$root/usr/lib/games/quon-player/" and wrote the selector into
# $XDG_DATA_HOME/quon-player/, and that nothing under "$root/usr" changed.

# --- the portable install keeps its layout ----------------------------------
portable="$scratch/portable"
cmake --install "$build" --prefix "$portable" >/dev/null
[ "$(ls "$portable" | tr '\n' ' ')" = "fonts menuforge mossbrook quon-player selector " ] ||
  fail "portable install holds: $(ls "$portable")"
[ -f "$portable/fonts/dejavusans.ttf" ] && [ ! -L "$portable/fonts/dejavusans.ttf" ] ||
  fail "the portable install's font is not a copy"
[ -d "$portable/selector/save" ] && [ -f "$portable/mossbrook/save/.keep" ] ||
  fail "the portable install lacks the save folders"

echo "PASS: $name ($files files; lintian: $(grep -c '^E:' <<<"$report" || true) errors, $(grep -c '^W:' <<<"$report" || true) warnings)"
