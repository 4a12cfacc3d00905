# Shared steps of the robustness tests: a seeded random generator, limits that
# keep a runaway player from eating the machine, snapshots of folders, and the
# installed player run under its own virtual X server. Builds on the end-to-end
# helpers (install_player, stop_xvfb, wait_for_exit, fail).
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../e2e/lib.sh"

# --- A seeded generator --------------------------------------------------------
# A 31-bit linear congruential generator in shell arithmetic, so a seed gives the
# same numbers on every machine and bash version. Results go into REPLY (never
# call these inside $(...): a subshell's draws would be lost to the caller).

# Starts the generator from seed $1 (any integer).
rng_seed() {
  rng_state=$(( ($1) & 0x7fffffff ))
}

# Advances the generator by one step.
rng_step() {
  rng_state=$(( (rng_state * 1103515245 + 12345) & 0x7fffffff ))
}

# Sets REPLY to a number from 0 to $1 - 1 made of the high bits of two steps.
rng_below() {
  local high low
  rng_step
  high=$(( rng_state >> 16 ))
  rng_step
  low=$(( rng_state >> 16 ))
  REPLY=$(( ((high << 15) | low) % ($1) ))
}

# Sets REPLY to one of the arguments, chosen at random.
rng_pick() {
  rng_below $#
  local chosen=$(( REPLY + 1 ))
  REPLY=${!chosen}
}

# Sets REPLY to "S.mmm", a random time from $1 to $2 milliseconds, for sleep.
rng_seconds() {
  rng_below $(( $2 - $1 + 1 ))
  local ms=$(( $1 + REPLY ))
  REPLY=$(printf '%d.%03d' $(( ms / 1000 )) $(( ms % 1000 )))
}

# --- The player's environment --------------------------------------------------

# The player's environment. Sanitizers: besides the exit codes the test's
# environment chose, one allocation may not exceed 2 GiB and the whole process
# not 4 GiB, so a file that never ends (a link to /dev/zero) makes the sanitizer
# report and end the player instead of filling the machine's memory. SDL: the X
# server of start_own_xvfb only (no fallback to a text-mode driver when it cannot be
# reached), and the dummy sound driver, which opens without a sound card.
robust_player_env() {
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=2048:hard_rss_limit_mb=4096:allocator_may_return_null=0"
  export SDL_VIDEODRIVER=x11
  export SDL_AUDIODRIVER=dummy
}

# Tells whether the program $1 was built with AddressSanitizer.
has_address_sanitizer() {
  grep -q -a __asan_init "$1"
}

# Becomes the command given, with a 4 GiB memory limit for a build without
# AddressSanitizer (whose shadow memory needs a huge address space, and which has
# its own limit above). Only for a background job: it replaces the shell.
run_limited() {
  [ "${robust_limit_memory:-0}" = 1 ] && ulimit -v 4194304
  exec "$@"
}

# Chooses the memory limit for the player $1.
choose_memory_limit() {
  robust_limit_memory=1
  has_address_sanitizer "$1" && robust_limit_memory=0
  return 0
}

# Prints the exit status of process $1, which must have ended, as a word: the
# number, or "signal N" when a signal ended it.
describe_status() {
  if [ "$1" -gt 128 ] && [ "$1" -lt 160 ]; then
    echo "signal $(( $1 - 128 )) ($(kill -l $(( $1 - 128 )) 2>/dev/null))"
  else
    echo "$1"
  fi
}

# Names the exit statuses that the sanitizer settings of the tests give a
# report (each sanitizer may end with any of the three, since they share their
# common settings), or prints nothing for another status.
sanitizer_meaning() {
  case "$1" in
    86|87|88) echo "a sanitizer's exit status" ;;
  esac
}

# Prints the first sanitizer report line of log $1, if there is one.
sanitizer_line() {
  grep -m 1 -E 'ERROR: (Address|Leak)Sanitizer|runtime error:|AddressSanitizer:' "$1"
}

# --- Snapshots -----------------------------------------------------------------

