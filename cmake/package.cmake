# The system layout of the desktop player and the Debian package made of it.
#
# Every rule here belongs to the install component "system", left out of a plain
# `cmake --install build --prefix DIR`: that one still fills DIR with the
# portable folder of cmake/install.cmake. `cpack -G DEB` installs this component
# alone under /usr:
#   games/quon-player                          the player
#   lib/games/quon-player/menuforge            run by the player only
#   share/games/quon-player/                   the data folder: the selector's
#                                              fixed files, the shipped games and
#                                              fonts/dejavusans.ttf, a link to the
#                                              font of the fonts-dejavu-core package
#   share/applications/quon-player.desktop     the desktop menus' entry, with its
#   share/icons/hicolor/.../quon-player.*      icon
#   share/metainfo/org.example.quon_player.metainfo.xml   what software centres show
#   share/man/man6/{quon-player,menuforge}.6.gz
#   share/doc/quon-player/                     README, guide, file formats, copyright, changelog
# `cmake --install build --component system --prefix /usr/local` installs the
# same layout elsewhere.

set(QUON_PACKAGE_MAINTAINER "Quon-Player team <quon-player@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
# Software centres fetch the screenshot (docs/screenshot.png) from the web.
set(QUON_SCREENSHOT_URL "https://quon-player.example.org/screenshot.png"
    CACHE STRING "Web address of docs/screenshot.png, named in the AppStream metainfo file")

set(quon_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(quon_generated ${PROJECT_BINARY_DIR}/packaging)
set(quon_data share/games/quon-player)
set(quon_doc share/doc/quon-player)
set(quon_dir_permissions OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
set(quon_file_permissions OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# The manual pages and the changelog carry the version of the project() line.
configure_file(${quon_packaging}/quon-player.6.in ${quon_generated}/quon-player.6 @ONLY)
configure_file(${quon_packaging}/menuforge.6.in ${quon_generated}/menuforge.6 @ONLY)
configure_file(${quon_packaging}/changelog.in ${quon_generated}/changelog @ONLY)
configure_file(${quon_packaging}/quon-player.metainfo.xml.in ${quon_generated}/org.example.quon_player.metainfo.xml
               @ONLY)

# Installs `source` gzipped (best compression, no name or time stamp inside, as
# Debian asks) as `name` in `destination`, in the system component.
function(quon_install_gzipped source destination name)
  set(packed ${quon_generated}/gz/${name})
  install(CODE "
    file(MAKE_DIRECTORY \"${quon_generated}/gz\")
    execute_process(COMMAND gzip -9 -n -c \"${source}\" OUTPUT_FILE \"${packed}\"
                    RESULT_VARIABLE quon_gzip_status)
    if(NOT quon_gzip_status EQUAL 0)
      message(FATAL_ERROR \"gzip ${source} failed: \${quon_gzip_status}\")
    endif()" COMPONENT system EXCLUDE_FROM_ALL)
  install(FILES ${packed} DESTINATION ${destination} PERMISSIONS ${quon_file_permissions}
          COMPONENT system EXCLUDE_FROM_ALL)
endfunction()

# The programs: the player on the games' path, menuforge beside nothing else.
install(TARGETS quon-player RUNTIME DESTINATION games COMPONENT system EXCLUDE_FROM_ALL)
install(TARGETS menuforge RUNTIME DESTINATION lib/games/quon-player COMPONENT system EXCLUDE_FROM_ALL)

# The data folder. The selector's generated files and every saved game live in
# the user's own folder, so neither the selector's empty folders nor a game's
# save/ folder are shipped; nor the art/ folders, the sources the pictures are
# built from.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/selector/ DESTINATION ${quon_data}/selector
        FILE_PERMISSIONS ${quon_file_permissions} DIRECTORY_PERMISSIONS ${quon_dir_permissions}
        COMPONENT system EXCLUDE_FROM_ALL
        PATTERN art EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/mossbrook DESTINATION ${quon_data}
        FILE_PERMISSIONS ${quon_file_permissions} DIRECTORY_PERMISSIONS ${quon_dir_permissions}
        COMPONENT system EXCLUDE_FROM_ALL
        PATTERN save EXCLUDE PATTERN art EXCLUDE)

# The font is the fonts-dejavu-core package's file, linked, never copied. The link
# is relative when the font lies under the prefix (/usr in the package: links
# within /usr must be relative), absolute otherwise.
install(CODE "
  set(quon_font_dir \"\${CMAKE_INSTALL_PREFIX}/${quon_data}/fonts\")
  set(quon_font_target \"${QUON_FONT_SOURCE}\")
  string(FIND \"\${quon_font_target}\" \"\${CMAKE_INSTALL_PREFIX}/\" quon_font_at)
  if(quon_font_at EQUAL 0)
    file(RELATIVE_PATH quon_font_target \"\${quon_font_dir}\" \"\${quon_font_target}\")
  endif()
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${quon_font_dir}\")
  file(REMOVE \"\$ENV{DESTDIR}\${quon_font_dir}/dejavusans.ttf\")
  file(CREATE_LINK \"\${quon_font_target}\" \"\$ENV{DESTDIR}\${quon_font_dir}/dejavusans.ttf\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${quon_font_dir}/dejavusans.ttf -> \${quon_font_target}\")
  " COMPONENT system EXCLUDE_FROM_ALL)

# The desktop menus' entry and its icon.
install(FILES ${quon_packaging}/quon-player.desktop DESTINATION share/applications
        PERMISSIONS ${quon_file_permissions} COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${quon_packaging}/quon-player.png DESTINATION share/icons/hicolor/48x48/apps
        PERMISSIONS ${quon_file_permissions} COMPONENT system EXCLUDE_FROM_ALL)
install(FILES ${quon_packaging}/quon-player.svg DESTINATION share/icons/hicolor/scalable/apps
        PERMISSIONS ${quon_file_permissions} COMPONENT system EXCLUDE_FROM_ALL)
# What software centres show: the AppStream metainfo file.
install(FILES ${quon_generated}/org.example.quon_player.metainfo.xml DESTINATION share/metainfo
        PERMISSIONS ${quon_file_permissions} COMPONENT system EXCLUDE_FROM_ALL)

# The manual pages and the documentation.
quon_install_gzipped(${quon_generated}/quon-player.6 share/man/man6 quon-player.6.gz)
quon_install_gzipped(${quon_generated}/menuforge.6 share/man/man6 menuforge.6.gz)
quon_install_gzipped(${PROJECT_SOURCE_DIR}/README.md ${quon_doc} README.md.gz)
quon_install_gzipped(${PROJECT_SOURCE_DIR}/docs/making-games.md ${quon_doc} making-games.md.gz)
quon_install_gzipped(${PROJECT_SOURCE_DIR}/docs/file-formats.md ${quon_doc} file-formats.md.gz)
quon_install_gzipped(${quon_generated}/changelog ${quon_doc} changelog.gz)
install(FILES ${quon_packaging}/copyright DESTINATION ${quon_doc}
        PERMISSIONS ${quon_file_permissions} COMPONENT system EXCLUDE_FROM_ALL)

# The Debian package: the system component under /usr, installed through DESTDIR
# so that the rules above see the real prefix.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quon-player)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for tile-based 2D adventure games made of data files")
set(CPACK_PACKAGE_DESCRIPTION
"Quon-Player plays adventure games made entirely of plain files: a world of
16 x 16 pixel cells that scrolls around a walking hero, things to look at and
use, text boxes with speaker pictures, an inventory, cutscenes, music and
sounds, and a saved game to continue later. It starts with a selector, a small
world with one icon per installed game; leaving a game brings the selector
back. Escape leaves (the game is saved), F11 switches to fullscreen, F12 saves
a screenshot; the keys can be changed in ~/.config/quon-player/controls.ini.

It comes with Mossbrook: The Dark Lighthouse, a short demo game, and a guide
for writing games with a text editor and a paint program.")
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};quon;system;/")
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${quon_dir_permissions})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The player loads SDL_mixer and libxml2 by name while it starts, so the
# shared-library scan cannot see them: their packages are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl-mixer1.2 (>= 1.2.12), libxml2 (>= 2.9.14)")
# eSpeak NG too, loaded by name when speech first starts.
if(QUON_SPEECH AND NOT QUON_LINK_DIRECT)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libespeak-ng1 (>= 1.51)")
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
