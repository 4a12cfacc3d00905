#!/usr/bin/env bash
# Builds bench/qemu_icount.c, the instruction counter that qemu-user loads with
# -plugin, with the build machine's gcc and glib, and prints the path of the
# built plugin on its last line.
#
#   scripts/qemu-plugin.sh [OUTPUT_DIR]    (defaults to build-bench/qemu-plugin)
#
# Debian's qemu-user loads plugins but ships neither a plugin nor the plugin
# header: qemu-plugin.h is taken from Debian's qemu source package of the
# installed qemu-user's version, downloaded once with a private apt
# configuration (its own deb-src list, lists and cache under the cache folder;
# the machine's apt configuration is not touched) and kept in
# ${XDG_CACHE_HOME:-~/.cache}/quon/qemu-plugin-header/VERSION/.
# Needs qemu-user, gcc, libglib2.0-dev: scripts/setup.sh --bench installs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-bench/qemu-plugin}
case "$out" in /*) ;; *) out=$PWD/$out ;; esac

command -v qemu-arm >/dev/null || { echo "qemu-plugin: qemu-arm is missing: run scripts/setup.sh --bench" >&2; exit 2; }
pkg-config --exists glib-2.0 || { echo "qemu-plugin: glib's headers are missing: run scripts/setup.sh --bench" >&2; exit 2; }

version=$(dpkg-query -W -f='${source:Version}' qemu-user 2>/dev/null || true)
[ -n "$version" ] || { echo "qemu-plugin: qemu-user is not installed as a Debian package" >&2; exit 2; }
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quon/qemu-plugin-header
header_dir=$cache/$(echo "$version" | tr ':~' '__')
header=$header_dir/qemu/qemu-plugin.h

# Downloads qemu's source package of version $version and keeps only its plugin header.
fetch_header() {
  local apt=$cache/apt work
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$header_dir/qemu"
  cat >"$apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
  local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/no-parts"
              -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
              -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
  apt-get "${opts[@]}" -qq update >&2
  work=$(mktemp -d)
  # The installed version, or the newest qemu source of Debian 12 when that one
  # has left the archive (the plugin interface is the same within a release).
  (cd "$work" && { apt-get "${opts[@]}" -qq source --download-only "qemu=$version" >&2 ||
                   apt-get "${opts[@]}" -qq source --download-only qemu >&2; })
  local orig
  orig=$(ls "$work"/qemu_*.orig.tar.* | head -n 1)
  tar -xf "$orig" -C "$work" --wildcards '*/include/qemu/qemu-plugin.h'
  # The header as Debian builds it: none of Debian's patches changes it (checked).
  local debian src
  debian=$(ls "$work"/qemu_*.debian.tar.* | head -n 1)
  tar -xf "$debian" -C "$work"
  if grep -lq 'include/qemu/qemu-plugin.h' "$work"/debian/patches/* 2>/dev/null; then
    echo "qemu-plugin: note: a Debian patch changes qemu-plugin.h; the original header is used" >&2
  fi
  src=$(find "$work" -maxdepth 1 -type d -name 'qemu-*' | head -n 1)
  cp "$src/include/qemu/qemu-plugin.h" "$header.tmp"
  mv "$header.tmp" "$header"
  rm -rf "$work"
}

[ -f "$header" ] || fetch_header

mkdir -p "$out"
plugin=$out/libquon_icount.so
if [ ! -f "$plugin" ] || [ "$root/bench/qemu_icount.c" -nt "$plugin" ] || [ "$header" -nt "$plugin" ]; then
  # shellcheck disable=SC2046
  gcc -shared -fPIC -O2 -Wall -Wextra -Werror -std=gnu11 -I "$header_dir/qemu" \
    $(pkg-config --cflags glib-2.0) -o "$plugin.tmp" "$root/bench/qemu_icount.c" $(pkg-config --libs glib-2.0)
  mv "$plugin.tmp" "$plugin"
fi
echo "$plugin"
