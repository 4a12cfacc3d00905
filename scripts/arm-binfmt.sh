# Sourced by the scripts that run ARM programs which start other ARM programs
# (scripts/arm-test.sh, tests/e2e/handheld_archive_test.sh), inside a user and
# mount namespace of their own.

# Mounts a binfmt_misc of the namespace's own and registers the qemu-arm at $1
# for 32-bit little-endian ARM programs ('F': the interpreter is opened now, so
# it is found from any folder and any root). A kernel older than 6.7 has no
# binfmt_misc per user namespace: there only a qemu-arm handler that the
# machine already has will do. Says why and returns 1 when neither can be had.
# The machine's own binfmt_misc is never changed.
register_qemu_arm() {
  local qemu=$1
  local magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x28\x00'
  local mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  if mount -t binfmt_misc none /proc/sys/fs/binfmt_misc 2>/dev/null; then
    # The kernel reads the \x escapes itself.
    printf '%s' ":qemu-arm:M::$magic:$mask:$qemu:F" >/proc/sys/fs/binfmt_misc/register
  elif [ -e /proc/sys/fs/binfmt_misc/qemu-arm ]; then
    echo "no binfmt_misc of its own here; using the machine's qemu-arm handler" >&2
  else
    echo "cannot mount a binfmt_misc in a user namespace (Linux 6.7 or later can)," >&2
    echo "and the machine has no qemu-arm handler: ARM programs cannot start others" >&2
    return 1
  fi
}
