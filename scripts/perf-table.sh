#!/usr/bin/env bash
# Prints the performance table: for each measure, its benchmark's instructions
# per iteration (callgrind, counted only inside the measured function) and,
# where the measure is about time, the benchmark's time. Instructions of a
# benchmark whose row names no function of the player are counted over the
# whole benchmark function, its setup included.
#
#   scripts/perf-table.sh [BUILD]      (BUILD defaults to build-release)
#
# Configures BUILD as a Release build with the benchmarks when it is not one yet
# and builds the benchmark programs (a no-op when they are up to date). A row
# whose benchmark is not in any program of BUILD/bench says "not built".
# Needs valgrind: scripts/setup.sh --bench installs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac

command -v valgrind >/dev/null || { echo "perf-table: valgrind is missing: run scripts/setup.sh --bench" >&2; exit 2; }
command -v python3 >/dev/null || { echo "perf-table: python3 is missing" >&2; exit 2; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUON_BENCH=ON -DQUON_TESTS=OFF >/dev/null
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  echo "perf-table: note: $build is not a Release build" >&2
grep -q '^QUON_BENCH:BOOL=ON$' "$build/CMakeCache.txt" ||
  cmake -S "$root" -B "$build" -DQUON_BENCH=ON >/dev/null
# The programs of the bench folder and what they need (the whole build with a generator other than make).
if [ -f "$build/bench/Makefile" ]; then
  make -s -C "$build/bench" -j2 >/dev/null
else
  cmake --build "$build" -j2 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# Every benchmark program of the build and the benchmarks it holds ("program name" lines).
for program in "$build"/bench/*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  "$program" --benchmark_list_tests 2>/dev/null | sed "s|^|$program |" >>"$work/benchmarks" || true
done
touch "$work/benchmarks"

# The program holding benchmark $1 (matched whole), or nothing.
program_of() {
  awk -v name="$1" '$2 == name { print $1; exit }' "$work/benchmarks"
}

# Benchmarks whose names match the extended regular expression $1, one a line.
benchmarks_matching() {
  awk '{ print $2 }' "$work/benchmarks" | grep -E "$1" || true
}

# Runs benchmark $1 and prints "real_ns cpu_ns core_pct presents_per_s" of its result.
timed() {
  local program
  program=$(program_of "$1")
  "$program" --benchmark_filter="^$1(/iterations:[0-9]+)?\$" --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
b = [r for r in json.load(sys.stdin)["benchmarks"] if r.get("run_type", "iteration") == "iteration"][0]
s = scale[b.get("time_unit", "ns")]
print(b["real_time"] * s, b["cpu_time"] * s, b.get("core_pct", -1), b.get("presents_per_s", -1))'
}

# Prints the instructions per iteration of benchmark $1 counted inside the
# functions $2 (callgrind patterns separated by ";"): the benchmark is run under
# callgrind with collection switched on only inside them, for one iteration, or
# for $QUON_BENCH_ITERATIONS when the benchmark reads it (the frames: a hundred,
# so that the first frame, which makes the zone's cached layer, weighs as it
# does in play).
instructions() {
  local program out pattern toggles=()
  program=$(program_of "$1")
  out="$work/callgrind.$(echo "$1" | tr -c 'A-Za-z0-9' _)"
  IFS=';' read -r -a patterns <<<"$2"
  for pattern in "${patterns[@]}"; do toggles+=("--toggle-collect=$pattern"); done
  valgrind --tool=callgrind --callgrind-out-file="$out" "${toggles[@]}" \
    "$program" --benchmark_filter="^$1(/iterations:[0-9]+)?\$" --benchmark_min_time=0 \
    --benchmark_format=json --benchmark_out="$out.json" >/dev/null 2>"$out.log" || {
    echo "?"
    return
  }
  python3 - "$out" "$out.json" <<'EOF'
import json, sys
total = 0
for line in open(sys.argv[1]):
    if line.startswith("summary:") or line.startswith("totals:"):
        total = int(line.split()[1])
runs = [r for r in json.load(open(sys.argv[2]))["benchmarks"] if r.get("run_type", "iteration") == "iteration"]
iterations = max(1, runs[0]["iterations"]) if runs else 1
print(total // iterations)
EOF
}

# Formats a count of instructions as millions or thousands.
count() {
  python3 -c 'import sys
v = sys.argv[1]
if not v.lstrip("-").isdigit(): print(v)
else:
    n = int(v); print(f"{n / 1e6:.2f} M" if n >= 1e6 else f"{n / 1e3:.1f} k")' "$1"
}

# Formats nanoseconds as ms or µs.
duration() {
  python3 -c 'import sys
n = float(sys.argv[1]); print(f"{n / 1e6:.2f} ms" if n >= 1e6 else f"{n / 1e3:.1f} µs")' "$1"
}

row() { printf '| %s | %s | %s | %s |\n' "$1" "$2" "$3" "$4"; }

# A row of one benchmark: measure $1, benchmark $2, function $3 for the
# instructions ("" for none), which time to show ($4: real, cpu, both or none).
single_row() {
  local label=$1 name=$2 function=$3 which=$4 ir="" time="" real cpu _
  if [ -z "$(program_of "$name")" ]; then
    row "$label" "$name" "not built" ""
    return
  fi
  [ -n "$function" ] && ir=$(count "$(instructions "$name" "$function")")
  if [ "$which" != none ]; then
    read -r real cpu _ _ < <(timed "$name")
    case $which in
      real) time=$(duration "$real") ;;
      cpu) time="$(duration "$cpu") CPU" ;;
      *) time="$(duration "$real") ($(duration "$cpu") CPU)" ;;
    esac
  fi
  row "$label" "$name" "$ir" "$time"
}

# The frame rows over several benchmarks (the 16 horizontal alignments of a
# walk): the instructions' mean and the CPU times' range.
walking_row() {
  local names name irs="" times="" real cpu _
  names=$(benchmarks_matching '^BM_FrameVillageWalking/[0-9]+$')
  if [ -z "$names" ]; then
    row "$1" "BM_FrameVillageWalking/0..15" "not built" ""
    return
  fi
  for name in $names; do
    irs="$irs $(QUON_BENCH_ITERATIONS=100 instructions "$name" '*benchFrame*')"
    read -r real cpu _ _ < <(timed "$name")
    times="$times $cpu"
  done
  row "$1" "BM_FrameVillageWalking/0..15" \
    "$(count "$(python3 -c 'import sys; v=[int(x) for x in sys.argv[1:] if x.isdigit()]; print(sum(v)//len(v) if v else "?")' $irs)") mean" \
    "$(python3 -c 'import sys; v=sorted(float(x) for x in sys.argv[1:]); print(f"{v[0]/1e3:.1f}–{v[-1]/1e3:.1f} µs CPU")' $times)"
}

# The transitions' row: each transition run once on the real frame timer; the
# highest share of a core (and which transition took it) and the range of the
# presents per second (the pixel wipe keeps its own 17 ms a step).
transition_row() {
  local names name real cpu p r results=""
  names=$(benchmarks_matching '^BM_TransitionCpu/')
  if [ -z "$names" ]; then
    row "$1" "BM_TransitionCpu/*" "not built" ""
    return
  fi
  for name in $names; do
    read -r real cpu p r < <(timed "$name")
    results="$results ${name#BM_TransitionCpu/}=$p=$r"
  done
  row "$1" "BM_TransitionCpu/*" "" "$(python3 -c '
import sys
runs = [a.split("=") for a in sys.argv[1:]]
top = max(runs, key=lambda r: float(r[1]))
which = top[0].split("/")[0]
rates = [float(r[2]) for r in runs]
print(f"at most {float(top[1]):.1f} % of a core ({which}), {min(rates):.0f}–{max(rates):.0f} presents/s")
' $results)"
}

echo "| measure (build: $build) | benchmark | instructions per iteration | time |"
echo "|---|---|---|---|"
QUON_BENCH_ITERATIONS=100 single_row "frame, demo village, hero standing" BM_FrameVillageStanding '*benchFrame*' cpu
walking_row "frame, hero walking (every alignment)"
single_row "start to the logo's first frame + logo key to the first game frame" BM_StartToFirstFrame \
  '*BM_StartToFirstFrame*' real
single_row "same, counted in initPlayer, startSession and runFrame, the sounds decoded ahead" BM_StartSoundsDecodedAhead \
  'initPlayer*;startSession*;runFrame*' real
transition_row "CPU while a fade or transition runs"
single_row "one change in a 1,000 x 1,000 zone (what the game waits for)" BM_ChangeLargeZone 'executeCommand*' both
single_row "same, until its saved map is on disk (writer thread)" BM_ChangeLargeZoneOnDisk \
  'executeCommand*;formatMapText*;writeFileAtomic*' both
single_row "same, saved and loaded again (the former way)" BM_ChangeLargeZoneByReload \
  'saveZoneMap*;reloadCurrentZone*' both
single_row "a zone's sounds started again (the village: ambient and two loops), chunks kept" BM_ZoneSoundsEnteredAgain \
  '*enterVillageAgain*' real
single_row "same, decoded afresh at every entry (the former way)" BM_ZoneSoundsDecodedAfresh '*enterVillageAgain*' real
single_row "catalogue of 5,000 objects alternating two sheets" BM_CatalogueTwoSheets '*BM_CatalogueTwoSheets*' real
single_row "menuforge over 1,000 games" BM_MenuforgeThousandGames '*BM_MenuforgeThousandGames*' real
