#!/usr/bin/env bash
# Makes the Windows player's archive dist/quon-player-windows-VERSION.zip: the
# folder "quon-player" as it is unpacked anywhere on a Windows machine, with
# quon-player.exe (its icon inside), menuforge.exe, the DLLs they load, fonts/,
# the selector, the demo game and README.txt (the README with Windows line
# ends). The player finds its folder from its own path: unpacked, it is
# portable (saves, screenshots and the selector beside it). Its last line of
# output names the archive.
#
# The libraries are those of scripts/windows-deps.sh (built once, then cached);
# the DLLs packed are found from the programs' imports, walked through the DLLs
# of the libraries' folder; the system's own DLLs stay out. The build folder is
# build-windows/ (or $1); QUON_JOBS, when set, is the number of parallel
# compilations (else one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-windows}")
jobs=${QUON_JOBS:-$(nproc)}
host=x86_64-w64-mingw32

version=$(sed -n 's/^project(quon VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# shellcheck source=scripts/windows-configure.sh
source "$root/scripts/windows-configure.sh"
windows_configure "$build" Release -DQUON_TESTS=OFF
echo "=== quon-player for Windows ==="
cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; exit 1; }

stage="$build/archive"
folder="$stage/quon-player"
rm -rf "$stage"
cmake --install "$build" --prefix "$folder" --strip >/dev/null

# The DLLs a program or DLL $1 imports, one name a line.
imported_dlls() {
  $host-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: \(.*\)$/\1/p' | tr -d '\r'
}

# Copies into the folder every DLL of the libraries' folder that the file $1
# imports, and those these import in turn. A DLL that is neither there nor the
# system's own (the compiler's runtime DLLs: the programs link it in) fails.
copy_imports() {
  local dll found
  while read -r dll; do
    found=$(find "$libs/bin" -maxdepth 1 -iname "$dll" -print -quit)
    if [ -n "$found" ]; then
      if [ ! -e "$folder/$(basename "$found")" ]; then
        cp "$found" "$folder/"
        $host-strip --strip-unneeded "$folder/$(basename "$found")"
        copy_imports "$found"
      fi
    elif [ -n "$(find /usr/lib/gcc/$host /usr/$host -iname "$dll" -print -quit 2>/dev/null)" ]; then
      echo "$1 needs $dll, a DLL of the compiler: it must be linked in" >&2
      exit 1
    fi
  done < <(imported_dlls "$1")
}
for program in quon-player.exe menuforge.exe; do
  copy_imports "$folder/$program"
done
# The player's icon is its first icon resource.
$host-objdump -h "$folder/quon-player.exe" | grep -q '\.rsrc' || { echo "quon-player.exe has no resources" >&2; exit 1; }

# The README for Notepad and its kin: CRLF line ends.
sed 's/\r$//; s/$/\r/' "$root/README.md" >"$folder/README.txt"

# The same files give the same archive: fixed dates, sorted names, no extra
# attributes of the build machine.
stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)
find "$folder" -exec touch -h -d "@$stamp" {} +
mkdir -p "$root/dist"
archive="$root/dist/quon-player-windows-$version.zip"
rm -f "$archive.part"
(cd "$stage" && find quon-player | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$archive.part")
mv "$archive.part" "$archive"
echo "$archive"
