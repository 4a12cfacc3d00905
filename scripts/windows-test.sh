#!/usr/bin/env bash
# The Windows player's tests under Wine: builds the libraries for Windows
# (scripts/windows-deps.sh, cached), configures and builds the Windows test
# build (RelWithDebInfo, no sanitizers: mingw-w64 has none) in
# build-tests/windows (or $1), runs its unit tests with ctest, each under Wine
# (the toolchain's emulator), then makes the zip (scripts/windows.sh, in
# build-tests/windows-release) and runs the end-to-end test on it
# (tests/e2e/windows_test.sh). Wine runs with a prefix of its own in a scratch
# folder, never the user's ~/.wine. QUON_JOBS, when set, is the number of
# parallel compilations and tests (else one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-tests/windows}")
jobs=${QUON_JOBS:-$(nproc)}

scratch=$(mktemp -d -t quon-windows-test-XXXXXX)
export WINEPREFIX="$scratch/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT

# shellcheck source=scripts/windows-configure.sh
source "$root/scripts/windows-configure.sh"
windows_configure "$build" RelWithDebInfo
echo "=== Windows test build ==="
# The test programs run in the build folder's own Wine prefix (the toolchain's
# emulator), made here. One Wine server is kept running for it while the tests
# are listed (each test program is run once it is built) and run: each program
# then starts in a twentieth of a second instead of two or three.
# The server is started first: it refuses to start while another one (such as
# the one wineboot leaves behind for a few seconds) serves the prefix.
tests_prefix="$build/wineprefix"
mkdir -p "$tests_prefix"
WINEPREFIX="$tests_prefix" wineserver -k 2>/dev/null || true
WINEPREFIX="$tests_prefix" wineserver -w
WINEPREFIX="$tests_prefix" wineserver -p900
WINEPREFIX="$tests_prefix" wineboot -i >/dev/null 2>&1
# (Under set -e a failing command in the trap would become the script's status:
# a server already gone is no failure.)
trap 'WINEPREFIX="$tests_prefix" wineserver -k 2>/dev/null || true; wineserver -k 2>/dev/null || true; rm -rf "$scratch"' EXIT
cmake --build "$build" -j "$jobs" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log" >&2; exit 1; }

echo "=== unit tests under Wine ==="
status=0
# Now and then Wine fails to start a test program on a busy machine (it ends
# at once, having said nothing): a test that fails is run once more.
(cd "$build" && ctest --output-on-failure -j "$jobs" --repeat until-pass:2) || status=1
WINEPREFIX="$tests_prefix" wineserver -k 2>/dev/null || true

echo "=== the zip under Wine and Xvfb ==="
if QUON_JOBS=$jobs bash "$root/scripts/windows.sh" "$root/build-tests/windows-release" | tee "$scratch/zip.log"; then
  bash "$root/tests/e2e/windows_test.sh" "$(tail -n 1 "$scratch/zip.log")" || status=1
else
  status=1
fi
exit $status
