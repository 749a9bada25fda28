# The Debian package of the game (component "game" only), built by scripts/package.sh:
#   cpack -G DEB   in a configured build folder; the .deb lands in <build>/package/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME canyon-run)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${CANYON_RUN_DEVELOPER})
set(CPACK_PACKAGE_CONTACT ${CANYON_RUN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game of steering down a scrolling canyon")
set(CPACK_PACKAGE_DESCRIPTION
    "A small arcade game: a craft flies along one screen row while the course\n\
scrolls under it. Steer around the obstacles with the arrow keys; every\n\
touch of a rock costs health, spins the craft and sets the ground on fire.\n\
Reach the end of the canyon to win.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the game: the engine's development files are not part of it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};game;/")
# Debian wants manual pages and changelogs gzipped; a plain install keeps them as they are.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressDocs.cmake)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CANYON_RUN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${CANYON_RUN_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The map editor the package's extension (share/games/canyon-run/tiled/) plugs into.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS tiled)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

include(CPack)
