# Installed layout: bin/spirehold, share/spirehold/ (the tuning data), a desktop entry and an icon.
include(GNUInstallDirs)
# Installing and packaging need the game only (`make package` builds it first), not the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(CMAKE_SKIP_PACKAGE_ALL_DEPENDENCY ON)
install(TARGETS spirehold RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/spirehold
        FILES_MATCHING PATTERN "*.json" PATTERN "*.ttf" PATTERN "*.md")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/spirehold.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/spirehold.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spirehold)
set(CPACK_PACKAGE_VERSION 0.1.0)
set(CPACK_PACKAGE_CONTACT "Spirehold maintainers <maintainers@users.noreply.c-seed-f57c79ce.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Wave-defence game: a tower, an archer and waves of mobs")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The linked libraries' packages come from dpkg-shlibdeps; what is loaded at run time without
# being linked (the font file, the GL drivers behind libepoxy) is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1, libgl1-mesa-dri")
include(CPack)
