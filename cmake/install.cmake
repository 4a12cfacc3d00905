# Installs the player's working folder: the programs side by side, the default
# font under the name game.ini's "font" key uses, and the selector game's folder.
set(QUON_FONT_SOURCE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    CACHE FILEPATH "TrueType font installed as fonts/dejavusans.ttf")

install(TARGETS quon-player menuforge RUNTIME DESTINATION .)
install(FILES ${QUON_FONT_SOURCE} DESTINATION fonts RENAME dejavusans.ttf)
# The selector's own files; menuforge writes the rest of it at every start.
# A game's art/ folder holds the sources its pictures are built from
# (scripts/build-art.sh): the player never reads them, so they stay behind.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/selector/ DESTINATION selector PATTERN art EXCLUDE)
install(DIRECTORY DESTINATION selector/save)
install(DIRECTORY DESTINATION selector/zones)
install(DIRECTORY DESTINATION selector/images)
# The demo game, listed by the selector beside any game the user adds.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/games/mossbrook DESTINATION . PATTERN art EXCLUDE)
