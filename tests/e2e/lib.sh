# Shared steps of the end-to-end tests: install the built programs into a scratch
# folder and look at the player's window under a virtual X server.

# A controls file of the user running the tests must not change the keys the
# tests press: point the player at a configuration folder that does not exist
# (a test that needs a controls file sets its own).
export XDG_CONFIG_HOME=/nonexistent/quon-e2e-config
# The virtual X server belongs to no desktop session: without a session bus
# address, the D-Bus library that SDL2 (under sdl12-compat) uses would try to
# start dbus-launch. An address that leads nowhere keeps it from doing so, as
# a desktop's own bus would.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quon-e2e-bus

# With QUON_E2E_SDL_LIBRARY naming a folder that holds another libSDL-1.2.so.0
# (sdl12-compat, as scripts/sdl12-compat.sh prints it), the installed programs
# load SDL 1.2 from there. SDL2 presents through OpenGL, here Mesa's software
# driver, whose libraries SDL2 unloads before the process ends: the leak check
# can only name the allocations those libraries leave behind (and match them
# with the suppressions) from whole stacks taken while they are loaded
# (fast_unwind_on_malloc=0). That unwinder and the driver's default rasterizer
# (llvmpipe, whose code compiled at run time registers its unwind tables under
# the lock the unwinder takes) deadlock; Mesa's other software rasterizer,
# softpipe, compiles nothing. The driver's shader cache stays off: it would
# be written under the home folder of the user running the tests.
if [ -n "${QUON_E2E_SDL_LIBRARY:-}" ]; then
  export LD_LIBRARY_PATH="$QUON_E2E_SDL_LIBRARY${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
  export GALLIUM_DRIVER=softpipe MESA_SHADER_CACHE_DISABLE=true
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
fi

# Runs the command given every 0.1 s until it succeeds; returns 1 once $1
# seconds have passed without. A deadline rather than a number of tries: on a
# busy machine each try may itself take a while.
wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

# Starts a virtual X server with a screen of geometry $1 (default 640x480,
# where the player's window is 320 x 240) and depth $2 (default 24 bits) on a
# display number it picks itself (no race between tests running at once),
# exports DISPLAY and waits
# until the server takes connections; the server ends with the test. "-noreset":
# by default the server resets when its last client leaves and refuses
# connections meanwhile, so a player started right after another one ended (or
# replacing itself) could not open its window. "-br": the screen is black until
# the player draws. "-ardelay": a key held down by a test is not repeated (a
# dialog would take each repetition as another press).
start_xvfb() {
  local numberfile geometry=${1:-640x480} depth=${2:-24}
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${geometry}x${depth}" -nolisten tcp -noreset -br -ardelay 60000 3>"$numberfile" 2>/dev/null &
  xvfb_pid=$!
  wait_until 60 test -s "$numberfile" || { rm -f "$numberfile"; fail "Xvfb did not start"; }
  export DISPLAY=":$(tr -d '\n' < "$numberfile")"
  rm -f "$numberfile"
  wait_until 60 eval 'xdotool getdisplaygeometry >/dev/null 2>&1' || fail "Xvfb on $DISPLAY takes no connections"
}

# Ends the virtual X server of start_xvfb.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  return 0
}

