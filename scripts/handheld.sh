#!/usr/bin/env bash
# Makes the handheld archive dist/quon-player-handheld-VERSION.tar.gz: the
# folder "quon-player" as it is copied onto the device's card, with
# quon-player.gpe and menuforge (static ARMv5TE programs, soft-float), the
# selector, the demo game and fonts/. Its last line of output names the archive.
#
# The libraries (SDL 1.2 with the framebuffer, OSS and joystick drivers,
# SDL_ttf, SDL_mixer with Tremor, SDL_gfx, libxml2, libpng, libjpeg-turbo,
# FreeType, libogg, zlib) are built from Debian 12's source packages, fetched
# with apt-get through a private list of the machine's archives as deb-src
# entries: the machine's own apt configuration and lists are left as they are.
# They are kept in ${XDG_CACHE_HOME:-~/.cache}/quon-player/handheld-libs-KEY,
# KEY naming the source packages' versions and the recipe: a second run only
# builds the project again. The build folder is build-handheld/ (or $1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-handheld}")
jobs=$(nproc)

bash "$root/scripts/setup.sh" --handheld
# shellcheck source=scripts/handheld-libs.sh
source "$root/scripts/handheld-libs.sh"

version=$(sed -n 's/^project(quon VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quon-player
mkdir -p "$cache/handheld-sources" "$cache/handheld-apt/lists/partial" "$cache/handheld-apt/cache/archives/partial"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The machine's archives as deb-src entries, in a folder of this run's own.
write_source_entries() {
  local parts=$1 file
  mkdir -p "$parts"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$parts/$(basename "$file" .list)-src.list"
  done
}
write_source_entries "$scratch/sources.list.d"
: >"$scratch/sources.list"
apt=(apt-get -q -o "Dir::Etc::sourcelist=$scratch/sources.list" -o "Dir::Etc::sourceparts=$scratch/sources.list.d"
     -o "Dir::State::Lists=$cache/handheld-apt/lists" -o "Dir::Cache=$cache/handheld-apt/cache" -o "APT::Sandbox::User=root")

echo "=== Debian's source packages ==="
if ! "${apt[@]}" update >"$scratch/update.log" 2>&1; then
  cat "$scratch/update.log" >&2
  ls "$cache/handheld-apt/lists/"*Sources* >/dev/null 2>&1 || { echo "cannot read Debian's source lists" >&2; exit 1; }
  echo "cannot update Debian's source lists: using those of an earlier run"
fi
"${apt[@]}" source --print-uris "${handheld_source_packages[@]}" >"$scratch/uris"
handheld_dscs=$(sed -nE "s/^'[^']*' ([^ ]+\.dsc) .*/\1/p" "$scratch/uris" | sort)
[ "$(wc -l <<<"$handheld_dscs")" -eq "${#handheld_source_packages[@]}" ] || {
  cat "$scratch/uris" >&2
  echo "not every source package was found" >&2
  exit 1
}
key=$( { echo "$handheld_dscs"; cat "$root/scripts/handheld-libs.sh" "$root/cmake/toolchain-armel.cmake" \
           "$root/cmake/arm-cross.cmake"; $handheld_host-gcc --version | head -n 1; } | sha256sum | cut -c1-16)
libs="$cache/handheld-libs-$key"

if [ -d "$libs" ]; then
  echo "libraries for the handheld: $libs (built before)"
else
  (cd "$cache/handheld-sources" && "${apt[@]}" source --download-only "${handheld_source_packages[@]}") \
    >"$scratch/download.log" 2>&1 || { cat "$scratch/download.log" >&2; exit 1; }
  echo "=== libraries for the handheld ==="
  start=$(date +%s)
  # Built beside their final place and renamed into it whole, so a folder by
  # that name always holds every library.
  part=$(mktemp -d "$cache/handheld-libs-$key.part.XXXXXX")
  build_handheld_libs "$cache/handheld-sources" "$part/prefix" "$part/work" "$jobs"
  rm -rf "$part/work"
  if ! mv -T "$part/prefix" "$libs" 2>/dev/null; then
    echo "libraries for the handheld: another run made them meanwhile"
  fi
  rm -rf "$part"
  echo "libraries for the handheld built in $(($(date +%s) - start)) s: $libs"
fi

echo "=== quon-player for the handheld ==="
# What an earlier configure found (the libraries' paths) holds only for the
# libraries it was configured with, which the build folder notes once its
# configure succeeded.
if [ "$(cat "$build/handheld-libs" 2>/dev/null)" != "$libs" ]; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/handheld-libs"
fi
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-armel.cmake" \
  -DQUON_TARGET_PREFIX="$libs" -DQUON_SYSROOT= -DQUON_HANDHELD=ON -DQUON_STATIC=ON \
  -DCMAKE_BUILD_TYPE=Release -DQUON_TESTS=OFF -DQUON_BENCH=OFF >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log" >&2; exit 1; }
echo "$libs" >"$build/handheld-libs"
cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; exit 1; }

stage="$build/archive"
rm -rf "$stage"
cmake --install "$build" --prefix "$stage/quon-player" --strip >/dev/null
for program in quon-player.gpe menuforge; do
  # A static program has no interpreter and needs no shared library.
  if $handheld_host-readelf -l "$stage/quon-player/$program" | grep -q INTERP ||
     $handheld_host-readelf -d "$stage/quon-player/$program" | grep -q NEEDED; then
    echo "$program is not a static program" >&2
    exit 1
  fi
done
mkdir -p "$root/dist"
archive="$root/dist/quon-player-handheld-$version.tar.gz"
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
tar -C "$stage" --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$stamp" -cf - quon-player |
  gzip -n -9 >"$archive.part"
mv "$archive.part" "$archive"
echo "$archive"
