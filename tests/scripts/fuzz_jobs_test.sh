#!/usr/bin/env bash
# scripts/fuzz.sh builds its targets with QUON_JOBS parallel compilations when
# it is set, and with one a core (nproc) when it is not. The script runs in a
# scratch copy of the tree with stand-ins for cmake, nproc and the fuzz target
# first on PATH, so nothing is built and nothing is fuzzed.
set -euo pipefail
source_root=$(cd "$(dirname "$0")/../.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quon-fuzz-jobs.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

tree="$scratch/tree"
mkdir -p "$tree/scripts" "$tree/fuzz" "$tree/build-tests/fuzz/fuzz" "$scratch/bin"
cp "$source_root/scripts/fuzz.sh" "$tree/scripts/"
echo 'quon_add_fuzzer(fuzz_stand_in)' >"$tree/fuzz/CMakeLists.txt"
touch "$tree/build-tests/fuzz/CMakeCache.txt"
# The stand-in target ends as libFuzzer does after a clean run.
cat >"$tree/build-tests/fuzz/fuzz/fuzz_stand_in" <<'STAND_IN'
#!/usr/bin/env bash
echo "Done 10 runs in 1 second(s)"
STAND_IN
# The stand-in cmake writes down how it was called.
cat >"$scratch/bin/cmake" <<STAND_IN
#!/usr/bin/env bash
echo "\$*" >>"$scratch/cmake-calls"
STAND_IN
printf '#!/usr/bin/env bash\necho 7\n' >"$scratch/bin/nproc"
chmod +x "$tree/build-tests/fuzz/fuzz/fuzz_stand_in" "$scratch/bin/cmake" "$scratch/bin/nproc"

# Runs the copied fuzz.sh with QUON_JOBS set to $1 ("" leaves it unset); prints the build's -j value.
jobs_used() {
  rm -f "$scratch/cmake-calls"
  if [ -n "$1" ]; then
    PATH="$scratch/bin:$PATH" QUON_JOBS=$1 bash "$tree/scripts/fuzz.sh" fuzz_stand_in 1 >"$scratch/log" 2>&1 ||
      fail "fuzz.sh failed: $(cat "$scratch/log")"
  else
    (unset QUON_JOBS; PATH="$scratch/bin:$PATH" bash "$tree/scripts/fuzz.sh" fuzz_stand_in 1 >"$scratch/log" 2>&1) ||
      fail "fuzz.sh failed: $(cat "$scratch/log")"
  fi
  sed -n 's/.*--target fuzz_targets -j \([^ ]*\).*/\1/p' "$scratch/cmake-calls"
}

for case in "3 3" "1 1" " 7"; do
  given=${case% *}
  expected=${case#* }
  used=$(jobs_used "$given")
  [ "$used" = "$expected" ] || fail "QUON_JOBS='$given': built with -j '$used', expected '$expected'"
done
echo "PASS"
