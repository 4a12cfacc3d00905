#!/usr/bin/env bash
# Installs what building and playing need on Debian 12 (eSpeak NG, which
# speaks the game's texts, among them); with "--package", also
# what making and checking the Debian package needs; with "--tests", what the
# tests need, the package's tools included; with "--bench", what the
# benchmarks and scripts/perf-table.sh need (Google Benchmark, valgrind's
# callgrind, python3) and what scripts/handheld-budget.sh needs (qemu-user,
# glib's headers for the instruction counter plugin, the armel binutils);
# with "--handheld", what making the handheld archive
# needs (scripts/handheld.sh: the ARM cross compiler, qemu-user, the tools that
# unpack and build Debian's source packages; --tests takes them too, the tests
# run the archive under qemu); with "--windows", what building for Windows
# needs (scripts/windows-deps.sh: Debian's mingw-w64 cross compilers, whose
# POSIX-threads x86_64-w64-mingw32-g++-posix cmake/toolchain-mingw64.cmake
# names, the tools that unpack and build Debian's source packages, nasm for
# libjpeg-turbo's SIMD code; Wine, which runs the tests; zip; --tests takes them
# too, with unzip for the Windows end-to-end test). Uses sudo when
# not run as root; installs only what is missing. The tests also run the
# end-to-end tests on sdl12-compat (scripts/sdl12-compat.sh unpacks it
# privately): it needs SDL2 and, under the virtual X server, Mesa's software
# OpenGL driver. The ARM tests
# (scripts/arm-test.sh) take Debian's cross compilers for armel and armhf,
# qemu-user, and mmdebstrap to unpack the target's packages. With "--tiled",
# the Tiled map editor, which scripts/make-tiled-test-maps.py and
# scripts/make-mossbrook-maps.py run to save the Tiled maps kept in the tree
# (the tests read those files and need no Tiled).
set -euo pipefail

packages=(build-essential cmake pkg-config
          libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libfreetype-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
          libxml2-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev fonts-dejavu-core libespeak-ng-dev)
# cpack's DEB generator finds the libraries' packages with dpkg-shlibdeps
# (dpkg-dev) and the programs with file; lintian checks the package and
# appstreamcli (appstream) its metainfo file.
packaging=(dpkg-dev file lintian appstream)
handheld=(gcc-arm-linux-gnueabi g++-arm-linux-gnueabi qemu-user dpkg-dev patch xz-utils bzip2
          autoconf automake libtool)
windows=(mingw-w64 wine wine64 zip dpkg-dev patch xz-utils bzip2 autoconf automake libtool nasm)
if [ "${1:-}" = "--tests" ]; then
  packages+=(googletest libgtest-dev libogg-dev libbenchmark-dev xvfb xauth xdotool imagemagick strace
             clang-14 libclang-rt-14-dev fonttools libsdl2-2.0-0 libgl1 libglx-mesa0 libgl1-mesa-dri
             "${packaging[@]}" "${handheld[@]}" "${windows[@]}" unzip
             g++-arm-linux-gnueabihf mmdebstrap)
elif [ "${1:-}" = "--handheld" ]; then
  packages+=("${handheld[@]}")
elif [ "${1:-}" = "--windows" ]; then
  packages+=("${windows[@]}")
elif [ "${1:-}" = "--tiled" ]; then
  packages+=(tiled)
elif [ "${1:-}" = "--package" ]; then
  packages+=("${packaging[@]}")
elif [ "${1:-}" = "--bench" ]; then
  packages+=(libbenchmark-dev valgrind python3 qemu-user libglib2.0-dev binutils-arm-linux-gnueabi
             xz-utils)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
