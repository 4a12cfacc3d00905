#!/usr/bin/env bash
# Whole games mutated: damaged copies of the demo game Mossbrook, installed beside
# the player, are each played for a few seconds with random keys and then closed
# with SIGTERM (the window's close). Each copy must end normally (status 0, or 1
# for a copy too damaged to start; no sanitizer report, no other signal),
# within 20 s of the SIGTERM, and must not change anything outside its own
# folder: the install folder (but for the
# selector files that menuforge writes at every start) and a scratch folder that
# the copies' links point into are compared before and after.
#
# Usage: mutate_test.sh BUILD_DIR PLAYER_NAME [COUNT]
# Environment:
#   MUTATE_SEED        seed of the whole run (default: a new one, printed)
#   MUTATE_COUNT       number of copies (default COUNT, else 30)
#   MUTATE_COPY_SEEDS  blank-separated seeds of single copies to replay instead
#   MUTATE_JOBS        copies played at once (default 2), each on its own install
#   MUTATE_PLAY_SECONDS  seconds of random keys per copy (default 3)
#   MUTATE_KEEP        folder that receives each failing copy and its log
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/robust_lib.sh"
source "$here/mutations.sh"

build=$1
player=$2
count=${MUTATE_COUNT:-${3:-30}}
jobs=${MUTATE_JOBS:-2}
play_seconds=${MUTATE_PLAY_SECONDS:-3}
seed=${MUTATE_SEED:-$(( $(date +%s%N) % 2147483647 ))}
robust_player_env
choose_memory_limit "$build/player/$player"

# The seeds of the copies: given, or drawn from the run's seed.
if [ -n "${MUTATE_COPY_SEEDS:-}" ]; then
  read -r -a copy_seeds <<< "$MUTATE_COPY_SEEDS"
  echo "mutation test: replaying copies ${copy_seeds[*]}"
else
  rng_seed "$seed"
  copy_seeds=()
  for ((i = 0; i < count; i++)); do
    rng_below 2147483647
    copy_seeds+=("$REPLY")
  done
  echo "mutation test: $count copies, seed $seed (MUTATE_SEED=$seed repeats the run)"
fi

results=$(mktemp -d -t quon-mutate-XXXXXX)
trap 'rm -rf "$results"' EXIT

# Writes a saved game into game $1 as a player who opened the chest leaves it:
# Pip by the chest with the key, a hint from Granny Mo still to come, the
# village with the chest open and the cottage as it was.
make_saved_game() {
  cat > "$1/save/save.ini" <<'INI'
[delayed_actions]
time0=1500
x0=-1
y0=-1
action0="3"
zone0=""
[general]
hero_dir=3
hero_id=95
herox=3
heroy=21
zone="village"
[inventory]
item0=78
INI
  awk -F, -v OFS=, 'NR == 21 { $4 = 52 } { print }' "$1/zones/village.map" > "$1/save/village.map"
  # The cottage's map as a change saves it (its own map is drawn in Tiled).
  cat > "$1/save/cottage.map" <<'MAP'
60,60,61,60,60,60,60,61,60,60,
60,40,6,38,73,22,6,72,6,60,
60,6,6,6,6,6,6,6,6,60,
60,6,6,7,7,7,6,70,71,60,
60,6,6,7,7,7,6,6,6,60,
60,6,6,7,7,7,6,6,59,60,
60,6,6,6,6,6,6,6,6,60,
60,60,60,60,8,60,60,60,60,60,
4,7,13
MAP
}

# Compares snapshots $1 (before) and $2 (after); prints the differences.
outside_changes() {
  diff "$1" "$2" | grep -E '^[<>]' | sed 's/^</  before:/; s/^>/  after: /'
}

