#!/usr/bin/env bash
# Kills the sanitized desktop player COUNT times (default 1000) while it saves,
# as the kill test in CI does 30 times; after each kill the save folder must
# hold complete files and the game must continue from them. KILL_SEED repeats a
# run; QUON_BUILD names another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/robustness/big_run.sh"
prepare_big_run "$root"
exec bash "$root/tests/robustness/kill_test.sh" "$build" quon-player "${1:-1000}"
