# The temporary folders the tests run in: each test program gets a folder of
# its own under ROOT as its TMPDIR.
#   cmake -DMODE=prepare -DROOT=... -DNAMES=a,b -P scratch_folders.cmake
#     empties ROOT and makes the folder of each program named.
#   cmake -DMODE=check -DROOT=... -P scratch_folders.cmake
#     fails, naming them, when the programs left anything in their folders.
if(MODE STREQUAL "prepare")
  file(REMOVE_RECURSE "${ROOT}")
  string(REPLACE "," ";" NAMES "${NAMES}")
  foreach(name IN LISTS NAMES)
    file(MAKE_DIRECTORY "${ROOT}/${name}")
  endforeach()
elseif(MODE STREQUAL "check")
  file(GLOB left RELATIVE "${ROOT}" "${ROOT}/*/*")
  if(left)
    list(JOIN left "\n  " shown)
    message(FATAL_ERROR "the tests left temporary files in ${ROOT}:\n  ${shown}")
  endif()
  message(STATUS "the tests left no temporary files")
else()
  message(FATAL_ERROR "MODE must be prepare or check")
endif()
