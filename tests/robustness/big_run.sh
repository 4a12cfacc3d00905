# Shared start of the big robustness runs outside CI (scripts/mutate-games.sh,
# scripts/kill-test.sh): the sanitized desktop build of scripts/test.sh, brought
# up to date (made first when missing), and the sanitizer settings the tests
# have under ctest.

# Sets $build to the sanitized desktop build folder ($QUON_BUILD, default
# build-tests/desktop of the checkout $1), configured and built.
prepare_big_run() {
  local root=$1
  build=${QUON_BUILD:-$root/build-tests/desktop}
  if [ ! -f "$build/CMakeCache.txt" ]; then
    bash "$root/scripts/setup.sh" --tests
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUON_SANITIZE=ON -DQUON_HANDHELD=OFF
  fi
  # Two jobs at most: the machine is shared.
  cmake --build "$build" -j 2 >/dev/null
  export ASAN_OPTIONS="exitcode=86"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:exitcode=87"
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0:exitcode=88"
}
