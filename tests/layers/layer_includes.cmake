# Checks that every quoted include of the sources points down or within its own
# folder, following the order of the layers:
#   common | platform | world | audio | actions, presentation | check | game | main
# Run as: cmake -DROOT=<source tree> -P layer_includes.cmake
# Each include against the order is printed as FILE:LINE: the folder it reaches;
# an include of a header found in no folder, or in two, is printed too. The
# script fails when it printed any.

# Each folder and the folders its files may include from (its own first).
set(allowed_common common)
set(allowed_player/platform player/platform common)
set(allowed_player/world player/world player/platform common)
set(allowed_player/audio player/audio player/world player/platform common)
set(allowed_player/actions player/actions player/audio player/world player/platform common)
set(allowed_player/presentation player/presentation player/audio player/world player/platform common)
set(allowed_player/check player/check player/actions player/presentation player/audio player/world
    player/platform common)
set(allowed_player/game player/game player/check player/actions player/presentation player/audio
    player/world player/platform common)
set(allowed_player player player/game player/check player/actions player/presentation player/audio
    player/world player/platform common)
set(allowed_menuforge menuforge common)
set(folders common player/platform player/world player/audio player/actions player/presentation
    player/check player/game player menuforge)

if(NOT ROOT)
  message(FATAL_ERROR "layer_includes.cmake needs -DROOT=<source tree>")
endif()

# The folder of every header, by its file name.
foreach(folder IN LISTS folders)
  file(GLOB headers RELATIVE "${ROOT}/${folder}" "${ROOT}/${folder}/*.h")
  foreach(header IN LISTS headers)
    list(APPEND "home_${header}" ${folder})
  endforeach()
endforeach()

set(faults 0)
foreach(folder IN LISTS folders)
  file(GLOB sources RELATIVE "${ROOT}" "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(included "${CMAKE_MATCH_1}")
      get_filename_component(name "${included}" NAME)
      set(homes ${home_${name}})
      list(LENGTH homes count)
      if(count EQUAL 0)
        message("${source}:${number}: error: \"${included}\" is in none of the layers' folders")
        math(EXPR faults "${faults} + 1")
      elseif(count GREATER 1)
        message("${source}:${number}: error: \"${included}\" is in more than one folder: ${homes}")
        math(EXPR faults "${faults} + 1")
      else()
        list(FIND allowed_${folder} "${homes}" place)
        if(place EQUAL -1)
          message("${source}:${number}: error: \"${included}\" is in ${homes}, which ${folder} may not include")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) against the order of the layers")
endif()
message("every include follows the order of the layers")