# Plays the copy of seed $1 on this worker's install and writes its verdict: a
# line in $results/verdicts, and for a failure a report in $results/<worker>-fail-<seed>.
play_copy() {
  local copy_seed=$1 name game with_save mutation_count args=() status problems="" ended_early=0
  rng_seed "$copy_seed"
  name="m$copy_seed"
  game="$prefix/$name"
  cp -a "$pristine" "$game"
  rng_below 2
  with_save=$REPLY
  ((with_save)) && make_saved_game "$game"
  rng_below 3
  mutation_count=$(( REPLY + 1 ))
  mutations_done=""
  mutate_game "$game" "$mutation_count"

  # Everything but the copy and the selector files that menuforge rewrites
  # (and the icon it copies from this game the first time).
  local tab=$'\t'
  local exclude="^($prefix/$name|$prefix/selector/(objects\\.xml|actions\\.xml|zones/selector\\.(ini|map)|images/$name))(/|$tab|\$)"
  snapshot "$results/$worker_name-before-$copy_seed" "$exclude" "$prefix" "$outside"

  log="$results/$worker_name-log-$copy_seed"
  : > "$log"
  args=(-game "$name")
  ((with_save)) || args+=(-nocontinue)
  start_player_window "${args[@]}"
  case $? in
    0) random_keys "$play_seconds" ;;
    1) ended_early=1 ;;
    2) problems+="  no window within 90 s"$'\n' ;;
  esac
  if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait_for_exit "$pid" 20 2>/dev/null
    status=$?
    if ((status == 124)); then
      problems+="  hang: still running 20 s after SIGTERM (killed)"$'\n'
      wait "$pid" 2>/dev/null
    fi
  else
    wait "$pid" 2>/dev/null
    status=$?
  fi
  pid=""
  # The random keys may have confirmed the exit dialog just before the SIGTERM:
  # a player already past its shutdown ("sdl quit") has the default handler
  # back, and the signal only ends what was ending anyway.
  if ((status == 143)) && grep -q '^sdl quit$' "$log"; then
    status=0
  fi
  if ((status != 0 && status != 1 && status != 124)); then
    local meaning
    meaning=$(sanitizer_meaning "$status")
    problems+="  exit status $(describe_status "$status")${meaning:+: $meaning}"$'\n'
  fi
  local report
  report=$(sanitizer_line "$log")
  [ -n "$report" ] && problems+="  sanitizer: $report"$'\n'

  snapshot "$results/$worker_name-after-$copy_seed" "$exclude" "$prefix" "$outside"
  local changes
  changes=$(outside_changes "$results/$worker_name-before-$copy_seed" "$results/$worker_name-after-$copy_seed")
  [ -n "$changes" ] && problems+="  changed outside the game's folder:"$'\n'"$changes"$'\n'

  local mode="-nocontinue"
  ((with_save)) && mode="saved game"
  ((ended_early)) && mode+=", ended by itself before its window"
  if [ -z "$problems" ]; then
    echo "ok   copy $copy_seed ($mode): $(printf '%s' "$mutations_done" | sed 's/^  //' | cut -c1-70 | paste -sd ';')"
    echo "ok $copy_seed" >> "$results/verdicts"
    ((ended_early)) && tail -n 5 "$log" | sed 's/^/  | /'
  else
    {
      echo "FAIL copy $copy_seed ($mode; MUTATE_COPY_SEEDS=$copy_seed replays it)"
      echo " damage:"
      printf '%s' "$mutations_done"
      echo " found:"
      printf '%s' "$problems"
      echo " last lines of the player's output:"
      tail -n 15 "$log" | sed 's/^/  | /'
    } > "$results/$worker_name-fail-$copy_seed"
    cat "$results/$worker_name-fail-$copy_seed"
    echo "fail $copy_seed" >> "$results/verdicts"
    if [ -n "${MUTATE_KEEP:-}" ]; then
      mkdir -p "$MUTATE_KEEP"
      cp -a "$game" "$MUTATE_KEEP/$name"
      cp "$log" "$MUTATE_KEEP/$name.log"
    fi
  fi
  rm -rf "${game:?}" "$results/$worker_name-before-$copy_seed" "$results/$worker_name-after-$copy_seed"
  # The next copy starts from the same surroundings, whatever this one damaged.
  if [ -n "$changes" ]; then
    rm -rf "$prefix/mossbrook"
    cp -a "$pristine" "$prefix/mossbrook"
  fi
  reset_outside
}

# Lays out this worker's scratch folder outside the install, and the canary beside the install.
reset_outside() {
  find "${outside:?}" -mindepth 1 -delete
  rm -f "$prefix/canary.txt"
  mkdir -p "$outside/dir"
  echo "canary outside" > "$outside/canary.txt"
  echo "canary in a folder outside" > "$outside/dir/inside.txt"
  echo "canary beside the install" > "$prefix/canary.txt"
}

# Worker $1 of $jobs: its own install, X server and scratch folder, and a pristine
# copy of the demo game to copy from; plays every $jobs-th copy.
worker() {
  local index=$1 i
  worker_name="w$index"
  prefix=$(install_player "$build")
  outside=$(mktemp -d -t quon-outside-XXXXXX)
  trap 'rm -rf "$prefix" "$outside"; stop_xvfb' EXIT
  pristine="$results/pristine-$index"
  cp -a "$prefix/mossbrook" "$pristine"
  start_own_xvfb
  reset_outside
  # The first start copies the demo game's icon into the selector: done here once.
  (cd "$prefix" && ./menuforge)
  link_targets=(/dev/zero "$outside/canary.txt" "$prefix/canary.txt" "$outside/dir" "$outside/missing"
                "$prefix/mossbrook/zones/village.map" "$prefix/mossbrook/save")
  for ((i = index; i < ${#copy_seeds[@]}; i += jobs)); do
    play_copy "${copy_seeds[i]}"
  done
}

started=$(date +%s)
workers=()
for ((j = 0; j < jobs; j++)); do
  # The shell's own note on a player that a signal ended says nothing the
  # verdict does not: it is left out of the output.
  worker "$j" 2> >(grep -v -E '^.*: line [0-9]+: +[0-9]+ [A-Z].* run_limited ' >&2) &
  workers+=($!)
done
for w in "${workers[@]}"; do wait "$w"; done

passed=$(grep -c '^ok ' "$results/verdicts" 2>/dev/null)
failed=$(grep -c '^fail ' "$results/verdicts" 2>/dev/null)
echo "mutation test: $(( $(date +%s) - started )) s; ${passed:-0} copies ok, ${failed:-0} failed, of ${#copy_seeds[@]}"
if [ "${failed:-0}" -gt 0 ]; then
  echo "failing copies (MUTATE_COPY_SEEDS replays them):" $(sed -n 's/^fail //p' "$results/verdicts")
  exit 1
fi
[ "${passed:-0}" -eq "${#copy_seeds[@]}" ] || { echo "FAIL: some copies were not played"; exit 1; }
echo "mutation test passed"
