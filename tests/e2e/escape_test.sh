#!/usr/bin/env bash
# A game whose data names files outside its folders, for every kind of file it
# can name: object pictures and sheets, object and zone sounds, music, action
# sounds, cutscene pictures, the default use sound, the font, zones to start in,
# to teleport to and to change (which writes a saved map), and the zone and
# delayed actions of a saved game. The names climb out ("../../../secret/x"),
# are absolute, hide the climb ("a/../../../secret/x"), use backslashes, are
# empty or 10,000 characters long. The player, installed system-wide so both its
# folders are in play, checks the game, plays it and continues it under strace:
# no file it opens, creates, looks at or removes lies outside the game's
# folders, and the folders outside stay as they were.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
build=$1
player=$2
portable=$(install_player "$build")
root=$(mktemp -d -t quon-e2e-escape-XXXXXX)
log=$(mktemp)
trap 'rm -rf "$portable" "$root" "$log"; stop_xvfb' EXIT

prefix="$root/usr/games"
data="$root/usr/share/games/quon-player"
mkdir -p "$prefix" "$root/usr/lib/games/quon-player" "$data/fonts" "$root/home"
cp "$portable/$player" "$prefix/"
cp "$portable/menuforge" "$root/usr/lib/games/quon-player/"
cp -r "$portable/selector" "$data/"
ln -s "$portable/fonts/dejavusans.ttf" "$data/fonts/dejavusans.ttf"
export HOME="$root/home"
unset XDG_DATA_HOME
user="$HOME/.local/share/quon-player"

# What the names reach for: a folder beside the installation with a file of
# every kind, so that a name that got out would find something to open.
secret="$root/secret"
mkdir -p "$secret"
for f in x.png x.ogg x.ttf zone.ini zone.map save.ini; do cp "$portable/fonts/dejavusans.ttf" "$secret/$f"; done
long=$(printf 'a%.0s' $(seq 10000))
# Every hostile name for a file of kind $1 ("png", "ogg", ...).
hostile_names() {
  printf '%s\n' "../../../../../secret/x.$1" "../../../../../../../secret/x.$1" "$secret/x.$1" \
    "a/../../../../../../secret/x.$1" '..\..\..\..\secret\x.'"$1" "../../etc/passwd" "/etc/passwd" \
    "$long" ""
}
# Zone names: the same, without the dots a "change" address cannot hold.
hostile_zones() {
  printf '%s\n' "../../../../../secret/zone" "$secret/zone" "a/../../../../../../secret/zone" \
    '..\..\..\..\secret\zone' "/etc/passwd" "$long" ""
}

game="$data/plaza"
make_plaza_game "$game"
plain_objects=$(sed -n '/<object /p' "$game/objects.xml")
{
  echo '<?xml version="1.0"?>'
  echo '<objects>'
  echo "$plain_objects"
  id=10
  while IFS= read -r name; do
    echo "  <object id=\"$id\"><image>$name</image><ambient vol=\"50\">${name/png/ogg}</ambient></object>"
    echo "  <object id=\"$((id + 1))\"><image x=\"0\" y=\"0\">$name</image></object>"
    id=$((id + 2))
  done < <(hostile_names png)
  echo '</objects>'
} >"$game/objects.xml"
# Action 1 (the initial action) performs one action per name: its sound, a short
# cutscene of that picture, a change in that zone; then, one after the other,
# the teleports, the last one into the yard.
{
  echo '<?xml version="1.0"?>'
  echo '<actions>'
  doactions=""
  id=10
  while IFS= read -r name; do
    zone=$(hostile_zones | sed -n "$(((id - 10) % 7 + 1))p")
    echo "  <action id=\"$id\"><sound vol=\"50\">${name/png/ogg}</sound>"
    echo "    <cutscene image=\"$name\" transition=\"fade\" duration=\"0.1\"/>"
    echo "    <change from=\"$zone.1,1\" to=\"1\"/></action>"
    doactions+="<doaction id=\"$id\"/>"
    id=$((id + 1))
  done < <(hostile_names png)
  # A teleport waits for the one before to end, and the last one goes home.
  delay=0
  while IFS= read -r zone; do
    delay=$((delay + 1500))
    echo "  <action id=\"$id\"><teleport zone=\"$zone\" x=\"1\" y=\"1\" dir=\"1\"/></action>"
    doactions+="<doaction id=\"$id\" delay=\"$delay\"/>"
    id=$((id + 1))
  done < <(hostile_zones; echo yard)
  echo "  <action id=\"1\">$doactions</action>"
  echo '</actions>'
} >"$game/actions.xml"
printf '[general]\ninitial_zone = plaza\ninitial_action = "1"\nfont = "../../../../secret/x.ttf"\n' >"$game/game.ini"
printf '[sound]\ndefault_use_sound = "../../../../../secret/x.ogg"\n' >>"$game/game.ini"
printf '[sound]\nmusic = "../../../../../secret/x.ogg"\nambient = "%s/x.ogg"\n' "$secret" >>"$game/zones/plaza.ini"
# A second game that starts in a zone outside, with a font named by an absolute path.
outside="$data/outside"
make_plaza_game "$outside"
printf '[general]\ninitial_zone = "../../../../../secret/zone"\nfont = "%s/x.ttf"\n' "$secret" >"$outside/game.ini"