# Writes to $1 one line per entry under the folders $3...: path and type; for a
# file also size, modification time and checksum; for a link its target. Folders
# carry no time (adding a file changes it). Paths matching the extended regular
# expression $2 are left out.
snapshot() {
  local out=$1 exclude=$2
  shift 2
  {
    find "$@" \( -type d -printf '%p\tdir\n' \) -o \( -type l -printf '%p\tlink\t%l\n' \) \
         -o \( -type f -printf '%p\tfile\t%s\t%T@\n' \) -o -printf '%p\tother\t%y\n'
    find "$@" -type f -print0 | xargs -0 -r md5sum | sed 's/^\\//' |
      awk '{ sum = $1; sub(/^[0-9a-f]+  /, ""); print $0 "\tmd5\t" sum }'
  } | grep -Ev -- "$exclude" | LC_ALL=C sort > "$out"
}

# --- The player under a virtual X server ----------------------------------------

# Starts a virtual X server with a 24-bit screen on a free display number picked
# at random from 1000 up, and exports DISPLAY; the server ends with stop_xvfb.
# Not the low numbers that "Xvfb -displayfd" hands out: other programs on a
# shared machine may see another lock file and socket folder than this one, and
# two servers on one number take each other's clients away. The number does not
# come from the seeded generator, so it leaves the test's draws alone.
start_own_xvfb() {
  local tries display i
  for ((tries = 0; tries < 20; tries++)); do
    display=$(( 1000 + (RANDOM * 7 + BASHPID) % 30000 ))
    [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ] && continue
    Xvfb ":$display" -screen 0 640x480x24 -nolisten tcp -noreset 2>>"${ROBUST_XVFB_LOG:-/dev/null}" &
    xvfb_pid=$!
    for ((i = 0; i < 100; i++)); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if DISPLAY=":$display" xdotool getmouselocation >/dev/null 2>&1; then
        export DISPLAY=":$display"
        return 0
      fi
      sleep 0.1
    done
    stop_xvfb
  done
  fail "no virtual X server could be started"
}

# Starts the installed player $prefix/$player with the arguments given, its output
# (debug log and sanitizer reports) into $log; sets $pid.
launch_player() {
  run_limited "$prefix/$player" -debug "$@" >>"$log" 2>&1 &
  pid=$!
}

# Waits up to $1 seconds for the player $pid to show its window (the only one on
# this X server) and focuses it; sets $window.
# Returns 1 when the player ended first, 2 when the time ran out.
await_window() {
  local i id
  window=""
  for ((i = 0; i < $1 * 10; i++)); do
    id=$(xdotool search --name '^Quon-Player$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      window=$id
      xdotool windowfocus "$window" 2>/dev/null
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 2
}

# Starts the player with the arguments given (see launch_player) and waits up to
# $window_wait seconds (default 90) for its window, as await_window; the result
# is await_window's. A player that could not reach the X server at all, which
# now and then happens on a busy machine, is started again (twice at most, with
# a fresh log): it ended before reading any game file.
start_player_window() {
  local attempt result
  for ((attempt = 1; ; attempt++)); do
    launch_player "$@"
    await_window "${window_wait:-90}"
    result=$?
    ((result == 1 && attempt < 3)) && grep -q "Couldn't open X11 display" "$log" || return "$result"
    wait "$pid" 2>/dev/null
    echo "(the player could not reach the X server $DISPLAY: started again)"
    : > "$log"
  done
}

# Holds key $1 for $2 seconds in the focused window.
press() {
  xdotool keydown "$1" 2>/dev/null
  sleep "$2"
  xdotool keyup "$1" 2>/dev/null
}

# Plays like a restless user for $1 seconds or until the player $pid ends: mostly
# Return (past the logo, title, text boxes and cutscenes), walking, the inventory
# and now and then the exit menu. The keys come from the seeded generator.
random_keys() {
  local end=$(( $(date +%s%N) + $1 * 1000000000 ))
  local key hold pause
  while [ "$(date +%s%N)" -lt "$end" ] && kill -0 "$pid" 2>/dev/null; do
    rng_below 100
    if ((REPLY < 40)); then key=Return
    elif ((REPLY < 54)); then key=Up
    elif ((REPLY < 68)); then key=Down
    elif ((REPLY < 80)); then key=Left
    elif ((REPLY < 92)); then key=Right
    elif ((REPLY < 97)); then key=Control_R
    else key=Escape
    fi
    case $key in
      Up|Down|Left|Right) rng_seconds 80 600 ;;
      *) rng_seconds 60 160 ;;
    esac
    hold=$REPLY
    rng_seconds 40 200
    pause=$REPLY
    press "$key" "$hold"
    sleep "$pause"
  done
}
