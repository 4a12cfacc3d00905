#!/usr/bin/env bash
# Kill test: the player is killed with SIGKILL at random moments while the saver
# test game saves its maps and its saved game about three times a second, then
# started again on the same game to continue it. After every kill the save
# folder is read as the player reads it, the last commit of the saved game
# (through the rollback journal a commit cut short leaves): each saved map is
# one complete version (see saver_game.sh), the saved game beside it is
# complete, and the files agree with each other: both maps show the same count,
# the inventory holds that count's digit and the saved game's pending step is
# the next count, as the one action that changed them left them together. At
# most a few leftover files (names starting with ".", the lock file ".lock"
# aside: the journal and the temporary files of one commit) remain in the save
# folder, and the kill let go of the save folder's lock. Every continued run
# must read the save: a saved game restores the pending counter step (the first
# action performed is the one the saved game names, the initial action does not
# run), and the new-game mark in the maps, which only the initial action sets,
# survives only when the saved maps are read. Finally the game is continued once
# more and closed normally, which must write a complete saved game.
#
# Usage: kill_test.sh BUILD_DIR PLAYER_NAME [COUNT]
# Environment:
#   KILL_SEED      seed of the kill moments (default: a new one, printed)
#   KILL_COUNT     number of kills (default COUNT, else 30)
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/robust_lib.sh"
source "$here/saver_game.sh"
source "$here/saved_game_check.sh"

build=$1
player=$2
count=${KILL_COUNT:-${3:-30}}
seed=${KILL_SEED:-$(( $(date +%s%N) % 2147483647 ))}
# Leftover files allowed in the save folder: the temporary file of each of the
# three files the game saves, the journal and the journal's temporary file.
max_leftovers=5

robust_player_env
choose_memory_limit "$build/player/$player"
prefix=$(install_player "$build")
log=$(mktemp)
seen=$(mktemp -d)
trap 'rm -rf "$prefix" "$log" "$seen"; stop_xvfb' EXIT
start_own_xvfb
make_saver_game "$prefix/saver"
save="$prefix/saver/save"
echo "kill test: $count kills, seed $seed (KILL_SEED=$seed repeats the kill moments)"

# Fails the test with a message, showing the end of the player's log.
kill_fail() {
  echo "FAIL (kill $kill_number, KILL_SEED=$seed): $*" >&2
  kill -0 "$xvfb_pid" 2>/dev/null || echo "(the virtual X server $DISPLAY has ended)" >&2
  echo "last lines of the player's output:" >&2
  tail -n 20 "$log" | cut -c 1-200 | sed 's/^/  | /' >&2
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
  exit 1
}

# Prints a checksum of file $1, or "none" when it does not exist.
file_sum() {
  if [ -e "$1" ]; then md5sum < "$1" | cut -d ' ' -f 1; else echo none; fi
}

# Starts the player on the saver game (a new game when $1 is "new") and presses
# Return past the logo (and the title's "Continue") until the saved tally map
# differs from the last commit's: then the counter runs (a commit cut short,
# rolled back at the start, brings back the last commit's map, which is no
# new save). The saved game comes with the maps; it is awaited too.
start_and_await_saving() {
  local before deadline
  before=$(file_sum "$seen/tally.map")
  : > "$log"
  if [ "$1" = new ]; then
    start_player_window -game saver -nocontinue
  else
    start_player_window -game saver
  fi || kill_fail "the player showed no window (it ended or hung)"
  deadline=$(( $(date +%s) + 90 ))
  while [ "$(file_sum "$save/tally.map")" = "$before" ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; kill_fail "the player ended (status $(describe_status $?)) before saving"; }
    [ "$(date +%s)" -lt "$deadline" ] || kill_fail "the saved tally map did not change within 90 s"
    grep -q '^performing action: ' "$log" || press Return 0.1
    sleep 0.1
  done
  deadline=$(( $(date +%s) + 30 ))
  while [ ! -e "$save/save.ini" ]; do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; kill_fail "the player ended (status $(describe_status $?)) before saving"; }
    [ "$(date +%s)" -lt "$deadline" ] ||
      kill_fail "no saved game 30 s after the first saved map"
    sleep 0.05
  done
}

