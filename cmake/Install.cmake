# Installing Canyon Run the way Debian's games are laid out, all relative to the prefix (so
# `cmake --install build --prefix P` and CPack's /usr both work):
#   games/canyon-run                     the program
#   games/canyon-run-maptool             the course tool (build/tools/maptool), named so that it
#                                        cannot clash with another package's maptool
#   share/games/canyon-run/              its content, data/ as it stands
#   share/games/canyon-run/tiled/        the Tiled extension (tools/tiled/canyon-run.js)
#   share/applications/, share/icons/hicolor/, share/metainfo/, share/mime/packages/,
#   share/man/man6/, share/doc/canyon-run/   the desktop's and the distribution's files
# Component "game" is all of that; "development" (cmake/Engine.cmake) is the engine for other
# games and is left out of a plain install.
include(GNUInstallDirs)
set(CANYON_RUN_INSTALL_BINDIR games CACHE STRING "Where the game goes, relative to the prefix")
set(CANYON_RUN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/canyon-run CACHE STRING
    "Where the game's content goes, relative to the prefix")
set(CANYON_RUN_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/canyon-run)

# Who and what the package says it is, and where the project is published: its repository,
# whose docs/ holds the pictures the AppStream file shows. Everything that names them reads
# these; a distribution that publishes it elsewhere sets them on the command line.
set(CANYON_RUN_APP_ID io.github.canyon_run.CanyonRun CACHE STRING
    "Reverse-DNS id of the desktop app")
set(CANYON_RUN_HOMEPAGE https://github.com/canyon-run/canyon-run CACHE STRING "Project homepage")
set(CANYON_RUN_PICTURES_URL https://raw.githubusercontent.com/canyon-run/canyon-run/main/docs
    CACHE STRING "Where the project's docs/ pictures are published")
set(CANYON_RUN_SCREENSHOT_URL ${CANYON_RUN_PICTURES_URL}/screenshot.png)
set(CANYON_RUN_MAINTAINER "Canyon Run developers <canyon-run@users.noreply.github.com>"
    CACHE STRING "Package maintainer")
set(CANYON_RUN_DEVELOPER "The Canyon Run developers")
# The code and the generated content alike; LICENSE holds the text, which dist/copyright.in
# repeats in Debian's machine-readable form under this SPDX id.
set(CANYON_RUN_LICENSE Zlib)
# The day of this version's release; move it with the version in project().
set(CANYON_RUN_RELEASE_DATE 2026-12-16)
set(CANYON_RUN_CHANGELOG_DATE "Wed, 16 Dec 2026 00:00:00 +0000")

# The game finds its content from its own location, so it stays relocatable.
file(RELATIVE_PATH installed_data /${CANYON_RUN_INSTALL_BINDIR} /${CANYON_RUN_INSTALL_DATADIR})
target_compile_definitions(canyon_config PRIVATE
  CANYON_RUN_INSTALLED_DATA="${installed_data}"
  CANYON_RUN_BUILD_TREE="${PROJECT_BINARY_DIR}"
  CANYON_RUN_SOURCE_DATA="${PROJECT_SOURCE_DIR}/data")

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(dist_out ${PROJECT_BINARY_DIR}/dist)
configure_file(${dist}/canyon-run.desktop.in ${dist_out}/${CANYON_RUN_APP_ID}.desktop @ONLY)
configure_file(${dist}/canyon-run.metainfo.xml.in ${dist_out}/${CANYON_RUN_APP_ID}.metainfo.xml
               @ONLY)
configure_file(${dist}/canyon-run.6.in ${dist_out}/canyon-run.6 @ONLY)
configure_file(${dist}/canyon-run-maptool.6.in ${dist_out}/canyon-run-maptool.6 @ONLY)
configure_file(${dist}/changelog.in ${dist_out}/changelog @ONLY)
configure_file(${dist}/copyright.in ${dist_out}/copyright @ONLY)

install(TARGETS canyon-run RUNTIME DESTINATION ${CANYON_RUN_INSTALL_BINDIR} COMPONENT game)
# install(TARGETS) cannot rename, and only it strips; so the tool is copied under its installed
# name and stripped the way install(TARGETS) would (--strip, CPack's CPACK_STRIP_FILES).
set(installed_maptool ${CANYON_RUN_INSTALL_BINDIR}/canyon-run-maptool)
install(PROGRAMS $<TARGET_FILE:maptool> DESTINATION ${CANYON_RUN_INSTALL_BINDIR}
        RENAME canyon-run-maptool COMPONENT game)
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed_maptool}\")
endif()" COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CANYON_RUN_INSTALL_DATADIR}
        COMPONENT game)
# The Tiled extension beside the content, for a modder to link into ~/.config/tiled/extensions/.
install(FILES ${PROJECT_SOURCE_DIR}/tools/tiled/canyon-run.js
        DESTINATION ${CANYON_RUN_INSTALL_DATADIR}/tiled COMPONENT game)
install(FILES ${dist_out}/${CANYON_RUN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${dist_out}/${CANYON_RUN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        COMPONENT game)
# The course pack's file type; Debian's shared-mime-info rebuilds its cache by a trigger, a plain
# install wants update-mime-database PREFIX/share/mime.
install(FILES ${dist}/canyon-run-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME canyon-run.xml COMPONENT game)
install(FILES ${dist_out}/canyon-run.6 ${dist_out}/canyon-run-maptool.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${dist_out}/changelog ${dist_out}/copyright DESTINATION ${CANYON_RUN_DOCDIR}
        COMPONENT game)

include(${CMAKE_CURRENT_LIST_DIR}/Engine.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Package.cmake)