# Installs the build in $1 into a fresh folder and prints its path.
install_player() {
  local prefix
  prefix=$(mktemp -d -t quon-e2e-XXXXXX)
  cmake --install "$1" --prefix "$prefix" >/dev/null || { rm -rf "$prefix"; return 1; }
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

# Prints the id of the shown window named $1; fails without one.
shown_window() {
  local id
  id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
  [ -n "$id" ] && echo "$id"
}

# Waits up to $2 seconds for a shown window named $1; prints its id.
wait_for_window() {
  wait_until "$2" shown_window "$1"
}

# Gives window $1 the keyboard and tells whether it has it.
focus_window() {
  xdotool windowfocus "$1" 2>/dev/null
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

# Turns ImageMagick's "txt:" listing of one pixel on stdin into "r,g,b".
colour_of_txt() {
  sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | tail -n 1
}

# Writes to stdout, as ImageMagick's MIFF, the part $2 ("WxH+X+Y") of what
# window $1 shows; when $1 names a picture file (a replay's screenshot), of
# that picture. The helpers below that look at a window take either.
grab() {
  if [ -f "$1" ]; then
    convert "$1" -crop "$2" +repage -depth 8 miff:- 2>/dev/null
  else
    import -window "$1" -crop "$2" +repage -depth 8 miff:- 2>/dev/null
  fi
}

# Prints the colour of pixel ($2, $3) of window $1 as "r,g,b".
pixel_at() {
  if [ -f "$1" ]; then
    picture_pixel "$1" "$2" "$3"
  else
    import -window "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | colour_of_txt
  fi
}

# Prints the colour of pixel ($2, $3) of the picture file $1 as "r,g,b".
picture_pixel() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | colour_of_txt
}

# Tells whether pixel ($2, $3) of window $1 has the colour $4 ("r,g,b"), or one
# of the colours $4 lists separated by blanks.
pixel_is() {
  local colour
  colour=$(pixel_at "$1" "$2" "$3")
  [ -n "$colour" ] && [[ " $4 " == *" $colour "* ]]
}

# Tells whether pixel ($2, $3) of window $1 shows the colour $4 ("r,g,b") at
# 60 to 100 % of its strength: a picture fading or cross-fading in from black
# ends a frame short of full strength, the shorter the busier the machine.
pixel_nearly() {
  local colour shown wanted i
  colour=$(pixel_at "$1" "$2" "$3")
  [ -n "$colour" ] || return 1
  IFS=, read -r -a shown <<<"$colour"
  IFS=, read -r -a wanted <<<"$4"
  for i in 0 1 2; do
    ((shown[i] * 100 >= wanted[i] * 60 && shown[i] <= wanted[i] + 2)) || return 1
  done
}

# Waits up to $5 seconds for pixel ($2, $3) of window $1 to become $4 (one
# colour "r,g,b" or several separated by blanks).
wait_for_pixel() {
  wait_until "$5" pixel_is "$1" "$2" "$3" "$4"
}

# Tells whether window $1 shows at ($2, $3) the part $5 ("WxH+X+Y") of the
# picture file $4: each of its pixels that is not transparent, within 2 %.
shows_picture() {
  local size=${5%%+*} differing
  differing=$(grab "$1" "$size+$2+$3" |
    convert miff:- \( +clone \( "$4" -crop "$5" +repage \) -composite \) -fuzz 2% -metric AE -compare \
      -format '%[distortion]' info:- 2>/dev/null)
  [ "$differing" = 0 ]
}

# Prints the size of window $1 as "WxH".
window_size() {
  xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: //p'
}

# Waits up to $2 seconds for process $1 to end and returns its exit status;
# ends it and returns 124 when it does not.
wait_for_exit() {
  if wait_until "$2" eval "! kill -0 $1 2>/dev/null"; then
    wait "$1"
    return $?
  fi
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

# Tells whether the screen shows anything but black (Xvfb's screen is black
# until a program draws on it).
screen_drawn() {
  [ "$(import -window root -format '%[fx:maxima>0.1]' info:- 2>/dev/null)" = 1 ]
}

# Waits up to 60 seconds for the player to show its window; sets $window and
# gives it the keyboard. Fails with message $1 otherwise.
await_window() {
  window=$(wait_for_window Quon-Player 60) || { cat "$log" >&2; fail "$1"; }
  wait_until 60 focus_window "$window" || fail "the window does not take the keyboard ($1)"
}

# Passes the logo: waits until it begins to fade in, then presses Return, which
# the logo takes once shown whole (a key pressed meanwhile waits in the queue).
pass_logo() {
  wait_until 60 screen_drawn || { cat "$log" >&2; fail "no logo"; }
  xdotool key Return
}

# Starts the installed player ($prefix/$player) with the options given, logging
# into $log; sets $pid and $window once it is shown, then passes the logo screen.
start_player() {
  SDL_AUDIODRIVER=dummy "$prefix/$player" -debug "$@" >>"$log" 2>&1 &
  pid=$!
  await_window "no window"
  pass_logo
}

# Tells whether the command line of process $1 is $2 (its words joined by blanks).
runs_command() {
  [ "$(tr '\0' ' ' < "/proc/$1/cmdline" 2>/dev/null)" = "$2 " ]
}

# Waits until the player process $pid has replaced itself by the command line
# $1 (its words joined by blanks), then for the new player's window; sets $window
# and focuses it. The X server may give the new window the old one's id.
await_replacement() {
  wait_until 60 runs_command "$pid" "$1" || { cat "$log" >&2; fail "the player did not become: $1"; }
  await_window "no window for: $1"
}

# Prints the object id in cell ($2, $3) of the map file $1 of a zone $4 cells wide.
map_cell() {
  tr -s ', \t' '\n\n\n' < "$1" | grep -v '^$' | sed -n "$(($3 * $4 + $2 + 1))p"
}

# Closes the window as a user does and fails unless the player ends with status
# $1 (default 0: a normal leave; 1 for a game that could not start).
close_player() {
  local want=${1:-0}
  kill -TERM "$pid"
  wait_for_exit "$pid" 60
  local status=$?
  [ "$status" -eq "$want" ] || { cat "$log" >&2; fail "exit status $status, not $want"; }
}

# Prints how many lines of $log match the extended regular expression $1.
log_count() {
  grep -c -E -- "$1" "$log" 2>/dev/null
}

# Tells whether more than $2 (default 0) lines of $log match the extended
# regular expression $1.
log_has() {
  [ "$(log_count "$1")" -gt "${2:-0}" ]
}

# Waits up to $2 seconds (default 60) until more than $3 (default 0) lines of
# $log match the extended regular expression $1.
wait_for_log() {
  wait_until "${2:-60}" log_has "$1" "${3:-0}"
}

# Holds key $1 down until the command given after the number of seconds $2
# succeeds, then lets it go; returns 1 when it did not within that time. For the
# screens that read the keys held at each frame (the game, the dialogs, the
# inventory): a key pressed and let go within one frame is not seen there.
press_until() {
  local key=$1 seconds=$2 status=0
  shift 2
  xdotool keydown "$key"
  wait_until "$seconds" "$@" || status=1
  xdotool keyup "$key"
  return $status
}

# The debug line of a step: the hero begins to walk into the next cell.
step_line='^use object - user=-1$'

# Walks $2 cells with key $1: holds it until the last of those steps has begun,
# so that the hero stops in that cell, then lets go. The step under way ends by
# itself; the caller waits for the hero to be seen there.
walk_steps() {
  local seen
  seen=$(log_count "$step_line")
  press_until "$1" 60 log_has "$step_line" $((seen + $2 - 1)) || {
    cat "$log" >&2
    fail "the hero did not walk $2 cells with $1"
  }
}

# Uses what stands in front of the hero (Return), until the player says so.
use_front() {
  local seen
  seen=$(log_count '^use object - user=0$')
  press_until Return 60 log_has '^use object - user=0$' "$seen" || { cat "$log" >&2; fail "Return used nothing"; }
}

# Opens the inventory screen (right Control) until the player says it is shown.
open_inventory() {
  local seen
  seen=$(log_count '^inventory: shown$')
  press_until Control_R 60 log_has '^inventory: shown$' "$seen" || { cat "$log" >&2; fail "no inventory screen"; }
}

# Uses the selected item of the inventory screen on the cell in front of the hero.
use_item() {
  local seen
  seen=$(log_count '^use object - user=[1-9][0-9]*$')
  press_until Return 60 log_has '^use object - user=[1-9][0-9]*$' "$seen" || { cat "$log" >&2; fail "no item used"; }
}

# The debug line of a text box, one for each.
text_box_line='^textbox num lines '

# Answers with Return text boxes $2 + 1 to $2 + $1 of the log (counting their
# debug lines), each once it is shown.
answer_text_boxes() {
  local i
  for ((i = 1; i <= $1; i++)); do
    wait_for_log "$text_box_line" 60 $(($2 + i - 1)) || { cat "$log" >&2; fail "text box $(($2 + i)) did not show"; }
    xdotool key Return
  done
}

# Prints the selected choice (1 or 2) of the dialog waiting for a choice, or
# nothing when the last dialog line of $log is not a selection (none waits).
dialog_choice() {
  grep -E '^dialog: choice [0-9]+ ' "$log" 2>/dev/null | tail -n 1 | grep -v ' used$' | cut -d' ' -f3
}

# Tells whether a dialog waits for a choice.
dialog_waits() {
  [ -n "$(dialog_choice)" ]
}

# Tells whether the selection of the dialog is no longer choice $1.
choice_left() {
  [ "$(dialog_choice)" != "$1" ]
}

# Waits for a dialog, selects its choice $1 (with Down) and uses it (Return).
choose() {
  local want=$1 now used
  wait_until 60 dialog_waits || { cat "$log" >&2; fail "no dialog to choose $want in"; }
  now=$(dialog_choice)
  while [ "$now" != "$want" ]; do
    press_until Down 60 choice_left "$now" || { cat "$log" >&2; fail "Down did not move the dialog's choice"; }
    now=$(dialog_choice)
  done
  used=$(log_count '^dialog: choice [0-9]+ used$')
  press_until Return 60 log_has '^dialog: choice [0-9]+ used$' "$used" || { cat "$log" >&2; fail "choice $want not used"; }
}

# Waits for a dialog, selects its choice named $1 (with Down, at most ten
# times) and uses it (Return): the choices' order depends on the saved games.
choose_named() {
  local want=$1 now tries=0
  wait_until 60 dialog_waits || { cat "$log" >&2; fail "no dialog to choose \"$want\" in"; }
  while ! grep -E '^dialog: choice [0-9]+ ' "$log" | tail -n 1 | grep -qF "\"$want\" of "; do
    [ "$tries" -lt 10 ] || { cat "$log" >&2; fail "no choice \"$want\""; }
    now=$(dialog_choice)
    press_until Down 60 choice_left "$now" || { cat "$log" >&2; fail "Down did not move the dialog's choice"; }
    tries=$((tries + 1))
  done
  choose "$(dialog_choice)"
}

# Prints where the player draws the zone's first cell along an axis of the
# picture, $1 pixels long, for a zone of $2 cells with the hero resting in cell
# $3: a zone shorter than the picture is centred, a longer one scrolled to show
# the hero in the middle unless its far edge would come inside.
zone_origin() {
  local area=$1 size=$(($2 * 16)) hero=$(($3 * 16)) offset=0
  if ((size < area)); then
    echo $(((area - size) / 2))
    return
  fi
  if ((size > area && hero + 8 > area / 2)); then
    offset=$((area / 2 - hero - 8))
    ((offset < area - size)) && offset=$((area - size))
  fi
  echo "$offset"
}

# Prints the number set as $2 in the zone file $1; for a zone drawn in Tiled
# that does not set it there, the attribute $2 of the map element of its .tmx.
zone_setting() {
  local value
  value=$(sed -n "s/^$2 *= *\([0-9]*\).*/\1/p" "$1" | head -n 1)
  if [ -z "$value" ] && [ -f "${1%.ini}.tmx" ]; then
    value=$(sed -n "s/^<map .* $2=\"\([0-9]*\)\".*/\1/p" "${1%.ini}.tmx" | head -n 1)
  fi
  echo "$value"
}

# Tells whether window $1 (a 320 x 240 picture) shows the hero picture $2 (four
# rows of 16-pixel frames: facing right, down, left, up) standing in cell ($4,
# $5) of the zone described by file $3 (its .ini) facing $6 (0 right, 1 down,
# 2 left, 3 up), the view placed for that cell; with $7 and $8, also the part
# $8 ("WxH+X+Y") of the picture $7 in the cell the hero faces. The standing
# frame and a still cell both in their places show only when the hero rests there.
hero_stands() {
  local window=$1 hero=$2 zone=$3 x=$4 y=$5 dir=$6 left top rows faced_x faced_y
  left=$(zone_origin 320 "$(zone_setting "$zone" width)" "$x")
  top=$(zone_origin 240 "$(zone_setting "$zone" height)" "$y")
  rows=$(($(identify -format %h "$hero") / 4))
  shows_picture "$window" $((left + 16 * x)) $((top + 16 * y + 16 - rows)) "$hero" "16x$rows+0+$((rows * dir))" ||
    return 1
  [ $# -ge 8 ] || return 0
  faced_x=$((x + (dir == 0) - (dir == 2)))
  faced_y=$((y + (dir == 1) - (dir == 3)))
  shows_picture "$window" $((left + 16 * faced_x)) $((top + 16 * faced_y)) "$7" "$8"
}

# Saves a picture of the way under name $1; the tests that keep pictures
# replace it.
shot() {
  :
}

# Tells whether the selector's hero stands in cell ($1, $2) facing $3: its zone
# file is $selector_zone, its picture $selector_hero (by default those of the
# selector in $prefix).
selector_hero_stands() {
  hero_stands "$window" "${selector_hero:-$prefix/selector/images/herobob.png}" \
    "${selector_zone:-$prefix/selector/zones/selector.ini}" "$@"
}

# Uses the icon of the one game the selector on screen lists (at cell (1, 1)):
# one step down from (0, 0), a turn right and a use.
use_listed_game() {
  wait_until 60 selector_hero_stands 0 0 1 || { cat "$log" >&2; fail "the selector's hero is not at (0, 0) facing down"; }
  walk_steps Down 1
  wait_until 60 selector_hero_stands 0 1 1 || fail "the selector's hero did not step down to (0, 1)"
  press_until Right 60 selector_hero_stands 0 1 0 || fail "the selector's hero did not turn to the icon"
  use_front
}

# Starts the one game the selector on screen lists; waits until the player has
# become the command line $1 and shows its window.
start_listed_game() {
  use_listed_game
  await_replacement "$1"
}

# Tells whether Mossbrook's Pip (the game in folder $game) stands in cell ($2,
# $3) of zone $1 facing $4 (0 right, 1 down, 2 left, 3 up); with $5 and $6, in
# front of the object whose picture is tile ($5, $6) of the game's sheet
# (16-pixel tiles; a tall object's own cell shows its lowest tile).
pip_stands() {
  if [ $# -ge 6 ]; then
    hero_stands "$window" "$game/images/pip.png" "$game/zones/$1.ini" "$2" "$3" "$4" \
      "$game/images/mossbrook.png" "16x16+$(($5 * 16))+$(($6 * 16))"
  else
    hero_stands "$window" "$game/images/pip.png" "$game/zones/$1.ini" "$2" "$3" "$4"
  fi
}

# Tells whether pixel ($2, $3) of the window shows pixel ($2, $3) of the
# cutscene picture $1 of Mossbrook (the game in folder $game), nearly.
cutscene_nearly() {
  pixel_nearly "$window" "$2" "$3" "$(picture_pixel "$game/cutscenes/$1" "$2" "$3")"
}

# Waits for Mossbrook's title picture to cross-fade in.
await_mossbrook_title() {
  wait_until 60 cutscene_nearly title 40 40 || { cat "$log" >&2; fail "no title picture"; }
  shot title
}

# From Mossbrook's title picture on: a new game ("New game" in an empty slot), its intro picture passed and Granny Mo's and Pip's first words
# answered, until Pip stands at (3, 26) facing up the path.
start_new_mossbrook_game() {
  local boxes
  await_mossbrook_title
  xdotool key Return
  choose_named "New game"   # first without a saved game; an empty slot is taken without asking
  wait_for_log '^save removed$' 60 || { cat "$log" >&2; fail "the save was not removed"; }
  wait_for_log '^initial action: 1$' 60 || { cat "$log" >&2; fail "no initial action"; }
  boxes=$(log_count "$text_box_line")
  wait_until 60 cutscene_nearly intro.png 64 152 || fail "no intro picture"
  shot intro
  xdotool key Return
  answer_text_boxes 4 "$boxes"   # the village, then Granny Mo after 0.3 s; Pip answers
  wait_until 60 pip_stands village 3 26 3 2 0 || { shot failed; fail "Pip is not at the start"; }
}

# From Mossbrook's title picture on: "Continue".
continue_mossbrook_game() {
  await_mossbrook_title
  xdotool key Return
  choose 1   # "Continue"
}

# Tells whether the lamp of Mossbrook's lamp room burns (the room centred at
# (64, 48), the lamp at (6, 2): the same pixel in every frame of its flame).
lamp_burns() {
  pixel_is "$window" 172 90 "$(picture_pixel "$sheet" 204 26)"
}

# Prepares a run on Mossbrook: installs the build $1 into $prefix, opens $log
# and the scratch folder $work, starts the X server (of depth $2, default 24
# bits), sets $game (the game's folder) and $sheet (its sheet) and moves to
# another folder; everything is removed at the end.
setup_mossbrook() {
  prefix=$(install_player "$1")
  log=$(mktemp)
  work=$(mktemp -d)
  trap 'rm -rf "$prefix" "$log" "$work"; stop_xvfb' EXIT
  start_xvfb 640x480 "${2:-24}"
  game="$prefix/mossbrook"
  sheet="$game/images/mossbrook.png"
  cd /
}

# Tells whether window $window shows the plaza game's hero (installed in
# $prefix) standing in cell ($2, $3) of zone $1 facing $4.
plaza_hero_stands() {
  hero_stands "$window" "$prefix/plaza/images/hero.png" "$prefix/plaza/zones/$1.ini" "$2" "$3" "$4"
}

# Replays the recording $1 of tests/e2e/recordings fast with the installed
# player ($prefix/$player), in the environment given after $2 (variables
# NAME=VALUE), its checked frames saved into $work/$2 and its output into
# $work/$2.log; fails unless it went as recorded (status 0, nothing said on
# standard error).
replay_recording() {
  local recording=$1 name=$2 status
  shift 2
  env SDL_AUDIODRIVER=dummy "$@" timeout 120 "$prefix/$player" -replay "$(dirname "${BASH_SOURCE[0]}")/recordings/$recording" \
    -fast -screenshots "$work/$name" >"$work/$name.log" 2>"$work/$name.err"
  status=$?
  check_no_sanitizer_report "$work/$name.err"
  [ "$status" -eq 0 ] && [ ! -s "$work/$name.err" ] || {
    cat "$work/$name.err" >&2
    fail "the replay of $recording ($name) ended with status $status; when Mossbrook was changed, record it again: bash scripts/record-playthrough.sh"
  }
}

# Tells whether window $1 shows anything but black.
window_drawn() {
  [ "$(import -window "$1" -format '%[fx:maxima>0.1]' info:- 2>/dev/null)" = 1 ]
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
