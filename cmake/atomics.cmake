# Links libatomic into every program when 64-bit atomics need it.
include(CheckCXXSourceCompiles)
include(CMakePushCheckState)

set(quon_atomic_probe [=[
#include <atomic>
#include <cstdint>
std::atomic<std::int64_t> counter{0};
int main() { return static_cast<int>(counter.fetch_add(1) + counter.load()); }
]=])
check_cxx_source_compiles("${quon_atomic_probe}" QUON_ATOMICS_BUILTIN)
if(NOT QUON_ATOMICS_BUILTIN)
  cmake_push_check_state()
  list(APPEND CMAKE_REQUIRED_LIBRARIES atomic)
  check_cxx_source_compiles("${quon_atomic_probe}" QUON_ATOMICS_WITH_LIBATOMIC)
  cmake_pop_check_state()
  if(NOT QUON_ATOMICS_WITH_LIBATOMIC)
    message(FATAL_ERROR "64-bit atomics need libatomic, which this toolchain does not have")
  endif()
  link_libraries(atomic)
endif()
