#!/usr/bin/env bash
# Makes a root folder of Debian 12's development packages for a 32-bit ARM
# target, ARCH = armel (default) or armhf: the libraries and headers that the
# cross-build links against and that qemu-arm -L runs the tests with. The
# packages are only unpacked (mmdebstrap --variant=extract), so nothing runs
# under emulation. The folder is kept between runs outside the clone, named by
# the architecture and a hash of the package list, and made in a temporary
# folder that is renamed into place once complete, so an interrupted run
# leaves nothing half made. Prints the folder's path as its last line.
set -euo pipefail
arch=${1:-armel}
case "$arch" in
  armel|armhf) ;;
  *) echo "usage: $0 [armel|armhf]" >&2; exit 2 ;;
esac

# What the build and the tests need for the target; their dependencies
# (the C and C++ libraries among them) come along.
packages=(libc6-dev libstdc++-12-dev libubsan1
          libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libfreetype-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
          libxml2-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev libogg-dev libgtest-dev libespeak-ng-dev)
suite=bookworm

# The Debian archive that this machine's apt reads, as one-line entries for the
# suite and its updates and security suites (deb822 and one-line sources both).
debian_sources() {
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  files+=(/etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
  for f in "${files[@]}"; do
    [ -f "$f" ] || continue
    case "$f" in
      *.sources)
        awk -v RS= '
          { types = uris = suites = ""
            n = split($0, lines, "\n")
            for (i = 1; i <= n; i++) {
              if (lines[i] ~ /^Types:/) types = lines[i]
              if (lines[i] ~ /^URIs:/) { uris = lines[i]; sub(/^URIs:[ \t]*/, "", uris) }
              if (lines[i] ~ /^Suites:/) { suites = lines[i]; sub(/^Suites:[ \t]*/, "", suites) }
              if (lines[i] ~ /^Enabled:[ \t]*no/) types = ""
            }
            if (types !~ /(^|[ \t])deb([ \t]|$)/) next
            nu = split(uris, u, /[ \t]+/); ns = split(suites, s, /[ \t]+/)
            for (i = 1; i <= nu; i++) for (j = 1; j <= ns; j++) print u[i], s[j] }' "$f" ;;
      *)
        sed -n 's/^[ \t]*deb[ \t]\+\(\[[^]]*\][ \t]\+\)\?\([^ \t]\+\)[ \t]\+\([^ \t]\+\).*/\2 \3/p' "$f" ;;
    esac
  done | awk -v suite="$suite" '$2 ~ "^" suite "(-updates|-security|/updates)?$" && !seen[$0]++ {
           print "deb", $1, $2, "main" }'
}
sources=$(debian_sources)
if [ -z "$sources" ]; then
  # A machine whose apt reads no Debian 12 archive: Debian's own.
  sources="deb http://deb.debian.org/debian $suite main
deb http://deb.debian.org/debian $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main"
fi

# The hash names what the folder holds: the architecture, the packages and
# the way this script lays them out.
layout_version=2
hash=$(printf '%s\n' "$arch" "$layout_version" "${packages[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quon-player
sysroot=$cache/sysroot-$arch-$hash
# Folders of other package lists (other branches) are kept while in use: the
# one used now is marked, those unused for a week are removed (and what an
# interrupted run left).
find "$cache" -mindepth 1 -maxdepth 1 \( -name "sysroot-$arch-*" ! -path "$sysroot" -mtime +7 -o -name ".sysroot-$arch.*" -mtime +1 \) \
  -exec rm -rf {} + 2>/dev/null || true
if [ -d "$sysroot" ]; then
  touch "$sysroot"
  echo "$sysroot"
  exit 0
fi

mkdir -p "$cache"
work=$(mktemp -d "$cache/.sysroot-$arch.XXXXXX")
trap 'rm -rf "$work"' EXIT
sources_file="$work/sources.list"
printf '%s\n' "$sources" >"$sources_file"
echo "making the $arch sysroot from:" >&2
sed 's/^/  /' "$sources_file" >&2
include=$(IFS=,; echo "${packages[*]}")
# "chrootless": unpacked as the user running this, root or not, with nothing
# run inside the folder.
mmdebstrap --quiet --mode=chrootless --variant=extract --architectures="$arch" --include="$include" \
  "$suite" "$work/root" "$sources_file" >&2

root="$work/root"
# The running system's devices, processes and temporary files are the
# machine's own: qemu -L looks a path up in the folder first, so a dev/ or an
# empty tmp/ there would stand in for them.
rm -rf "$root/dev"
for d in tmp var/tmp run proc sys home root; do
  if [ -d "$root/$d" ]; then rmdir --ignore-fail-on-non-empty "$root/$d"; fi
done
# Links that name an absolute path would lead out of the folder (to the build
# machine's own libraries): point them inside, relative to where they are.
while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -ms --relative-to="$(dirname "$link")" "$root$target")" "$link"
done < <(find "$root" -type l -lname '/*' -print0)
# What apt and dpkg left behind is not needed to build or run.
rm -rf "$root/var/cache/apt" "$root/var/lib/apt/lists"

mv -T "$root" "$sysroot" 2>/dev/null || [ -d "$sysroot" ]
echo "$sysroot"
