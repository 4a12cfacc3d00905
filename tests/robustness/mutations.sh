# Mutations of a game folder, the kinds of damage a downloaded game can carry.
# Every choice comes from the seeded generator of robust_lib.sh, so a seed gives
# the same damage again. Each mutation appends one line saying what it did to
# $mutations_done. They change only entries inside the folder: a path is never
# followed through a link, and links are made only to the targets given in
# $link_targets (files and folders outside the game, /dev/zero, a missing file).

# Values that a number in a settings, map or XML file is replaced by.
mutation_numbers=(2147483647 -2147483648 2147483648 -2147483649 99999999999 -99999999999
                  4294967296 999999999999999999999 -1 0 65536)

# Appends a line to the description of the copy's damage.
note_mutation() {
  mutations_done+="  $*"$'\n'
}

# Fills the array `found` with the entries under folder $1 that `find` selects
# with the remaining arguments, as paths relative to $1, in a fixed order.
find_in() {
  local folder=$1
  shift
  mapfile -t found < <(cd "$folder" && find . -mindepth 1 "$@" | sed 's|^\./||' | LC_ALL=C sort)
}

# Sets REPLY to a random regular file of game $1 (a third of the time a settings,
# map or XML file, a third a picture, sound or music), or to "" when there is none.
pick_file() {
  rng_below 3
  if ((REPLY == 0)); then
    pick_text_file "$1"
    [ -n "$REPLY" ] && return
  elif ((REPLY == 1)); then
    pick_media_file "$1"
    [ -n "$REPLY" ] && return
  fi
  find_in "$1" -type f
  REPLY=""
  ((${#found[@]})) || return 0
  rng_below ${#found[@]}
  REPLY=${found[REPLY]}
}

# Sets REPLY to a random settings, map (Tiled's too) or XML file of game $1, or to "".
pick_text_file() {
  find_in "$1" -type f \( -name '*.ini' -o -name '*.map' -o -name '*.xml' -o -name '*.tmx' -o -name '*.tsx' \)
  REPLY=""
  ((${#found[@]})) || return 0
  rng_below ${#found[@]}
  REPLY=${found[REPLY]}
}

# Sets REPLY to a random picture, sound or music file of game $1 (its images,
# cutscenes, sounds and music folders), or to "".
pick_media_file() {
  find_in "$1" -type f \( -path './images/*' -o -path './cutscenes/*' -o -path './sounds/*' -o -path './music/*' \)
  REPLY=""
  ((${#found[@]})) || return 0
  rng_below ${#found[@]}
  REPLY=${found[REPLY]}
}

# Writes the file $1 anew: its first $2 bytes, then the text $3, then the bytes
# after the first $4 bytes.
splice_file() {
  local path=$1 keep=$2 text=$3 resume=$4
  { head -c "$keep" "$path"; printf '%s' "$text"; tail -c +$(( resume + 1 )) "$path"; } > "$path.splice"
  mv -f "$path.splice" "$path"
}

# XORs $3 random bytes among the first $2 of file $1 each with 1 to 255; sets
# `offsets` to where they are.
flip_bytes() {
  local path=$1 size=$2 count=$3 i offset mask old
  offsets=""
  for ((i = 0; i < count; i++)); do
    rng_below "$size"
    offset=$REPLY
    rng_below 255
    mask=$(( REPLY + 1 ))
    old=$(od -An -tu1 -j "$offset" -N 1 "$path" | tr -d ' \n')
    printf "\\$(printf '%03o' $(( old ^ mask )))" | dd of="$path" bs=1 seek="$offset" conv=notrunc status=none
    offsets+=" $offset"
  done
}

# Flips 1 to $3 random bytes among the first $2 (0: all) of the file of game $1
# that REPLY names; notes it under the label $4.
flip_picked() {
  local game=$1 limit=$2 most=$3 label=$4 file=$REPLY path size count
  [ -n "$file" ] || { note_mutation "$label: no file left"; return; }
  path="$game/$file"
  size=$(stat -c %s "$path")
  ((size > 0)) || { note_mutation "$label: $file is empty"; return; }
  ((limit > 0 && size > limit)) && size=$limit
  rng_below "$most"
  count=$(( REPLY + 1 ))
  flip_bytes "$path" "$size" "$count"
  note_mutation "$label: $count byte(s) of $file at$offsets"
}

# Flips 1 to 8 random bytes of a random file (each XORed with 1 to 255).
mutate_flip_bytes() {
  pick_file "$1"
  flip_picked "$1" 0 8 flip
}

# Flips 1 to 4 bytes among the first 64 of a random picture, sound or music file:
# where the decoders read sizes, counts and chunk lengths.
mutate_media_header() {
  pick_media_file "$1"
  flip_picked "$1" 64 4 "media header"
}

# Puts one media file's bytes in place of another's: a sound where a picture is
# named, a picture as music, a text file as a sound.
mutate_swap_media() {
  pick_media_file "$1"
  local target=$REPLY source
  [ -n "$target" ] || { note_mutation "swap media: no media file left"; return; }
  pick_file "$1"
  source=$REPLY
  [ -n "$source" ] && [ "$source" != "$target" ] || { note_mutation "swap media: nothing to swap in"; return; }
  cat "$1/$source" > "$1/$target.swap"
  mv -f "$1/$target.swap" "$1/$target"
  note_mutation "swap media: $target holds the bytes of $source"
}

# Cuts a random file at a random length shorter than it (possibly 0).
mutate_truncate() {
  pick_file "$1"
  local file=$REPLY size
  [ -n "$file" ] || { note_mutation "truncate: no file left"; return; }
  size=$(stat -c %s "$1/$file")
  ((size > 0)) || { note_mutation "truncate: $file is empty"; return; }
  rng_below "$size"
  truncate -s "$REPLY" "$1/$file"
  note_mutation "truncate: $file from $size to $REPLY bytes"
}

# Removes a random file or folder.
mutate_remove() {
  find_in "$1"
  ((${#found[@]})) || { note_mutation "remove: nothing left"; return; }
  rng_below ${#found[@]}
  local entry=${found[REPLY]}
  rm -rf -- "${1:?}/$entry"
  note_mutation "remove: $entry"
}

# Sets REPLY to a random entry of game $1 for a link: a third of the time the
# save folder or a saved game or map in it (existing or not, as a game could ship
# it), a third a settings, map or XML file, else any file or folder; "" when none.
pick_link_place() {
  local game=$1
  rng_below 3
  if ((REPLY == 0)); then
    rng_pick save save/save.ini save/village.map save/cottage.map save/lighthouse.map
    # A name inside the save folder only while that is a real folder of the game.
    if [ "$REPLY" = save ] || { [ -d "$game/save" ] && [ ! -L "$game/save" ]; }; then return; fi
  elif ((REPLY == 1)); then
    pick_text_file "$game"
    [ -n "$REPLY" ] && return
  fi
  find_in "$game"
  REPLY=""
  ((${#found[@]})) || return 0
  rng_below ${#found[@]}
  REPLY=${found[REPLY]}
}

# Replaces an entry (see pick_link_place) by a link to a random target of $link_targets.
mutate_symlink() {
  local game=$1 entry target
  pick_link_place "$game"
  entry=$REPLY
  [ -n "$entry" ] || { note_mutation "symlink: nothing left"; return; }
  rng_pick "${link_targets[@]}"
  target=$REPLY
  rm -rf -- "${game:?}/$entry"
  ln -s "$target" "$game/$entry"
  note_mutation "symlink: $entry -> $target"
}

# Replaces a random number in a settings, map or XML file by an extreme value.
mutate_number() {
  pick_text_file "$1"
  local file=$REPLY matches match offset
  [ -n "$file" ] || { note_mutation "number: no text file left"; return; }
  mapfile -t matches < <(grep -a -o -b -E -- '-?[0-9]+' "$1/$file")
  ((${#matches[@]})) || { note_mutation "number: none in $file"; return; }
  rng_below ${#matches[@]}
  match=${matches[REPLY]}
  offset=${match%%:*}
  match=${match#*:}
  rng_pick "${mutation_numbers[@]}"
  splice_file "$1/$file" "$offset" "$REPLY" $(( offset + ${#match} ))
  note_mutation "number: $file at byte $offset: $match -> $REPLY"
}

# Drops a random double quote of a settings or XML file.
mutate_drop_quote() {
  local file offsets offset
  mapfile -t found < <(cd "$1" && grep -r -l -a '"' --include='*.ini' --include='*.xml' . | sed 's|^\./||' | LC_ALL=C sort)
  ((${#found[@]})) || { note_mutation "quote: no file with quotes left"; return; }
  rng_below ${#found[@]}
  file=${found[REPLY]}
  mapfile -t offsets < <(grep -a -o -b '"' "$1/$file" | cut -d: -f1)
  ((${#offsets[@]})) || { note_mutation "quote: none in $file"; return; }
  rng_below ${#offsets[@]}
  offset=${offsets[REPLY]}
  splice_file "$1/$file" "$offset" "" $(( offset + 1 ))
  note_mutation "quote: dropped the one at byte $offset of $file"
}

# Duplicates a random element of an XML file (the lines from its start tag to its
# end tag), or a random line of a settings or map file.
mutate_duplicate() {
  pick_text_file "$1"
  local file=$REPLY path first last lines tag
  [ -n "$file" ] || { note_mutation "duplicate: no text file left"; return; }
  path="$1/$file"
  if [[ $file == *.xml ]]; then
    mapfile -t lines < <(grep -a -n -E '^[[:space:]]*<[A-Za-z]' "$path" | cut -d: -f1)
  else
    mapfile -t lines < <(grep -a -n '' "$path" | cut -d: -f1)
  fi
  ((${#lines[@]})) || { note_mutation "duplicate: no line in $file"; return; }
  rng_below ${#lines[@]}
  first=${lines[REPLY]}
  last=$first
  if [[ $file == *.xml ]]; then
    tag=$(sed -n "${first}p" "$path" | sed -E 's/^[[:space:]]*<([A-Za-z0-9_]+).*/\1/')
    if ! sed -n "${first}p" "$path" | grep -a -q -E "/>|</$tag>"; then
      last=$(awk -v from="$first" -v end="</$tag>" 'NR > from && index($0, end) { print NR; exit }' "$path")
      [ -n "$last" ] || last=$first
    fi
  fi
  { head -n "$last" "$path"; sed -n "${first},${last}p" "$path"; tail -n +$(( last + 1 )) "$path"; } > "$path.dup"
  mv -f "$path.dup" "$path"
  note_mutation "duplicate: lines $first-$last of $file"
}

# The kinds of mutation, chosen among with equal weight.
mutation_kinds=(mutate_flip_bytes mutate_truncate mutate_remove mutate_symlink
                mutate_number mutate_drop_quote mutate_duplicate mutate_media_header mutate_swap_media)

# Applies $2 random mutations to the game folder $1.
mutate_game() {
  local i
  for ((i = 0; i < $2; i++)); do
    rng_pick "${mutation_kinds[@]}"
    "$REPLY" "$1"
  done
}
