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
# builds the project again. The build folder is build-handheld/ (or $1);
# QUON_JOBS, when set, is the number of parallel compilations (else one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-handheld}")
jobs=${QUON_JOBS:-$(nproc)}

bash "$root/scripts/setup.sh" --handheld
# shellcheck source=scripts/debian-sources.sh
source "$root/scripts/debian-sources.sh"
# shellcheck source=scripts/handheld-libs.sh
source "$root/scripts/handheld-libs.sh"

version=$(sed -n 's/^project(quon VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quon-player
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

debian_libs "$cache" handheld "the handheld" "$scratch" \
  "$(cat "$root/scripts/handheld-libs.sh" "$root/cmake/toolchain-armel.cmake" "$root/cmake/arm-cross.cmake"
     $handheld_host-gcc --version | head -n 1)" \
  build_handheld_libs "$jobs" "${handheld_source_packages[@]}"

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
