#!/usr/bin/env bash
# The command line as a user meets it: --help and --version answer and end
# without a window, an unknown option is named and the player still plays, a
# game folder that is not there ends with status 1 before any window opens, and
# menuforge's own --help and --version leave the selector alone; the demo and
# the selector pass -check without a finding.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
prefix=$(install_player "$build")
log=$(mktemp)
trap 'rm -rf "$prefix" "$log"; stop_xvfb' EXIT
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"
cd /

# Runs the installed player without a display; sets $status, $out and $err.
run_headless() {
  out=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy DISPLAY= timeout 20 "$prefix/$player" "$@" 2>"$log")
  status=$?
  err=$(cat "$log")
}

for word in --help -help -h; do
  run_headless "$word"
  [ "$status" -eq 0 ] || fail "$word: status $status"
  [[ "$out" == "usage: quon-player"* ]] || fail "$word: no usage line: $out"
  for option in -game -nocontinue -debug -scale -fullscreen -width -pwidth -abuffer -check -record -replay -fast \
                -screenshots --version; do
    grep -q -- "^  $option " <<<"$out" || fail "$word: $option not listed"
  done
done
for word in --version -version; do
  run_headless "$word"
  [ "$status" -eq 0 ] && [ "$out" = "quon-player $version" ] || fail "$word: status $status, printed '$out'"
done
[ ! -e "$prefix/selector/objects.xml" ] || fail "--help or --version ran menuforge"

run_headless -game nosuchgame
[ "$status" -eq 1 ] || fail "a missing game: status $status, not 1"
grep -q 'no game "nosuchgame" beside the player.*game.ini' <<<"$err" || fail "a missing game: '$err'"
[ ! -e "$prefix/selector/objects.xml" ] || fail "a missing game ran menuforge"

# -check from another directory: the folder as typed, its report, its status;
# nothing is written into the game.
cd "$prefix"
before=$(ls -laR --time-style=full-iso mossbrook)
run_headless -check mossbrook/
[ "$status" -eq 0 ] && [ "$out" = "mossbrook: 0 errors, 0 warnings" ] || fail "-check mossbrook: $status '$out'"
[ "$(ls -laR --time-style=full-iso mossbrook)" = "$before" ] || fail "-check wrote into the game"
sed -i 's/<teleport /<teleprot /' mossbrook/actions.xml
run_headless -check mossbrook
[ "$status" -eq 0 ] && grep -q '^mossbrook/actions.xml:[0-9]*: warning: unknown command <teleprot>' <<<"$out" \
  || fail "-check a misspelt command: $status '$out'"
rm mossbrook/zones/lighthouse.map
run_headless -check mossbrook
[ "$status" -eq 1 ] && grep -q '^mossbrook/zones/lighthouse.map: error: ' <<<"$out" \
  || fail "-check a missing map: status $status '$out'"
run_headless -check nosuchgame
[ "$status" -eq 2 ] || fail "-check a missing folder: status $status"
[ ! -e "$prefix/selector/objects.xml" ] || fail "-check ran menuforge"
cd /

for word in --help --version; do
  out=$("$prefix/menuforge" "$word")
  status=$?
  [ "$status" -eq 0 ] || fail "menuforge $word: status $status"
  [ ! -e "$prefix/selector/objects.xml" ] || fail "menuforge $word wrote the selector"
done
[ "$("$prefix/menuforge" --version)" = "menuforge $version" ] || fail "menuforge --version"
"$prefix/menuforge" --help | grep -q "^usage: menuforge" || fail "menuforge --help"

# An unknown option: one line naming it, and the player plays the selector.
start_xvfb
: >"$log"
start_player -fulscreen
grep -q 'unknown option "-fulscreen" ignored (see quon-player --help)' "$log" || fail "no line for -fulscreen"
[ -s "$prefix/selector/objects.xml" ] || fail "the selector was not written"
close_player
check_no_sanitizer_report "$log"

# The selector as the player's start wrote it passes its check too, measured
# with the font installed beside the player.
run_headless -check "$prefix/selector"
[ "$status" -eq 0 ] && [ "$out" = "$prefix/selector: 0 errors, 0 warnings" ] || fail "-check the selector: $status '$out'"
echo "command line test passed"
