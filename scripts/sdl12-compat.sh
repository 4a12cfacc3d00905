#!/usr/bin/env bash
# Prints the folder that holds sdl12-compat's libSDL-1.2.so.0 (SDL 1.2's
# interface on SDL2, Debian's libsdl1.2-compat), for LD_LIBRARY_PATH:
#
#   LD_LIBRARY_PATH=$(bash scripts/sdl12-compat.sh) quon-player
#
# The package is downloaded with apt-get and unpacked privately into
# ${XDG_CACHE_HOME:-~/.cache}/quon-player/sdl12-compat-VERSION, never installed
# over the system's SDL; a second run finds it there and downloads nothing. The
# folder is unpacked beside its final name and renamed into place, so a run cut
# short or one beside it never leaves half a library behind. The library needs
# SDL2 (libsdl2-2.0-0), which `scripts/setup.sh --tests` installs. Messages go
# to standard error; standard output has the folder alone.
set -euo pipefail

package=libsdl1.2-compat
version=$(apt-cache policy "$package" 2>/dev/null | sed -n 's/^ *Candidate: *//p')
if [ -z "$version" ] || [ "$version" = "(none)" ]; then
  echo "sdl12-compat: apt knows no $package (run apt-get update)" >&2
  exit 1
fi
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quon-player
target="$cache/sdl12-compat-$version"

# Prints the folder under $1 that holds libSDL-1.2.so.0 (usr/lib/ARCH/sdl12-compat).
library_folder() {
  local found
  found=$(find "$1/usr/lib" -name libSDL-1.2.so.0 -path '*/sdl12-compat/*' 2>/dev/null | head -n 1)
  [ -n "$found" ] && dirname "$found"
}

if ! library_folder "$target" >/dev/null; then
  mkdir -p "$cache"
  scratch=$(mktemp -d "$cache/.sdl12-compat-XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  # apt-get writes the file into the current folder; as root it may warn that
  # its sandbox user cannot reach a private folder and download as root instead.
  (cd "$scratch" && apt-get download -q "$package=$version" >&2)
  deb=$(find "$scratch" -maxdepth 1 -name "${package}_*.deb" | head -n 1)
  [ -n "$deb" ] || { echo "sdl12-compat: apt-get downloaded no $package" >&2; exit 1; }
  dpkg-deb -x "$deb" "$scratch/root"
  library_folder "$scratch/root" >/dev/null || { echo "sdl12-compat: $deb holds no libSDL-1.2.so.0" >&2; exit 1; }
  # Another run may have put the same version in place meanwhile: keep that one.
  mv -T "$scratch/root" "$target" 2>/dev/null || true
  library_folder "$target" >/dev/null || { echo "sdl12-compat: cannot make $target" >&2; exit 1; }
fi
library_folder "$target"
