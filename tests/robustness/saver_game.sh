# The "saver" test game: it saves its maps about ten times a second without any
# input, and every saved map tells which step of its counter wrote it.
#
# The hero stands in zone "hall" (6 x 5 cells). Zone "tally" (100 x 75) is never
# entered. Both keep a two-digit counter in their top row: the tens in cell
# (0, 0) and the units in cell (1, 0), as objects 10 to 19 (digits 0 to 9). The
# initial action puts the "new game" mark (object 3) into cell (2, 0) of both and
# starts the counter: action 100 + c shows count c and, first of all, asks for
# action 100 + (c + 1) mod 100 in $saver_delay ms. Showing a count changes
# tally's units (and tens when they roll over) as another zone: its saved map is
# read, changed and written; then hall's the same way as the current zone: its
# map is written and the zone reloaded. Every other cell holds object 1, and each
# map ends with its trigger lines. So a complete saved map is: all its cells,
# digits in the two counter cells, the mark, 1 everywhere else, the triggers, a
# final line feed. The mark survives only when a continued game reads the saved
# maps. Each count also takes the previous count's units digit out of the
# inventory and puts its own in, so the saved game of one moment carries the
# digit the maps of that moment show: the saved files agree with each other
# only when they were saved together.

# The delay between two counts is long beside the time the saves of one count
# take, even when each save is flushed to the disk on a busy machine: a saved
# game written that late would hold the next count's time as 0, which ends a
# restored list of delayed actions, and the counter would stop.
saver_delay=300
saver_hall_width=6
saver_hall_height=5
saver_tally_width=100
saver_tally_height=75
# How often each count is written into tally and into hall (the same version
# each time): more saves, so more of the player's time goes into saving.
saver_tally_repeats=2
saver_hall_repeats=1
saver_hall_triggers=$'5,4,-1'
saver_tally_triggers=$'39,29,-1\n0,29,-1;-1'

# Prints a zone map of $1 x $2 cells: the counter at 0, the mark cell empty
# (object 1), then the trigger lines $3.
saver_map() {
  local width=$1 height=$2 row column line
  for ((row = 0; row < height; row++)); do
    line=""
    for ((column = 0; column < width; column++)); do
      if ((row == 0 && column < 2)); then line+="10,"; else line+="1,"; fi
    done
    echo "$line"
  done
  printf '%s\n' "$3"
}

# Prints the commands that show count $1 in zone $2, the units $3 times.
saver_show_count() {
  local count=$1 zone=$2 i
  ((count % 10 == 0)) && echo "    <change from=\"$zone.0,0\" to=\"$(( 10 + count / 10 ))\"/>"
  for ((i = 0; i < $3; i++)); do
    echo "    <change from=\"$zone.1,0\" to=\"$(( 10 + count % 10 ))\"/>"
  done
}

# Writes the saver game into folder $1 (which it creates).
make_saver_game() {
  local game=$1 count digit
  mkdir -p "$game/zones" "$game/save"
  cat > "$game/game.ini" <<'INI'
[general]
game_name = "Saver"
game_author = "the robustness tests"
initial_zone = "hall"
initial_action = "1"
INI
  {
    echo '<?xml version="1.0"?>'
    echo '<objects>'
    echo '  <object id="1"><name>Floor</name><walkable/></object>'
    echo '  <object id="3"><name>New game mark</name></object>'
    for digit in 0 1 2 3 4 5 6 7 8 9; do
      echo "  <object id=\"$(( 10 + digit ))\"><name>Digit $digit</name></object>"
    done
    echo '  <object id="20"><name>Hero</name></object>'
    echo '</objects>'
  } > "$game/objects.xml"
  {
    echo '<?xml version="1.0"?>'
    echo '<actions>'
    echo '  <action id="1">'
    echo "    <doaction id=\"100\" delay=\"$saver_delay\"/>"
    echo '    <change from="tally.2,0" to="3"/>'
    echo '    <change from="hall.2,0" to="3"/>'
    echo '  </action>'
    for ((count = 0; count < 100; count++)); do
      echo "  <action id=\"$(( 100 + count ))\">"
      echo "    <doaction id=\"$(( 100 + (count + 1) % 100 ))\" delay=\"$saver_delay\"/>"
      echo "    <inventorydel id=\"$(( 10 + (count + 9) % 10 ))\"/>"
      echo "    <inventoryadd id=\"$(( 10 + count % 10 ))\"/>"
      saver_show_count "$count" tally "$saver_tally_repeats"
      saver_show_count "$count" hall "$saver_hall_repeats"
      echo '  </action>'
    done
    echo '</actions>'
  } > "$game/actions.xml"
  printf '[general]\nwidth = %d\nheight = %d\nhero_x = 3\nhero_y = 3\nhero_dir = 1\nhero_id = 20\n' \
    "$saver_hall_width" "$saver_hall_height" > "$game/zones/hall.ini"
  printf '[general]\nwidth = %d\nheight = %d\n' "$saver_tally_width" "$saver_tally_height" > "$game/zones/tally.ini"
  saver_map "$saver_hall_width" "$saver_hall_height" "$saver_hall_triggers" > "$game/zones/hall.map"
  saver_map "$saver_tally_width" "$saver_tally_height" "$saver_tally_triggers" > "$game/zones/tally.map"
}

# Checks that the saved map $1 of a zone $2 x $3 cells with the trigger lines $4
# is one complete version. Prints its count, or on failure what is wrong (and
# returns 1).
check_saver_map() {
  local file=$1 width=$2 height=$3 triggers=$4 awk_result
  [ -s "$file" ] || { echo "empty"; return 1; }
  [ "$(tail -c 1 "$file" | od -An -tu1 | tr -d ' ')" = 10 ] || { echo "does not end with a line feed"; return 1; }
  awk_result=$(awk -v width="$width" -v height="$height" '
    NR <= height {
      if ($0 !~ /^(-?[0-9]+,)+$/) { print "row " NR - 1 " is not a row of cells: " substr($0, 1, 60); bad = 1; exit }
      n = split($0, cells, ",") - 1
      if (n != width) { print "row " NR - 1 " has " n " cells, not " width; bad = 1; exit }
      for (i = 1; i <= n; i++) {
        c = i - 1; r = NR - 1; v = cells[i] + 0
        if (r == 0 && c < 2) {
          if (v < 10 || v > 19) { print "counter cell (" c ", 0) holds " v; bad = 1; exit }
          digits = digits (v - 10)
        } else if (r == 0 && c == 2) {
          if (v != 3) { print "the new-game mark is " v ", not 3"; bad = 1; exit }
        } else if (v != 1) { print "cell (" c ", " r ") holds " v ", not 1"; bad = 1; exit }
      }
    }
    END {
      if (bad) exit 1
      if (NR < height) { print "only " NR " of " height " rows"; exit 1 }
      print digits + 0
    }' "$file") || { echo "$awk_result"; return 1; }
  if ! cmp -s <(tail -n +$(( height + 1 )) "$file") <(printf '%s\n' "$triggers"); then
    echo "the trigger lines are not intact: $(tail -n +$(( height + 1 )) "$file" | head -c 200 | tr '\n' '|')"
    return 1
  fi
  echo "$awk_result"
}
