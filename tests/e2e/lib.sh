# Shared steps of the end-to-end tests: install the built programs into a scratch
# folder and look at the player's window under a virtual X server.

# A controls file of the user running the tests must not change the keys the
# tests press: point the player at a configuration folder that does not exist
# (a test that needs a controls file sets its own).
export XDG_CONFIG_HOME=/nonexistent/quon-e2e-config

# Starts a virtual X server with a 24-bit screen of geometry $1 (default
# 640x480, where the player's window is 320 x 240) on a display number it picks
# itself (no race between tests running at once) and exports DISPLAY; the
# server ends with the test. "-noreset": by default the server resets when its
# last client leaves and refuses connections meanwhile, so a player started
# right after another one ended (or replacing itself) could not open its window.
start_xvfb() {
  local numberfile i geometry=${1:-640x480}
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${geometry}x24" -nolisten tcp -noreset 3>"$numberfile" 2>/dev/null &
  xvfb_pid=$!
  for ((i = 0; i < 100; i++)); do
    [ -s "$numberfile" ] && break
    sleep 0.1
  done
  [ -s "$numberfile" ] || fail "Xvfb did not start"
  export DISPLAY=":$(tr -d '\n' < "$numberfile")"
  rm -f "$numberfile"
}

# Ends the virtual X server of start_xvfb.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  return 0
}

# Installs the build in $1 into a fresh folder and prints its path.
install_player() {
  local prefix
  prefix=$(mktemp -d /tmp/quon-e2e-XXXXXX)
  cmake --install "$1" --prefix "$prefix" >/dev/null
  echo "$prefix"
}

# Fails the test with a message; a player still running is ended first.
fail() {
  echo "FAIL: $*" >&2
  [ -n "${pid:-}" ] && kill -KILL "$pid" 2>/dev/null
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

# Turns ImageMagick's "txt:" listing of one pixel on stdin into "r,g,b".
colour_of_txt() {
  sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tail -n 1
}

# Prints the colour of pixel ($2, $3) of window $1 as "r,g,b".
pixel_at() {
  import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | colour_of_txt
}

# Prints the colour of pixel ($2, $3) of the picture file $1 as "r,g,b".
picture_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | colour_of_txt
}

# Waits up to $5 seconds for pixel ($2, $3) of window $1 to become $4 ("r,g,b").
wait_for_pixel() {
  local i
  for ((i = 0; i < $5 * 10; i++)); do
    [ "$(pixel_at "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.1
  done
  return 1
}

# Prints the size of window $1 as "WxH".
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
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

# Writes the small test game "plaza" into folder $1. Zone "plaza", 10 x 8 cells
# of grass (red), with an animated lamp (green, blue) at (5, 5), a wall (grey)
# at (4, 1), a chest (orange) at (0, 1) and a trigger at (1, 3) that teleports to
# zone "yard" (5 x 5, a wall row at y 3), arriving at (2, 2) facing down. The
# hero (yellow right, magenta down, cyan left, white up) starts at (1, 1) facing
# right. Using the chest shows a text box and a cutscene (green, wiped in from
# the right, held 3 s), turns the chest into grass and carries it;
# using the carried chest on the wall turns the wall into grass.
make_plaza_game() {
  local game=$1 row col line
  mkdir -p "$game/zones" "$game/images" "$game/save" "$game/cutscenes"
  printf '[general]\ninitial_zone = plaza\n' > "$game/game.ini"
  cat > "$game/objects.xml" <<'XML'
<?xml version="1.0"?>
<objects>
  <object id="1"><name>Grass</name><walkable/><image>grass.png</image></object>
  <object id="2"><name>Lamp</name><image>lamp.png</image></object>
  <object id="3"><name>Hero</name><image>hero.png</image></object>
  <object id="4"><name>Wall</name><image>wall.png</image><use user="6" action="3"/></object>
  <object id="6"><name>Chest</name><image>chest.png</image><use user="0" action="1"/></object>
</objects>
XML
  cat > "$game/actions.xml" <<'XML'
<?xml version="1.0"?>
<actions>
  <action id="1">
    <usetext><p>You open the chest and take it with you.</p></usetext>
    <cutscene image="inside.png" transition="wipeleft" duration="3"/>
    <change from="!this" to="1"/>
    <inventoryadd id="6"/>
  </action>
  <action id="2"><teleport zone="yard" x="2" y="2" dir="1"/></action>
  <action id="3"><inventorydel id="6"/><change from="!this" to="1"/></action>
</actions>
XML
  convert -size 320x240 xc:'#00c000' "PNG24:$game/cutscenes/inside.png"
  convert -size 16x16 xc:'#ff0000' "$game/images/grass.png"
  convert -size 16x16 xc:'#808080' "$game/images/wall.png"
  convert -size 16x16 xc:'#ff8000' "$game/images/chest.png"
  convert -size 16x16 xc:'#00ff00' -size 16x16 xc:'#0000ff' +append "$game/images/lamp.png"
  convert -size 16x16 xc:'#ffff00' -size 16x16 xc:'#ff00ff' -size 16x16 xc:'#00ffff' \
          -size 16x16 xc:'#ffffff' -append "$game/images/hero.png"
  printf '[general]\nwidth=10\nheight=8\nhero_x=1\nhero_y=1\nhero_dir=0\nhero_id=3\n' > "$game/zones/plaza.ini"
  for row in 0 1 2 3 4 5 6 7; do
    line=""
    for col in 0 1 2 3 4 5 6 7 8 9; do
      case "$row,$col" in
        5,5) line+="2," ;;
        1,4) line+="4," ;;
        1,0) line+="6," ;;
        *) line+="1," ;;
      esac
    done
    echo "$line"
  done > "$game/zones/plaza.map"
  echo "1,3,2" >> "$game/zones/plaza.map"
  printf '[general]\nwidth=5\nheight=5\nhero_x=1\nhero_y=1\n' > "$game/zones/yard.ini"
  printf '1,1,1,1,1,\n1,1,1,1,1,\n1,1,1,1,1,\n4,4,4,4,4,\n1,1,1,1,1,\n' > "$game/zones/yard.map"
}

