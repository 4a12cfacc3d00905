#!/usr/bin/env bash
# Sets everything up, builds the optimised desktop player (in build/, as the
# play command does, or in the folder given as $1), makes the Debian package
# quon-player_VERSION_ARCH.deb there with cpack and checks it with lintian.
# Fails when lintian reports an error; its warnings are shown.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")

bash "$root/scripts/setup.sh" --package
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUON_TESTS=OFF -DQUON_BENCH=OFF
cmake --build "$build" -j "$(nproc)"
rm -f "$build"/quon-player_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/quon-player_*.deb)

echo "=== lintian $deb ==="
status=0
report=$(lintian --fail-on error "$deb") || status=$?
[ -n "$report" ] && echo "$report"
errors=$(grep -c '^E:' <<<"$report" || true)
warnings=$(grep -c '^W:' <<<"$report" || true)
echo "lintian: $errors errors, $warnings warnings"
[ "$status" -eq 0 ] || { echo "the package has lintian errors" >&2; exit 1; }
echo "made $deb"
echo "install it with: sudo apt install $deb"