# Reads the save folder as the player will read it into $seen: the last commit.
read_committed_save() {
  local result
  rm -rf "${seen:?}"/*
  result=$(committed_save_view "$save" "$seen") || kill_fail "save folder: $result"
  if [ -e "$save/.journal" ]; then
    kills_mid_commit=$(( kills_mid_commit + 1 ))
    summary+=", a commit cut short"
  fi
}

# Checks that the files of the saved game in $seen agree: tally's count $1 and
# hall's $2 are the same, and the saved game of the same moment holds that
# count's units digit in the inventory (object 10 + digit) and the next count
# as its pending step; before the first count, no digit and step 100.
check_files_agree() {
  local tally=$1 hall=$2 item
  [ "$tally" = "$hall" ] || kill_fail "the saved maps disagree: tally shows count $tally, hall $hall"
  item=$(sed -n 's/^item0=//p' "$seen/save.ini")
  if [ -z "$item" ]; then
    [ "$tally" = 0 ] && [ "$saved_pending" = 100 ] ||
      kill_fail "the saved game holds no digit and step '$saved_pending' beside maps of count $tally"
  else
    [ "$item" = $(( 10 + tally % 10 )) ] ||
      kill_fail "the saved game carries object $item beside maps of count $tally (object $(( 10 + tally % 10 )))"
    [ "$saved_pending" = $(( 100 + (tally + 1) % 100 )) ] ||
      kill_fail "the saved game's pending step $saved_pending does not follow the maps' count $tally"
  fi
  summary+=", files agree"
}

# Checks the save folder after a kill (or an exit); sets $summary.
check_save_folder() {
  local result leftovers tally hall
  summary=""
  read_committed_save
  tally=$(check_saver_map "$seen/tally.map" "$saver_tally_width" "$saver_tally_height" "$saver_tally_triggers") ||
    kill_fail "saved tally map: $tally"
  summary="tally $tally$summary"
  [ -e "$seen/hall.map" ] || kill_fail "no saved hall map beside the saved tally map"
  hall=$(check_saver_map "$seen/hall.map" "$saver_hall_width" "$saver_hall_height" "$saver_hall_triggers") ||
    kill_fail "saved hall map: $hall"
  summary+=", hall $hall"
  if [ -e "$seen/save.ini" ]; then
    result=$(check_saved_game "$seen/save.ini") || kill_fail "saved game: $result"
    summary+=", saved game: $result"
  else
    kill_fail "no saved game beside the saved maps"
  fi
  # The save folder's lock file ".lock" stays; it is no leftover.
  leftovers=$(find "$save" -mindepth 1 -maxdepth 1 -name '.*' ! -name .lock | wc -l)
  ((leftovers <= max_leftovers)) ||
    kill_fail "$leftovers leftover files in the save folder: $(ls -A "$save" | tr '\n' ' ')"
  summary+=", $leftovers leftover(s)"
  ((leftovers > 0)) && kills_mid_write=$(( kills_mid_write + 1 ))
  check_saver_saved_game
  check_files_agree "$tally" "$hall"
}

# Checks how the run that just ended started: $1 is the saved game's pending
# list when the run started from a saved game, else "".
check_continuation() {
  local first
  first=$(sed -n 's/^performing action: \(-\{0,1\}[0-9]*\) .*/\1/p' "$log" | head -n 1)
  if [ -n "$1" ]; then
    grep -q '^initial action:' "$log" && kill_fail "the game continued from a saved game ran the initial action"
    [ "$first" = "$1" ] || kill_fail "the continued game performed action '$first' first, not the saved game's pending $1"
  else
    grep -q '^initial action: 1$' "$log" || kill_fail "a game without a saved game did not start with the initial action"
  fi
}

# Reads the saved game, which check_save_folder found complete, into
# $saved_zone, $saved_pending (the first delayed action's list) and $saved_wait
# (its time still to wait); all three are "" when there is no saved game.
read_saved_game() {
  local words=()
  saved_zone="" saved_pending="" saved_wait=""
  [ -e "$seen/save.ini" ] || return 0
  read -r -a words <<< "$(check_saved_game "$seen/save.ini")"
  saved_zone=${words[1]} saved_pending=${words[3]} saved_wait=${words[5]}
}

# Checks what the saver game's saved game says: the hero is in hall, and the
# counter's next step waits (that is what a continued game goes on with).
check_saver_saved_game() {
  read_saved_game
  [ -n "$saved_zone" ] || return 0
  [ "$saved_zone" = hall ] || kill_fail "the saved game is in zone '$saved_zone', not hall"
  [[ $saved_pending =~ ^1[0-9][0-9]$ ]] ||
    kill_fail "the saved game's first delayed action is '$saved_pending', not the counter's next step"
}

# Starts the next run: a new game for the first, else the game continued from
# the save folder; sets $pending to the step the continued game must perform
# first ("" when it starts as a new game).
start_next_run() {
  pending=""
  if [ "$kill_number" = 1 ]; then
    start_and_await_saving new
  elif [ "$saved_wait" = 0 ]; then
    # A step saved with no time left to wait is dropped when the game is
    # restored, so the counter could not go on: a new game then.
    echo "(the saved game was written just as the next step fell due: a new game follows)"
    start_and_await_saving new
  else
    pending=$saved_pending
    start_and_await_saving continue
  fi
}

# Checks a run that has ended: no sanitizer report, the save was continued from,
# and the save folder holds complete files (sets $summary).
check_ended_run() {
  local report
  pid=""
  report=$(sanitizer_line "$log")
  [ -z "$report" ] || kill_fail "sanitizer: $report"
  # A kill lets go of the save folder's lock: the next run is never taken for a second player.
  grep -q 'is being played by another player' "$log" && kill_fail "the run found the save folder still locked"
  check_continuation "$pending"
  check_save_folder
}

rng_seed "$seed"
kills_mid_write=0
kills_mid_commit=0
saved_wait=""
for ((kill_number = 1; kill_number <= count; kill_number++)); do
  start_next_run
  rng_below 1000
  delay_ms=$REPLY
  sleep "$(printf '%d.%03d' $(( delay_ms / 1000 )) $(( delay_ms % 1000 )))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  status=$?
  ((status == 137)) || kill_fail "the player ended with status $(describe_status "$status") before it was killed"
  check_ended_run
  echo "kill $kill_number after $delay_ms ms: $summary"
done

# Continued once more and closed as a user closes the window: the exit writes a
# complete saved game.
kill_number="final"
start_next_run
kill -TERM "$pid"
wait_for_exit "$pid" 20 2>/dev/null
status=$?
((status == 0)) || kill_fail "the closed player ended with status $(describe_status "$status"), not 0"
[ -e "$save/save.ini" ] || kill_fail "no saved game after closing the player"
check_ended_run
echo "closed: $summary"
echo "$kills_mid_write of $count kills left a leftover file behind (killed while saving)"
echo "$kills_mid_commit of $count kills cut a commit short after its journal (read back through the journal)"
echo "kill test passed"
