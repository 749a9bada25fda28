# Where an install puts everything, relative to the prefix as Debian's games
# do it: the game in games/, its content in share/games/canyon-run/.
include(GNUInstallDirs)
set(CANYON_RUN_INSTALL_BINDIR games CACHE STRING "Where the game goes, relative to the prefix")
set(CANYON_RUN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/canyon-run CACHE STRING
    "Where the game's content goes, relative to the prefix")

# The game finds its content from its own location, so it stays relocatable.
file(RELATIVE_PATH installed_data /${CANYON_RUN_INSTALL_BINDIR} /${CANYON_RUN_INSTALL_DATADIR})
target_compile_definitions(vorn_game PRIVATE
  CANYON_RUN_INSTALLED_DATA="${installed_data}"
  CANYON_RUN_BUILD_TREE="${PROJECT_BINARY_DIR}"
  CANYON_RUN_SOURCE_DATA="${PROJECT_SOURCE_DIR}/data")
