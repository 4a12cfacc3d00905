# Reads a saved game file ("save/save.ini") as the player's INI writer lays it
# out and tells whether it is complete.

# Checks the saved game $1: it ends with a line feed; every line is a group
# "[name]", an int entry key=number or a text entry key="text"; group "general"
# has zone, herox, heroy, hero_dir and hero_id; group "inventory" has item0,
# item1, ... without gaps; group "delayed_actions" has action, zone, time, x and y
# for slots 0, 1, ... without gaps, and nothing else. Prints what is wrong and
# returns 1, or prints "zone ZONE pending ACTIONS in TIME": the first delayed
# action's list and the milliseconds it still had to wait ("-" when there is none).
check_saved_game() {
  local file=$1
  [ -s "$file" ] || { echo "empty"; return 1; }
  [ "$(tail -c 1 "$file" | od -An -tu1 | tr -d ' ')" = 10 ] || { echo "does not end with a line feed"; return 1; }
  awk '
    function fail(why) { print why; bad = 1; exit 1 }
    /^\[[A-Za-z0-9_]+\]$/ { group = substr($0, 2, length($0) - 2); groups[group] = 1; next }
    /^[A-Za-z0-9_]+=-?[0-9]+$/ {
      if (group == "") fail("an entry before any group: " $0)
      split($0, kv, "="); ints[group "/" kv[1]] = kv[2]; keys[group] = keys[group] " " kv[1]; next
    }
    /^[A-Za-z0-9_]+="([^"\\]|\\.)*"$/ {
      if (group == "") fail("an entry before any group: " $0)
      key = substr($0, 1, index($0, "=") - 1)
      value = substr($0, index($0, "=") + 2); value = substr(value, 1, length(value) - 1)
      texts[group "/" key] = value; keys[group] = keys[group] " " key; next
    }
    { fail("line " NR " is not a group or an entry: " substr($0, 1, 80)) }
    END {
      if (bad) exit 1
      if (!("general" in groups)) fail("no group general")
      if (!("general/zone" in texts)) fail("general has no zone")
      split("herox heroy hero_dir hero_id", wanted, " ")
      for (i in wanted) if (!(("general/" wanted[i]) in ints)) fail("general has no " wanted[i])
      n = split(keys["inventory"], items, " ")
      for (i = 0; i < n; i++) if (!(("inventory/item" i) in ints)) fail("inventory has " n " entries but no item" i)
      n = split(keys["delayed_actions"], entries, " ")
      if (n % 5) fail("delayed_actions has " n " entries, not five per slot")
      for (i = 0; i < n / 5; i++) {
        if (!(("delayed_actions/action" i) in texts) || !(("delayed_actions/zone" i) in texts) ||
            !(("delayed_actions/time" i) in ints) || !(("delayed_actions/x" i) in ints) ||
            !(("delayed_actions/y" i) in ints)) fail("delayed_actions slot " i " is incomplete")
      }
      pending = (("delayed_actions/action0") in texts) ? texts["delayed_actions/action0"] : "-"
      wait = (("delayed_actions/time0") in ints) ? ints["delayed_actions/time0"] : "-"
      print "zone " texts["general/zone"] " pending " pending " in " wait
    }' "$file"
}

# Copies the saved game in the save folder $1 into the empty folder $2 as its
# last commit left it, as the player reads it: the files whose names do not
# begin with "."; then, when a commit was cut short, the rollback journal
# ".journal" it left names files whose former content it holds ("file NAME
# SIZE", the bytes and a line feed) or that did not exist before ("none NAME"),
# up to its line "end". Prints what is wrong with a damaged journal and returns 1.
committed_save_view() {
  local from=$1 to=$2 journal=$1/.journal offset line name size
  local LC_ALL=C
  find "$from" -mindepth 1 -maxdepth 1 -type f ! -name '.*' -exec cp {} "$to"/ \;
  [ -e "$journal" ] || return 0
  [ "$(head -n 1 "$journal")" = "quon save journal 1" ] || { echo "the journal does not begin as one"; return 1; }
  offset=$(head -n 1 "$journal" | wc -c)
  while :; do
    line=$(tail -c +$((offset + 1)) "$journal" | head -n 1)
    offset=$((offset + ${#line} + 1))
    case $line in
      end) return 0 ;;
      "none "*) rm -f "$to/${line#none }" ;;
      "file "*)
        name=${line#file } size=${line##* }
        name=${name% *}
        tail -c +$((offset + 1)) "$journal" | head -c "$size" > "$to/$name"
        offset=$((offset + size + 1))
        ;;
      *) echo "the journal holds the line '${line:0:80}'"; return 1 ;;
    esac
  done
}
