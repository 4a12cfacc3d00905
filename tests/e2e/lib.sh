# Shared steps of the end-to-end tests: install the built programs into a scratch
# folder and look at the player's window under a virtual X server.

# Installs the build in $1 into a fresh folder and prints its path.
install_player() {
  local prefix
  prefix=$(mktemp -d /tmp/quon-e2e-XXXXXX)
  cmake --install "$1" --prefix "$prefix" >/dev/null
  echo "$prefix"
}

# Fails the test with a message.
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Fails when a sanitizer wrote a report into the file $1.
check_no_sanitizer_report() {
  if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$1"; then
    cat "$1" >&2
    fail "sanitizer report"
  fi
}

# Waits up to $2 seconds for the window named $1; prints its id.
wait_for_window() {
  local i id
  for ((i = 0; i < $2 * 10; i++)); do
    id=$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Prints the colour of pixel ($2, $3) of window $1 as "r,g,b".
pixel_at() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tail -n 1
}

# Waits up to $2 seconds for process $1 to end; prints its exit status.
wait_for_exit() {
  local i
  for ((i = 0; i < $2 * 10; i++)); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      return $?
    fi
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null
  return 124
}
