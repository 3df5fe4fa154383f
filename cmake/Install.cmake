# The installed program: the program with the shared libraries it needs (in lib/tarvel, found
# relative to the program), its data folder share/tarvel (the section database and the export
# defaults), the desktop entry, the file types and the icon; and its Debian package
# (`cpack -G DEB` in the build folder).
if(NOT TARGET Tarvel)
  return()
endif()

tarvel_shared_libraries(tarvel_runtime_libraries Tarvel)
install(TARGETS ${tarvel_runtime_libraries} LIBRARY DESTINATION ${TARVEL_INSTALL_LIBDIR})

# The install runs, moved, prints a report from the command line and is what the file
# manager's MIME lookup names for both kinds of file (scripts/install_check.sh).
add_test(NAME install_check
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/install_check.sh ${CMAKE_BINARY_DIR}
                 $<TARGET_FILE:tarvel_make_fixture>)
set_tests_properties(install_check PROPERTIES LABELS install RUN_SERIAL TRUE)

set(CPACK_PACKAGE_NAME tarvel)
set(CPACK_PACKAGE_VENDOR "The Tarvel developers")
set(CPACK_PACKAGE_CONTACT "The Tarvel developers <tarvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cross-sectional parameters and stresses of beams")
set(CPACK_PACKAGE_DESCRIPTION "Draw the cross-section of a beam, thin-walled or massive, and compute its \
parameters (area, centroid, second moments, torsion and warping constants, shear centre) and its stresses under \
the eight section forces.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package holds the programs without their debugging information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_LICENSE GPL-3+)
# The shared libraries the program links are named by dpkg-shlibdeps (its own libraries in
# lib/tarvel excepted); the report's faces and the software OpenGL drivers
# are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, libgl1-mesa-dri, libegl-mesa0")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_GENERATOR DEB)
include(CPack)
