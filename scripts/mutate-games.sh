#!/usr/bin/env bash
# Plays COUNT (default 1000) damaged copies of the demo game with the sanitized
# desktop player, as the mutation test in CI does with 30; each copy must end
# cleanly and change nothing outside its folder. MUTATE_SEED repeats a run,
# MUTATE_COPY_SEEDS replays single copies, MUTATE_KEEP=DIR keeps failing copies
# (see tests/robustness/mutate_test.sh). QUON_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/robustness/big_run.sh"
prepare_big_run "$root"
exec bash "$root/tests/robustness/mutate_test.sh" "$build" quon-player "${1:-1000}"
