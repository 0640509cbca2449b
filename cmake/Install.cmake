# `cmake --install` and `cpack -G DEB`: the program sits in libexec and is started by a launcher
# (bin/kardyl) that gives it a per-user working folder; mzl goes on the PATH; the icon and the
# colour schemes are kept in share/kardyl for the launcher to copy; the desktop finds the entry
# and a PNG icon in the usual places.
include(GNUInstallDirs)

add_subdirectory(packaging)

install(TARGETS mzl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/tamrokl.ico
              ${PROJECT_BINARY_DIR}/resources/colors.clr
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kardyl)
# The dictionary, when the build made it (resources/CMakeLists.txt); every user reads this copy.
if(TARGET kardyl_dictionary)
  install(FILES ${PROJECT_BINARY_DIR}/resources/bel-rus.mzl DESTINATION ${CMAKE_INSTALL_DATADIR}/kardyl)
endif()

if(TARGET kardyl)
  install(TARGETS kardyl RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kardyl)
  install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/kardyl DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/kardyl.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/kardyl.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
endif()

# The Debian package.
set(KARDYL_PACKAGE_MAINTAINER "Kardyl maintainers <kardyl@localhost>"
    CACHE STRING "Maintainer field of the .deb")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kardyl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Belarusian-Russian dictionary")
set(CPACK_PACKAGE_DESCRIPTION
    "Kardyl looks words up in a Belarusian-Russian dictionary: from Belarusian by\n\
head-word, from Russian by a whole-word search of the translations. mzl builds,\n\
checks and searches dictionary files from the command line. With apertium-bel-rus\n\
and lttoolbox-dev installed, the first start builds a dictionary of about 45,000\n\
words from the Apertium lexicon.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KARDYL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "apertium-bel-rus, lttoolbox-dev")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
