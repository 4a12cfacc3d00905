#!/usr/bin/env bash
# The handheld archive ARCHIVE (scripts/handheld.sh) as the device runs it, under
# qemu-arm with the handheld's CPU family (ARM926, ARMv5TE, no FPU) and no
# sysroot: the programs are static and bring everything they need. SDL's dummy
# video and audio drivers stand for the framebuffer and /dev/dsp.
# - both programs are static ARM executables;
# - the player starts ./menuforge (an ARM program too), which writes the
#   selector with the demo in it, and plays on until it is stopped; then it
#   hands over to the launcher, which is missing here: "execl" and status 1;
# - -check finds no mistake in the selector menuforge wrote and in the demo
#   (its XML, pictures, sounds and music, the Ogg files through Tremor, the font);
# - a recorded sitting of the selector replays as recorded (status 0): the logo,
#   the selector's hero walking to the demo's icon and starting it
#   (scripts/record-selector.sh made it with this machine's handheld build);
# - the demo's recorded sittings replay as recorded (status 0).
# The player starts menuforge itself, so the kernel must hand ARM programs to
# qemu: that is set up in a user namespace of the test's own, with a private
# binfmt_misc mount; the machine's own is never touched.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
recordings="$here/recordings"

# Inside the namespace: tells the kernel to run 32-bit little-endian ARM
# programs with qemu-arm (the "F" flag opens it now, so it is found whatever
# the program's root), and the CPU qemu emulates for each of them.
use_qemu_for_arm() {
  local qemu
  qemu=$(command -v qemu-arm) || fail "no qemu-arm (install qemu-user)"
  # shellcheck source=../../scripts/arm-binfmt.sh
  source "$here/../../scripts/arm-binfmt.sh"
  register_qemu_arm "$qemu" || fail "cannot have qemu-arm run ARM programs"
  export QEMU_CPU=arm926
}

# The player runs until it is stopped; true once menuforge has written the
# selector's zone and objects, the demo among them.
selector_written() {
  [ -s selector/zones/selector.map ] && grep -q mossbrook selector/objects.xml 2>/dev/null
}

# Replays the recording $1 fast from the player's folder; fails unless it went
# as recorded.
replay() {
  local status
  timeout 900 ./quon-player.gpe -replay "$recordings/$1" -fast >"$work/$1.out" 2>"$work/$1.err"
  status=$?
  echo "replay of $1: status $status"
  cat "$work/$1.err"
  [ "$status" -eq 0 ] || fail "the replay of $1 ended with status $status"
}

inside() {
  work=$1
  cd "$work/quon-player" || fail "no folder quon-player in the archive"
  use_qemu_for_arm
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

  rm -f selector/zones/* selector/objects.xml
  ./quon-player.gpe -debug >"$work/live.log" 2>&1 &
  pid=$!
  wait_until 300 selector_written || { cat "$work/live.log" >&2; fail "menuforge did not write the selector"; }
  kill -0 "$pid" 2>/dev/null || { cat "$work/live.log" >&2; fail "the player ended on its own"; }
  kill -TERM "$pid"
  wait "$pid"
  status=$?
  pid=
  ! grep -q "menuforge failed" "$work/live.log" || { cat "$work/live.log" >&2; fail "menuforge failed"; }
  [ "$status" -eq 1 ] && [ "$(tail -n 1 "$work/live.log")" = execl ] ||
    { cat "$work/live.log" >&2; fail "the stopped player ended with status $status, not 1 after execl"; }

  for game in selector mossbrook; do
    timeout 300 ./quon-player.gpe -check "$game" >"$work/check.out" 2>&1 ||
      { cat "$work/check.out" >&2; fail "-check $game found mistakes"; }
    grep -qx "$game: 0 errors, 0 warnings" "$work/check.out" || { cat "$work/check.out" >&2; fail "-check $game"; }
  done

  replay selector-handheld.txt
  replay mossbrook-playthrough.txt
  replay mossbrook-continue.txt
  echo "handheld archive test passed"
}

if [ "${1:-}" = --inside ]; then
  inside "$2"
  exit
fi

archive=$(realpath "${1:?usage: handheld_archive_test.sh ARCHIVE}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tar -C "$work" -xzf "$archive" || fail "cannot unpack $archive"
for program in quon-player.gpe menuforge; do
  file "$work/quon-player/$program" | grep -q "ELF 32-bit LSB executable, ARM, EABI5.*statically linked" ||
    fail "$program is not a static 32-bit ARM program: $(file "$work/quon-player/$program")"
  arm-linux-gnueabi-readelf -A "$work/quon-player/$program" | grep -q "Tag_CPU_arch: v5TE" ||
    fail "$program is not built for ARMv5TE"
done
for folder in fonts selector mossbrook; do
  [ -d "$work/quon-player/$folder" ] || fail "no $folder/ in the archive"
done
unshare --user --map-root-user --mount bash "$0" --inside "$work"
