#!/usr/bin/env bash
# Measures the player's start on a real process: the demo game (Mossbrook, a
# new game) installed from BUILD into a scratch folder and started N times
# under a virtual X server (24-bit, as the end-to-end tests use), with the
# moments the player writes when QUON_START_TIMES is set. Prints, for each
# part, the median over the runs:
#
#   launch -> logo shown        from starting the process to the logo's first frame on screen
#   logo key -> next frame      from the key that passes the logo to the next frame on screen
#                               (in a new game of the demo, the first frame of its intro)
#   intro key -> game frame     from the key that passes the intro to the first frame of the village
#
# and the sum of the first two, then the median of the moments in between
# (the selector builder, SDL, audio, font, display, catalogues, first zone).
#
#   scripts/measure-start.sh [BUILD] [RUNS]     (BUILD defaults to build-release, RUNS to 11)
#
# BUILD must hold a built player and menuforge. Keys are pressed once the logo
# and the intro have faded in whole, as a user does. Needs Xvfb, xdotool and
# python3 (scripts/setup.sh installs them for the end-to-end tests).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}
runs=${2:-11}
case "$build" in /*) ;; *) build=$PWD/$build ;; esac
[ -x "$build/player/quon-player" ] || [ -x "$build/player/quon-player.gpe" ] ||
  { echo "measure-start: no built player in $build" >&2; exit 2; }
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "measure-start: $tool is missing: run scripts/setup.sh" >&2; exit 2; }
done

# shellcheck source=tests/e2e/lib.sh
source "$root/tests/e2e/lib.sh"
prefix=$(install_player "$build")
trap 'rm -rf "$prefix"; stop_xvfb' EXIT
start_xvfb
player=quon-player
[ -x "$prefix/$player" ] || player=quon-player.gpe
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$prefix" "$player" "$runs" <<'PY'
import os, statistics, subprocess, sys, threading, time

prefix, player, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
env = dict(os.environ, QUON_START_TIMES="1", SDL_AUDIODRIVER="dummy")

def press_return():
    """Gives the player's window the keyboard and presses Return."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Quon-Player$"],
                         capture_output=True, text=True).stdout.split()
    if ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", ids[0]], capture_output=True)
    subprocess.run(["xdotool", "key", "Return"], capture_output=True)

def one_run():
    """Starts the player once; returns its moments in seconds after the launch."""
    moments = {}
    launch = time.monotonic()
    proc = subprocess.Popen([os.path.join(prefix, player), "-game", "mossbrook", "-nocontinue"],
                            cwd="/", env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    timer = threading.Timer(60, proc.kill)
    timer.start()
    try:
        for line in proc.stderr:
            if not line.startswith("quon-player: start time "):
                continue
            name, _, stamp = line[len("quon-player: start time "):].rstrip("\n").rpartition(" ")
            moments.setdefault(name, float(stamp) - launch)
            if name == "logo shown":
                time.sleep(1.4)   # the logo fades in for a second
                press_return()
            elif name == "first frame after the logo":
                time.sleep(2.4)   # the intro's fade: the logo out, the picture in
                press_return()
            elif name == "game frame":
                break
    finally:
        timer.cancel()
        proc.kill()
        proc.wait()
    return moments

results = [one_run() for _ in range(runs)]
missing = [i for i, m in enumerate(results) if "game frame" not in m]
if missing:
    sys.exit(f"measure-start: runs {missing} did not reach the game frame")

def median_ms(f):
    return statistics.median(f(m) for m in results) * 1000

parts = [
    ("launch -> logo shown", lambda m: m["logo shown"]),
    ("logo key -> next frame", lambda m: m["first frame after the logo"] - m["logo key"]),
]
print(f"runs: {runs}")
for label, f in parts:
    print(f"{label:34s} {median_ms(f):8.1f} ms")
print(f"{'sum of the two (median of sums)':34s} {median_ms(lambda m: parts[0][1](m) + parts[1][1](m)):8.1f} ms")
print(f"{'intro key -> game frame':34s} {median_ms(lambda m: m['game frame'] - m['initial action done']):8.1f} ms")
print()
print("moments, median ms after the launch (after the logo key: after that key):")
order = ["main", "selector builder done", "sdl started", "game.ini read", "font open",
         "display open", "audio open", "logo shown"]
for name in order:
    print(f"  {name:32s} {median_ms(lambda m: m[name]):8.1f}")
after = ["fresh game or title", "object catalogue", "first zone", "action catalogue", "first frame after the logo"]
for name in after:
    print(f"  {name:32s} {median_ms(lambda m: m[name] - m['logo key']):8.1f}")
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
