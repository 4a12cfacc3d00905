# shellcheck shell=bash
# Builds libraries for another system from Debian 12's own source packages:
# what scripts/handheld.sh (ARM) and scripts/windows-deps.sh (Windows) share.
# The packages are fetched with apt-get through a private list of the
# machine's archives as deb-src entries, its lists kept in a cache folder: the
# machine's own apt configuration and lists are left as they are. The caller
# names a recipe build_PACKAGE for each package, run in the unpacked package's
# folder with $prefix, $jobs and $work set, and calls debian_libs.

# Writes the machine's archives as deb-src entries into the folder $1.
write_source_entries() {
  local parts=$1 file
  mkdir -p "$parts"
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    sed -E 's/^Types:.*\bdeb\b.*/Types: deb-src/' "$file" >"$parts/$(basename "$file")"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$file" >"$parts/$(basename "$file" .list)-src.list"
  done
}

# debian_apt_setup STATE SCRATCH: sets the array debian_apt to apt-get with the
# deb-src list written in SCRATCH and its lists and archives kept in STATE.
debian_apt_setup() {
  local state=$1 scratch=$2
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial"
  write_source_entries "$scratch/sources.list.d"
  : >"$scratch/sources.list"
  debian_apt=(apt-get -q -o "Dir::Etc::sourcelist=$scratch/sources.list"
              -o "Dir::Etc::sourceparts=$scratch/sources.list.d"
              -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache" -o "APT::Sandbox::User=root")
}

# debian_source_dscs SCRATCH PACKAGE...: refreshes the source lists (keeping an
# earlier run's when the archive cannot be read) and sets source_dscs to the
# .dsc file of each package, one a line, sorted.
debian_source_dscs() {
  local scratch=$1
  shift
  if ! "${debian_apt[@]}" update >"$scratch/update.log" 2>&1; then
    cat "$scratch/update.log" >&2
    "${debian_apt[@]}" source --print-uris "$1" >/dev/null 2>&1 ||
      { echo "cannot read Debian's source lists" >&2; return 1; }
    echo "cannot update Debian's source lists: using those of an earlier run"
  fi
  "${debian_apt[@]}" source --print-uris "$@" >"$scratch/uris"
  source_dscs=$(sed -nE "s/^'[^']*' ([^ ]+\.dsc) .*/\1/p" "$scratch/uris" | sort)
  [ "$(wc -l <<<"$source_dscs")" -eq "$#" ] || {
    cat "$scratch/uris" >&2
    echo "not every source package was found" >&2
    return 1
  }
}

# The files that the .dsc file $1 names, one a line.
dsc_files() {
  sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$1"
}

# debian_source_download FOLDER SCRATCH PACKAGE...: downloads the source
# packages into FOLDER (those already there are kept). A package whose Debian
# part the archive lacks is taken as its upstream tarball alone (unpack_source
# says so); any other missing file fails.
debian_source_download() {
  local folder=$1 scratch=$2 dsc file missing=0
  shift 2
  mkdir -p "$folder"
  (cd "$folder" && "${debian_apt[@]}" source --download-only "$@") >"$scratch/download.log" 2>&1 || true
  while read -r dsc; do
    [ -f "$folder/$dsc" ] || { echo "missing: $dsc" >&2; missing=1; continue; }
    while read -r file; do
      [ -f "$folder/$file" ] || [[ $file == *.debian.tar.* ]] || { echo "missing: $file" >&2; missing=1; }
    done < <(dsc_files "$folder/$dsc")
  done <<<"$source_dscs"
  [ "$missing" -eq 0 ] || { cat "$scratch/download.log" >&2; return 1; }
}

# The .dsc file of the source package $1 in $sources: the one named in
# $source_dscs (one a line) when it is set, else the latest there.
source_dsc() {
  if [ -n "${source_dscs:-}" ]; then
    echo "$sources/$(grep -m 1 "^$1_" <<<"$source_dscs")"
  else
    ls "$sources/$1"_*.dsc | sort -V | tail -n 1
  fi
}

# Dates the files in folder $1 so that the made ones (aclocal.m4, configure,
# Makefile.in, config.h.in) are newer than what they are made from, Debian's
# patches included: make then never runs autoconf or automake again, which
# might not be the versions the package was made with.
settle_made_files() {
  local t0=$(($(date +%s) - 100))
  find "$1" -exec touch -h -d "@$t0" {} +
  find "$1" -name aclocal.m4 -exec touch -d "@$((t0 + 1))" {} +
  find "$1" -name configure -exec touch -d "@$((t0 + 2))" {} +
  find "$1" \( -name Makefile.in -o -name config.h.in -o -name '*.h.in' \) -exec touch -d "@$((t0 + 3))" {} +
}

# Unpacks the source package $1 (its Debian patches applied) and prints its
# folder; when Debian's archive lacked its Debian part, unpacks its upstream
# tarball alone and says so.
unpack_source() {
  local dsc debian
  dsc=$(source_dsc "$1")
  rm -rf "${work:?}/$1"
  debian=$(dsc_files "$dsc" | grep '\.debian\.tar\.' || true)
  if [ -z "$debian" ] || [ -f "$(dirname "$dsc")/$debian" ]; then
    dpkg-source --no-check -x "$dsc" "$work/$1" >>"$work/$1.log" 2>&1
  else
    echo "$1: Debian's archive lacks its Debian part ($debian): built from the upstream tarball alone" >&2
    mkdir -p "$work/$1"
    tar -xf "$(dirname "$dsc")/$(dsc_files "$dsc" | grep -m 1 '\.orig\.tar\.')" -C "$work/$1" --strip-components=1
  fi
  settle_made_files "$work/$1"
  echo "$work/$1"
}

# Replaces an old package's config.sub and config.guess in folder $1 with the
# build machine's, which know every target Debian builds for.
refresh_config_scripts() {
  cp /usr/share/misc/config.sub /usr/share/misc/config.guess "$1/"
}

# build_source_packages SOURCES PREFIX WORK JOBS WHAT PACKAGE...: unpacks each
# package from SOURCES into WORK and runs its recipe build_PACKAGE there, in
# the order given, installing into PREFIX; WHAT names the target in messages.
build_source_packages() {
  # shellcheck disable=SC2034 # jobs: the recipes read it
  local sources=$1 prefix=$2 work=$3 jobs=$4 what=$5 name folder status
  shift 5
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" "$work"
  for name in "$@"; do
    folder=$(unpack_source "$name")
    # A subshell of its own, so that its first failing command ends the build.
    set +e
    (set -e; cd "$folder"; "build_$name") >>"$work/$name.log" 2>&1
    status=$?
    set -e
    if [ "$status" -ne 0 ]; then
      tail -n 40 "$work/$name.log" >&2
      echo "building $name for $what failed (log: $work/$name.log)" >&2
      return 1
    fi
    echo "built $(basename "$(source_dsc "$name")" .dsc)"
  done
}

# build_into_cache FOLDER COMMAND...: runs COMMAND PREFIX WORK, which builds
# into the folder PREFIX, beside FOLDER, and renames PREFIX to FOLDER whole, so
# a folder by that name always holds every library.
build_into_cache() {
  local folder=$1 part
  shift
  part=$(mktemp -d "$folder.part.XXXXXX")
  "$@" "$part/prefix" "$part/work"
  rm -rf "$part/work"
  if ! mv -T "$part/prefix" "$folder" 2>/dev/null; then
    echo "$(basename "$folder"): another run made it meanwhile"
  fi
  rm -rf "$part"
}

# debian_libs CACHE NAME WHAT SCRATCH RECIPE BUILD JOBS PACKAGE...: sets libs
# to the folder CACHE/NAME-libs-KEY of the libraries built from the source
# packages, KEY hashing their versions, this file and the text RECIPE (the
# recipe's files, the compiler's version); unless it is there already, fetches
# the packages into CACHE/NAME-sources and builds it with BUILD SOURCES JOBS
# PREFIX WORK. WHAT names the target in messages; the apt lists are kept in
# CACHE/NAME-apt.
debian_libs() {
  local cache=$1 name=$2 what=$3 scratch=$4 recipe=$5 build=$6 jobs=$7 key start
  shift 7
  echo "=== Debian's source packages ==="
  debian_apt_setup "$cache/$name-apt" "$scratch"
  debian_source_dscs "$scratch" "$@"
  key=$( { echo "$source_dscs"; cat "${BASH_SOURCE[0]}"; echo "$recipe"; } | sha256sum | cut -c1-16)
  libs="$cache/$name-libs-$key"
  if [ -d "$libs" ]; then
    echo "libraries for $what: $libs (built before)"
    return
  fi
  debian_source_download "$cache/$name-sources" "$scratch" "$@"
  echo "=== libraries for $what ==="
  start=$(date +%s)
  build_into_cache "$libs" "$build" "$cache/$name-sources" "$jobs"
  echo "libraries for $what built in $(($(date +%s) - start)) s: $libs"
}

# Builds and installs libxml2 as the player reads XML, configured with the
# target's configure function $1: documents in memory, their entities; nothing
# from the network, no other encodings than those libxml2 knows itself.
build_player_libxml2() {
  "$1" --without-python --without-iconv --without-icu --without-lzma --without-zlib \
    --without-http --without-ftp --without-modules --without-debug --without-catalog --without-docbook \
    --without-legacy --without-readline --without-history
  make -j"$jobs" libxml2.la
  make install-libLTLIBRARIES install-pkgconfigDATA
  make -C include install
}
