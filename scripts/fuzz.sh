#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) when needed, and runs one target, or every target
# in turn, for SECONDS each on a scratch copy of its seed corpus (with the seeds
# the build makes, if any) with its dictionary. Exits non-zero when any run
# finds a crash, a leak, a hang, undefined behaviour or a broken check; the
# finding and its log stay in the scratch folder.
#
#   bash scripts/fuzz.sh TARGET SECONDS     e.g. bash scripts/fuzz.sh fuzz_ini 60
#   bash scripts/fuzz.sh all SECONDS
#
# QUON_JOBS, when set, is the number of parallel compilations (else one a core).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-tests/fuzz"
jobs=${QUON_JOBS:-$(nproc)}

usage() {
  echo "usage: $0 TARGET|all SECONDS" >&2
  echo "targets: $(targets | tr '\n' ' ')" >&2
  exit 2
}

# The targets fuzz/CMakeLists.txt adds, one name a line.
targets() {
  sed -n 's/^quon_add_fuzzer(\([A-Za-z0-9_]*\).*/\1/p' "$root/fuzz/CMakeLists.txt"
}

# Configures the fuzz build once and brings its targets up to date.
build_targets() {
  if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
      -DQUON_FUZZ=ON -DQUON_TESTS=OFF -DQUON_BENCH=OFF
  fi
  cmake --build "$build" --target fuzz_targets -j "$jobs"
}

# Runs target $1 for $2 seconds; prints its summary line and returns non-zero on a finding.
run_target() {
  local name=$1 seconds=$2
  local binary="$build/fuzz/$name"
  local work
  work=$(mktemp -d "${TMPDIR:-/tmp}/quon-$name.XXXXXX")
  mkdir -p "$work/corpus"
  if [ -d "$root/fuzz/corpus/$name" ]; then cp -R "$root/fuzz/corpus/$name/." "$work/corpus/"; fi
  # Seeds made at build time (the font target's, from the player's font).
  if [ -d "$build/fuzz/corpus/$name" ]; then cp -R "$build/fuzz/corpus/$name/." "$work/corpus/"; fi
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3
              -artifact_prefix="$work/")
  if [ -f "$root/fuzz/dict/$name.dict" ]; then args+=(-dict="$root/fuzz/dict/$name.dict"); fi
  echo "=== $name: ${seconds}s ==="
  local status=0
  "$binary" "${args[@]}" "$work/corpus" >"$work/log" 2>&1 || status=$?
  local done_line
  done_line=$(grep -o 'Done [0-9]* runs in [0-9]* second' "$work/log" | tail -n 1 || true)
  if [ "$status" -eq 0 ] && [ -n "$done_line" ]; then
    summary+=("$(summary_line "$name" "$done_line")")
    rm -rf "$work"
    return 0
  fi
  report_finding "$name" "$binary" "$work"
  summary+=("$name: FAILED (finding and log in $work)")
  return 1
}

# Formats "NAME: N runs in S s (R per second)" from libFuzzer's closing line.
summary_line() {
  local name=$1 runs seconds
  runs=$(echo "$2" | awk '{print $2}')
  seconds=$(echo "$2" | awk '{print $5}')
  [ "$seconds" -gt 0 ] || seconds=1
  echo "$name: $runs runs in ${seconds}s ($((runs / seconds)) per second)"
}

# Shows the end of a failed run's log, then runs its finding once more with the
# target's own output open, so the check or sanitizer message is printed whole.
report_finding() {
  local name=$1 binary=$2 work=$3
  echo "--- $name found a problem; end of its log ($work/log):"
  tail -n 40 "$work/log"
  local finding
  finding=$(find "$work" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | head -n 1)
  if [ -n "$finding" ]; then
    echo "--- finding $finding, run again:"
    UBSAN_OPTIONS=print_stacktrace=1 "$binary" -timeout=10 "$finding" 2>&1 | tail -n 60 || true
  fi
}

[ $# -eq 2 ] || usage
case "$2" in '' | *[!0-9]*) usage ;; esac
[ "$2" -gt 0 ] || usage
if [ "$1" = all ]; then
  mapfile -t chosen < <(targets)
else
  targets | grep -qx "$1" || usage
  chosen=("$1")
fi

build_targets
summary=()
status=0
for name in "${chosen[@]}"; do
  run_target "$name" "$2" || status=1
done
echo "=== fuzzing summary ==="
printf '%s\n' "${summary[@]}"
exit $status
