# Sourced by scripts/windows.sh and scripts/windows-test.sh: the libraries for
# Windows and the configure of a Windows build folder against them.

# Builds the libraries (scripts/windows-deps.sh, cached; $jobs compilations at
# once), sets $libs to their folder and configures the build folder $1 with
# the toolchain, the build type $2 and the further cmake options after it; the
# logs go to the folder $scratch. What an earlier configure found holds only
# for the libraries it was configured with, which the build folder notes once
# its configure succeeded.
windows_configure() {
  local build=$1 type=$2
  shift 2
  QUON_JOBS=$jobs bash "$root/scripts/windows-deps.sh" | tee "$scratch/deps.log"
  libs=$(tail -n 1 "$scratch/deps.log")
  if [ "$(cat "$build/windows-libs" 2>/dev/null)" != "$libs" ]; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/windows-libs"
  fi
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw64.cmake" \
    -DQUON_WINDOWS_PREFIX="$libs" -DCMAKE_BUILD_TYPE="$type" -DQUON_SANITIZE=OFF -DQUON_BENCH=OFF "$@" \
    >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log" >&2; return 1; }
  echo "$libs" >"$build/windows-libs"
}
