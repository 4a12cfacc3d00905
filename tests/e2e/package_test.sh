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
scratch=$(mktemp -d -t quon-package-XXXXXX)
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
# fonts-dejavu-core, libsdl-mixer1.2, libxml2 and libespeak-ng1 (the three
# loaded by name) are named by hand; the other libraries' packages come from dpkg-shlibdeps.
for needed in fonts-dejavu-core libsdl-mixer1.2 libsdl1.2debian libsdl-ttf2.0-0 libxml2 libespeak-ng1 libc6; do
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
  ./usr/share/metainfo/org.example.quon_player.metainfo.xml
  ./usr/share/man/man6/quon-player.6.gz
  ./usr/share/man/man6/menuforge.6.gz
  ./usr/share/doc/quon-player/README.md.gz
  ./usr/share/doc/quon-player/making-games.md.gz
  ./usr/share/doc/quon-player/file-formats.md.gz
  ./usr/share/doc/quon-player/copyright
  ./usr/share/doc/quon-player/changelog.gz
)
# Every shipped file of the selector and of the demo game, their art sources
# and the demo's save/ folder aside.
while IFS= read -r f; do expected_files+=("$data/selector/${f#./}"); done \
  < <(cd "$source_root/games/selector" && find . -path ./art -prune -o -type f -print | sort)
while IFS= read -r f; do expected_files+=("$data/mossbrook/${f#./}"); done \
  < <(cd "$source_root/games/mossbrook" && find . \( -path ./save -o -path ./art \) -prune -o -type f -print | sort)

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
# The programs find their libraries and answer without touching any file; the
# unpacked player sees the system layout around itself.
home="$scratch/home"
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config"
user="$XDG_DATA_HOME/quon-player"
expected=$(printf 'quon-player %s\ninstalled system-wide\ndata folder: %s\nuser folder: %s' \
  "$version" "$root/usr/share/games/quon-player" "$user")
[ "$("$root/usr/games/quon-player" --version)" = "$expected" ] ||
  fail "quon-player --version: $("$root/usr/games/quon-player" --version)"
[ "$("$root/usr/lib/games/quon-player/menuforge" --version)" = "menuforge $version" ] || fail "menuforge --version"
[ ! -e "$home" ] || fail "--version made the user's folders"
grep -q -x 'Exec=quon-player' "$root/usr/share/applications/quon-player.desktop" || fail "desktop entry's Exec"
for page in quon-player menuforge; do
  zcat "$root/usr/share/man/man6/$page.6.gz" | grep -q "^\.TH .* 6 .*quon\\\\-player $version" ||
    fail "$page.6 does not carry version $version"
done
zcat "$root/usr/share/doc/quon-player/changelog.gz" | head -n 1 | grep -q "^quon-player ($version) " ||
  fail "the changelog's first entry is not version $version"

# --- software centres --------------------------------------------------------
# The AppStream metainfo file is valid, launches the desktop entry and lists
# each release of the changelog, with its date, newest first.
metainfo="$root/usr/share/metainfo/org.example.quon_player.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli does not accept $metainfo"
grep -q '<launchable type="desktop-id">quon-player.desktop</launchable>' "$metainfo" ||
  fail "the metainfo file does not launch quon-player.desktop"
[ -f "$root/usr/share/applications/quon-player.desktop" ] || fail "no desktop entry for the metainfo file"
changelog_releases=$(zcat "$root/usr/share/doc/quon-player/changelog.gz" |
  sed -n -e 's/^quon-player (\([^)]*\)).*/\1/p' -e 's/^ -- .*>  \(.*\)$/\1/p' |
  while read -r line; do
    case "$line" in
      [0-9]*) printf '%s ' "$line" ;;
      *) date -u -d "$line" +%F ;;
    esac
  done)
metainfo_releases=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' "$metainfo")
[ "$metainfo_releases" = "$changelog_releases" ] ||
  fail "metainfo releases '$metainfo_releases', changelog '$changelog_releases'"

# --- played by a user -------------------------------------------------------
# The unpacked player, run from its folder in the scratch root while everything
# under ROOT/usr is read-only, for a user whose home is in the scratch folder:
# the selector is written into the user folder and starts Mossbrook (closed at
# its title picture: a player started so writes no debug log, which the play
# waits on); a new game is played in a player the test starts, saved when the
# window closes and continued; a game the user adds is listed beside it;
# nothing under ROOT/usr changes.
# The window helpers wait on commands that fail until the window is there.
set +e +o pipefail
snapshot() { (cd "$root/usr" && find . -printf '%p %y %m %s %T@ %l\n' | sort && find . -type f -exec md5sum {} + | sort); }
installed=$(snapshot)
prefix="$scratch/bin"
player=quon-player
log="$scratch/player.log"
game="$root/$data/mossbrook"
selector_hero="$root/$data/selector/images/herobob.png"
selector_zone="$user/selector/zones/selector.ini"
mkdir -p "$prefix"
way=$(make_read_only_launcher "$prefix/$player" "$root/usr/games/quon-player" "$root/usr")
trap 'restore_writable "$root/usr"; rm -rf "$scratch"; stop_xvfb' EXIT
start_xvfb
cd /
saved="$user/mossbrook/save/save.ini"
# Prints key $1 of the saved game's "general" group.
saved_key() { sed -n "s/^$1 *= *//p" "$saved" | tr -d '"'; }

start_player
[ -s "$user/selector/objects.xml" ] || { cat "$log" >&2; fail "the selector was not written into the user folder"; }
grep -q 'exe="quon-player -game mossbrook"' "$user/selector/actions.xml" || fail "the selector does not list Mossbrook"
start_listed_game "quon-player -game mossbrook"
await_mossbrook_title
close_player

start_player -game mossbrook
start_new_mossbrook_game
walk_steps Up 2      # up the path
wait_until 60 pip_stands village 3 24 3 2 0 || { cat "$log" >&2; fail "Pip did not walk up to (3, 24)"; }
close_player
[ -f "$saved" ] || { cat "$log" >&2; fail "no saved game in the user folder"; }
[ "$(saved_key zone)" = village ] || fail "saved zone: $(saved_key zone)"
row=$(saved_key heroy)
[ "$row" = 24 ] || { cat "$saved" >&2; fail "the hero did not walk up to row 24 (row $row)"; }

start_player -game mossbrook
continue_mossbrook_game
wait_until 60 pip_stands village 3 24 3 2 0 || { cat "$log" >&2; fail "the game did not continue with Pip at (3, 24)"; }
close_player
[ "$(saved_key zone)" = village ] && [ "$(saved_key heroy)" = "$row" ] ||
  { cat "$saved" >&2; fail "the game did not continue where it was left (row $row)"; }

# A game of the user's own is listed beside the shipped one.
make_plaza_game "$user/square"
printf '[general]\ngame_name = "My square"\ninitial_zone = plaza\n' >"$user/square/game.ini"
start_player
grep -q 'exe="quon-player -game mossbrook"' "$user/selector/actions.xml" || fail "Mossbrook is no longer listed"
grep -q 'exe="quon-player -game square"' "$user/selector/actions.xml" || fail "the user's game is not listed"
close_player
restore_writable "$root/usr"
[ "$(snapshot)" = "$installed" ] || fail "the files under /usr changed (read-only by $way)"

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