# Prints the colour of pixel ($2, $3) of window $1 and fails with message $5
# unless it is $4.
expect_pixel() {
  local colour
  colour=$(pixel_at "$1" "$2" "$3")
  [ "$colour" = "$4" ] || fail "pixel $2,$3 is $colour, not $4 ($5)"
}

# Starts the installed player ($prefix/$player) with the options given, logging
# into $log; sets $pid and $window once it is shown, then passes the logo screen.
start_player() {
  SDL_AUDIODRIVER=dummy "$prefix/$player" -debug "$@" >>"$log" 2>&1 &
  pid=$!
  window=$(wait_for_window Quon-Player 60) || { cat "$log" >&2; fail "no window"; }
  xdotool windowfocus "$window"
  sleep 1.3
  hold Return 0.15
}

# Waits until the player process $pid has replaced itself by the command line
# $1 (its words joined by blanks), then for the new player's window; sets $window
# and focuses it. The X server may give the new window the old one's id.
await_replacement() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null)" = "$1 " ] && break
    sleep 0.1
  done
  [ "$(tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null)" = "$1 " ] || fail "the player did not become: $1"
  window=$(wait_for_window Quon-Player 60) || { cat "$log" >&2; fail "no window for: $1"; }
  xdotool windowfocus "$window"
}

# Prints the object id in cell ($2, $3) of the map file $1 of a zone $4 cells wide.
map_cell() {
  tr -s ', \t' '\n\n\n' < "$1" | grep -v '^$' | sed -n "$(($3 * $4 + $2 + 1))p"
}

# Closes the window as a user does and fails unless the player ends with status 1.
close_player() {
  kill -TERM "$pid"
  wait_for_exit "$pid" 10
  local status=$?
  [ "$status" -eq 1 ] || { cat "$log" >&2; fail "exit status $status, not 1"; }
}

# Holds key $1 for $2 seconds.
hold() {
  xdotool keydown "$1"
  sleep "$2"
  xdotool keyup "$1"
  sleep 0.3
}

# Prepares a test on the plaza game: installs the build $1 (the player being
# $2) into $prefix with the game, opens $log, starts the X server (screen
# geometry $3, default 640x480) and moves to another folder; everything is
# removed when the test ends.
setup_plaza_test() {
  build=$1
  player=$2
  prefix=$(install_player "$build")
  log=$(mktemp)
  trap 'rm -rf "$prefix" "$log"; stop_xvfb' EXIT
  start_xvfb "${3:-}"
  make_plaza_game "$prefix/plaza"
}

# Writes the executable $1 that runs the program $2 with its arguments while
# folder $3 cannot be written: in a mount namespace of its own with the folder
# bound read-only when the system allows it (the superuser, for whom file modes
# mean nothing, can), else with the write permissions taken from the folder and
# everything in it (given back by restore_writable). The program keeps its own
# path, so it decides its layout as it would installed; it keeps the launcher's
# process id. Prints "mount" or "modes", the way chosen.
make_read_only_launcher() {
  local launcher=$1 program=$2 folder=$3
  if unshare -m sh -c "mount --bind -o ro '$folder' '$folder'" 2>/dev/null; then
    printf '#!/bin/sh\nexec unshare -m sh -c '\''mount --bind -o ro "$0" "$0" && exec "$@"'\'' %q %q "$@"\n' \
      "$folder" "$program" >"$launcher"
    echo mount
  else
    chmod -R a-w "$folder"
    printf '#!/bin/sh\nexec %q "$@"\n' "$program" >"$launcher"
    echo modes
  fi
  chmod +x "$launcher"
}

# Gives folder $1 and everything in it back its owner's write permission.
restore_writable() {
  chmod -R u+w "$1" 2>/dev/null
  return 0
}
