#!/usr/bin/env bash
# Sets everything up, builds the player, installs it into a folder
# ($QUON_HOME, by default ~/quon-player) and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
prefix=${QUON_HOME:-$HOME/quon-player}

bash "$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DQUON_TESTS=OFF -DQUON_BENCH=OFF
cmake --build "$root/build" -j "$(nproc)"
cmake --install "$root/build" --prefix "$prefix"
exec "$prefix/quon-player" "$@"
