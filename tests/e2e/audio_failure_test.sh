#!/usr/bin/env bash
# Without a usable audio device the player logs "open audio failed!" and ends with status 1.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
prefix=$(install_player "$1")
trap 'rm -rf "$prefix"' EXIT
log=$(mktemp)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=no-such-driver "$prefix/$2" -debug >"$log" 2>&1
status=$?
[ "$status" -eq 1 ] || { cat "$log" >&2; fail "status $status, not 1"; }
grep -qx "open audio failed!" "$log" || { cat "$log" >&2; fail "no 'open audio failed!' line"; }
check_no_sanitizer_report "$log"
rm -f "$log"
echo "audio failure test passed"
