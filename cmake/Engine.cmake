# The engine for other games, component "development" (left out of a plain install):
#   cmake --install build --component development --prefix P
# puts the headers in P/include/vorn/, libvorn.a in P/lib/, and a CMake package in
# P/lib/cmake/vorn/ so that another project's find_package(vorn) gets the target vorn::vorn,
# which brings Allegro, TinyXML, Allegro's PNG add-on and zlib with it.
include(CMakePackageConfigHelpers)
set(VORN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/vorn)

# The engine stands on src/files/ (file reads and writes, the map format, the
# XML guard): its library and headers go along, the headers beside the engine's.
file(GLOB vorn_headers ${PROJECT_SOURCE_DIR}/src/engine/*.h ${PROJECT_SOURCE_DIR}/src/files/*.h)
install(FILES ${vorn_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vorn
        COMPONENT development EXCLUDE_FROM_ALL)
install(TARGETS vorn vorn_files EXPORT vornTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development EXCLUDE_FROM_ALL)
install(EXPORT vornTargets NAMESPACE vorn:: DESTINATION ${VORN_CMAKE_DIR}
        COMPONENT development EXCLUDE_FROM_ALL)

# The pkg-config modules vorn links, as "PREFIX module" pairs: the package config finds each
# again on the user's machine under the same imported target name (PkgConfig::PREFIX).
set(VORN_PKGCONFIG_DEPENDENCIES "ALLEGRO allegro" "TINYXML tinyxml" "LOADPNG loadpng")
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/vornConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vornConfig.cmake INSTALL_DESTINATION ${VORN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vornConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vornConfig.cmake ${PROJECT_BINARY_DIR}/vornConfigVersion.cmake
        DESTINATION ${VORN_CMAKE_DIR} COMPONENT development EXCLUDE_FROM_ALL)
