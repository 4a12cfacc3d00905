#!/usr/bin/env bash
# A game's execl starts nothing but the player: traced with strace, the only
# programs that ever run are the installed player and menuforge. A game that
# hands over to another game in the selector's form starts this player on it;
# a game that asks for another program, or for the player with more options
# (here "-record" over a file of the user's), is refused, the player ends as
# through its exit dialog (saved, status 0) and the user's file is untouched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup_plaza_test "$@"
trace=$(mktemp)
notes=$(mktemp)
marker="$prefix/touched-by-a-game"
trap 'rm -rf "$prefix" "$log" "$trace" "$notes"; stop_xvfb' EXIT
printf 'the user own notes\n' >"$notes"
cd /

# Makes game $1, a copy of plaza whose first action runs the command line $2.
make_execl_game() {
  cp -R "$prefix/plaza" "$prefix/$1"
  printf '[general]\ninitial_zone = plaza\ninitial_action = "9"\n' >"$prefix/$1/game.ini"
  sed -i "s|</actions>|  <action id=\"9\"><execl exe=\"$2\"/></action>\n</actions>|" "$prefix/$1/actions.xml"
}

# Runs the player under strace on game $1 with "-nocontinue", passes the logo and
# waits for the player (and any player it became) to end; sets $status.
run_traced() {
  : >"$trace"
  # LeakSanitizer cannot work under ptrace: the leak check is left to the other tests.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_AUDIODRIVER=dummy strace -f -qq -s 256 -e trace=execve,execveat -e signal=none -o "$trace" \
    "$prefix/$player" -debug -game "$1" -nocontinue >>"$log" 2>&1 &
  pid=$!
  await_window "no window for $1"
  pass_logo
  wait_for_exit "$pid" 120
  status=$?
}

# Fails unless every program started in the trace is the installed player or menuforge.
only_player_and_menuforge() {
  local started
  started=$(sed -n 's/^[0-9]* *execve[a-z]*("\([^"]*\)".*/\1/p' "$trace" | sort -u)
  [ -n "$started" ] || { cat "$trace" >&2; fail "nothing in the trace"; }
  while read -r program; do
    # The player starts menuforge from its own folder, the working directory.
    [ "$program" = "$prefix/$player" ] || [ "$program" = "$prefix/menuforge" ] || [ "$program" = ./menuforge ] ||
      { cat "$trace" >&2; fail "a game started $program"; }
  done <<<"$started"
}

make_execl_game handover "quon-player -game recorder -nocontinue"
make_execl_game recorder "quon-player -game plaza -record $notes"
make_execl_game toucher "/usr/bin/touch $marker"

run_traced handover
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "handover: status $status, not 0"; }
only_player_and_menuforge
grep -q "execve(\"$prefix/$player\", \\[\"$player\", \"-game\", \"recorder\", \"-nocontinue\"\\]" "$trace" ||
  { cat "$trace" >&2; fail "the selector's form did not start the player on the next game"; }
grep -q "the game recorder asked to start \"quon-player -game plaza -record $notes\": refused" "$log" ||
  { cat "$log" >&2; fail "no refusal line for -record"; }
[ "$(cat "$notes")" = "the user own notes" ] || fail "the user's file was changed"
[ -f "$prefix/recorder/save/save.ini" ] || fail "the refusing game was not saved"

run_traced toucher
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "toucher: status $status, not 0"; }
only_player_and_menuforge
[ ! -e "$marker" ] || fail "the game's program ran"
grep -q "the game toucher asked to start \"/usr/bin/touch $marker\": refused" "$log" ||
  { cat "$log" >&2; fail "no refusal line for touch"; }
grep -q "execl refused: /usr/bin/touch $marker" "$log" || fail "no debug line for the refusal"
check_no_sanitizer_report "$log"
echo "execl test passed"
