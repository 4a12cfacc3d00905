#!/usr/bin/env bash
# Installs what building and playing need on Debian 12; with "--tests", also
# what the tests need. Uses sudo when not run as root; installs only what is missing.
set -euo pipefail

packages=(build-essential cmake pkg-config
          libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev libsdl-mixer1.2-dev libsdl-gfx1.2-dev
          libxml2-dev libpng-dev fonts-dejavu-core)
if [ "${1:-}" = "--tests" ]; then
  packages+=(googletest libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick
             clang-14 libclang-rt-14-dev)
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