snapshot() { (cd "$root" && find usr secret -printf '%p %y %m %s %T@ %l\n' | sort && find usr secret -type f -exec md5sum {} + | sort); }
installed=$(snapshot)
cd /

traces="$root/traces"
# Every call on a file, with the stack that made it (-k), one file per process
# (-ff: each call's line is followed by its stack, never by another process's).
trace_options=(-f -ff -qq --seccomp-bpf -k -e trace=%file)
# LeakSanitizer cannot work under strace; the other tests look for leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$traces"
# Runs the player under strace with the arguments given, in the background;
# sets $pid to the player's process (the child of strace that runs the player:
# strace may first start a short-lived one of its own).
start_traced() {
  SDL_AUDIODRIVER=dummy strace "${trace_options[@]}" -o "$traces/$1" "$prefix/$player" "${@:2}" >>"$log" 2>&1 &
  tracer=$!
  wait_until 60 eval 'pid=$(pgrep -P "$tracer" -x "$player" | head -n 1); [ -n "$pid" ]' || fail "strace started no player"
}
# Waits for the traced player's window (failing with message $1 without one),
# then passes the logo.
pass_traced_logo() {
  await_window "$1"
  pass_logo
}
# Waits up to 60 seconds for the player to say that the game cannot start
# because of the name $1.
await_refusal() {
  wait_until 60 grep -q -F "$1 is not a plain file name" "$log" || { cat "$log" >&2; fail "no word of the refused name $1"; }
}
# Prints, with their stacks, the calls of trace file $1 (strace -k) that name
# the secret folder or /etc/passwd and that the player made: all of those but
# the C library's own reading of /etc/passwd when a system library (a GL driver
# finding its cache folder) looks up the user with getpwuid_r. The calling code
# is the first frame of the stack outside the C library, the dynamic loader and
# the sanitizers' runtime; a call whose stack strace cannot tell counts as the
# player's.
players_outside_calls() {
  awk -v player="$prefix/$player" '
    function module(frame) { sub(/^ > /, "", frame); sub(/\(.*/, "", frame); sub(/ .*/, "", frame); return frame }
    function runtime(m) { return m ~ /\/(libc\.so|ld-linux[^\/]*\.so|libasan\.so|libubsan\.so|libpthread\.so)[^\/]*$/ }
    function judge(   i, m, lookup, caller) {
      if (call == "") return
      lookup = 0; caller = ""
      for (i = 1; i <= n; i++) {
        m = module(stack[i])
        if (runtime(m)) { if (stack[i] ~ /\((getpw|__nss_)/) lookup = 1; continue }
        caller = m; break
      }
      system_lookup = call !~ /secret/ && lookup && caller ~ /^\/(usr\/)?lib\// && caller != player
      if (!system_lookup) { print call; for (i = 1; i <= n; i++) print stack[i] }
      call = ""
    }
    /^ > / { if (call != "") stack[++n] = $0; next }
    { judge(); n = 0; if ($0 ~ /secret|passwd/) call = $0 }
    END { judge() }' "$1"
}

# Waits for the traced player to end, within $1 seconds.
await_traced() {
  wait_for_exit "$tracer" "$1" >/dev/null
}

# The checker reads every name the games hold.
for g in plaza outside; do
  SDL_AUDIODRIVER=dummy DISPLAY= strace "${trace_options[@]}" -o "$traces/check-$g" \
    "$prefix/$player" -check "$data/$g" >>"$log" 2>&1
  [ $? -eq 1 ] || { cat "$log" >&2; fail "-check $g did not report errors"; }
done
grep -q "plaza/objects.xml:.*error" "$log" || { cat "$log" >&2; fail "-check named no bad picture"; }

# The game plays its initial action through, then its window is closed.
start_xvfb
start_traced play -debug -game plaza -nocontinue
pass_traced_logo "no window"
wait_for_log "^teleporting: yard" 120 || { cat "$log" >&2; fail "no teleport into the yard"; }
# The yard, 5 x 5 cells, is drawn in the middle of the window.
wait_for_pixel "$window" 170 90 "255,0,0" 60 || { cat "$log" >&2; fail "the yard is not shown"; }
kill -TERM "$pid"
await_traced 30
[ -f "$user/plaza/save/save.ini" ] || { cat "$log" >&2; fail "the game was not saved"; }

# A saved game whose zone and delayed actions name places outside.
{
  printf '[general]\nzone = "../../../../../secret/zone"\nherox = 1\nheroy = 1\nhero_dir = 0\nhero_id = 3\n'
  printf '[delayed_actions]\naction0 = "10"\nzone0 = "%s/zone"\ntime0 = 10\nx0 = 1\ny0 = 1\n' "$secret"
} >"$user/plaza/save/save.ini"
: >"$log"
start_traced continue -debug -game plaza
pass_traced_logo "no window when continuing"
choose 1   # "Continue"
await_refusal "../../../../../secret/zone"
kill -TERM "$pid"
await_traced 30

# The game that starts outside.
: >"$log"
start_traced outside -debug -game outside -nocontinue
pass_traced_logo "no window for the game starting outside"
await_refusal "../../../../../secret/zone"
kill -TERM "$pid"
await_traced 30
stop_xvfb

check_no_sanitizer_report "$log"
[ "$(snapshot)" = "$installed" ] || { diff <(echo "$installed") <(snapshot) >&2; fail "files outside the user folder changed"; }
# The traces hold what the player did open: the game's pictures, the saved game.
cat "$traces"/play.* | grep -q "plaza/images/grass.png" || fail "the trace shows no picture of the game opened"
cat "$traces"/play.* | grep -q "quon-player/plaza/save/save.ini" || fail "the trace shows no saved game written"
# The rule tells the player's own calls from the system's: the player opening
# /etc/passwd is caught, the C library's user lookup for a GL driver is not.
sample="$root/sample"
printf '%s\n' '1 openat(AT_FDCWD, "/etc/passwd", O_RDONLY) = 9' \
  ' > /usr/lib/x86_64-linux-gnu/libc.so.6(__open64+0x1) [0x1]' " > $prefix/$player(main+0x2) [0x2]" >"$sample.player"
printf '%s\n' '1 openat(AT_FDCWD, "/etc/passwd", O_RDONLY|O_CLOEXEC) = 9' \
  ' > /usr/lib/x86_64-linux-gnu/libc.so.6(__nss_passwd_lookup2+0x27) [0x1]' \
  ' > /usr/lib/x86_64-linux-gnu/libc.so.6(getpwuid_r+0x72) [0x2]' \
  ' > /usr/lib/x86_64-linux-gnu/libasan.so.8.0.0(getpwuid_r+0x6c) [0x3]' \
  ' > /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so(__driDriverGetExtensions_d3d12+0xc375) [0x4]' \
  " > $prefix/$player(main+0x2) [0x5]" >"$sample.system"
[ -n "$(players_outside_calls "$sample.player")" ] || fail "the rule misses the player opening /etc/passwd"
[ -z "$(players_outside_calls "$sample.system")" ] || fail "the rule counts a GL driver's user lookup as the player's"
for run in check-plaza check-outside play continue outside; do
  cat "$traces/$run".* 2>/dev/null | grep -q . || fail "strace wrote nothing for $run"
  for trace in "$traces/$run".*; do
    found=$(players_outside_calls "$trace")
    [ -z "$found" ] || { head -n 40 <<<"$found" >&2; fail "the player reached outside its folders ($run)"; }
  done
done
echo "escape test passed"
