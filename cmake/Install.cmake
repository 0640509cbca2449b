# `cmake --install` and `cpack -G DEB`: the program sits in libexec and is started by a launcher
# (bin/kardyl) that gives it a per-user working folder; mzl goes on the PATH; the icon and the
# colour schemes are kept in share/kardyl for the launcher to copy; the desktop finds the entry,
# the icons and the AppStream data in the usual places. Two components: `data`, the dictionary
# (the same on every architecture, package kardyl-data), and `main`, everything else (kardyl).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME main)
add_subdirectory(packaging)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${PROJECT_BINARY_DIR}/packaging)

install(TARGETS mzl RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/pictures/tamrokl.ico
              ${PROJECT_BINARY_DIR}/resources/colors.clr
        DESTINATION ${CMAKE_INSTALL_DATADIR}/kardyl)
# The dictionary, when the build made it (resources/CMakeLists.txt); every user reads this copy.
if(TARGET kardyl_dictionary)
  install(FILES ${PROJECT_BINARY_DIR}/resources/bel-rus.mzl DESTINATION ${CMAKE_INSTALL_DATADIR}/kardyl
          COMPONENT data)
endif()
# Every Debian package carries its own copyright and changelog.
install(FILES ${made}/doc/changelog.gz ${packaging}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kardyl-data COMPONENT data)
install(FILES ${made}/doc/mzl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The user's page is what the program's help menu opens, so it stays uncompressed; the README
# keeps its picture beside it.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/kardyl.html
              ${made}/doc/changelog.gz ${packaging}/copyright
        DESTINATION ${KARDYL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/docs/screenshot.png DESTINATION ${KARDYL_DOCDIR}/docs)

if(TARGET kardyl)
  install(TARGETS kardyl RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/kardyl)
  install(PROGRAMS ${made}/kardyl DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${made}/doc/kardyl.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${packaging}/kardyl.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${packaging}/example.kardyl.kardyl.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${made}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
endif()

# Stripped installs (cpack, `cmake --install --strip`) also lose the compiler's .comment and
# .note sections, as Debian's own packages do.
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/mzl"
         "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/libexec/kardyl/kardyl")
    foreach(binary IN LISTS binaries)
      execute_process(COMMAND strip --remove-section=.comment --remove-section=.note ${binary}
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])

# The Debian packages: kardyl, and kardyl-data with the dictionary, which kardyl depends on.
set(KARDYL_PACKAGE_MAINTAINER
    "Kardyl maintainers <maintainers@users.noreply.c-seed-4f213a56.example>"
    CACHE STRING "Maintainer field of the .deb")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kardyl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Belarusian-Russian dictionary")
set(CPACK_PACKAGE_DESCRIPTION
    "Kardyl looks words up in a Belarusian-Russian dictionary: from Belarusian by\n\
head-word, from Russian by a whole-word search of the translations. The\n\
dictionary, made from the lexicons of the Apertium machine-translation system,\n\
comes with the program. mzl builds, checks and searches dictionary files from\n\
the command line and imports other dictionaries.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KARDYL_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL main data)
set(CPACK_COMPONENTS_GROUPING IGNORE)
set(CPACK_DEBIAN_MAIN_PACKAGE_NAME kardyl)
set(CPACK_DEBIAN_MAIN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_MAIN_PACKAGE_DEPENDS "kardyl-data (= ${PROJECT_VERSION})")
# Qt's translations give the file dialog and the message boxes' buttons the user's language.
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Qt's Wayland plugin: native on a Wayland desktop, where the clipboard is the selection and the
# window comes forward through the desktop's activation; without it X11 through XWayland.
set(CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS "${CPACK_DEBIAN_MAIN_PACKAGE_RECOMMENDS}, qt6-wayland")
# `mzl import-apertium` reads Apertium's Belarusian-Russian data with lttoolbox's tools, and more
# Russian forms from apertium-rus-ukr and hunspell-ru.
# xdg-open is how Qt finds the browser that shows the user's page where no desktop tells it; every
# desktop brings it, and its own recommendations pull in a terminal on a minimal system.
set(CPACK_DEBIAN_MAIN_PACKAGE_SUGGESTS
    "xdg-utils, apertium-bel-rus, lttoolbox-dev, apertium-rus-ukr, hunspell-ru")
# CPack puts the one summary line before each package's own description.
set(CPACK_DEBIAN_MAIN_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME kardyl-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DATA_DESCRIPTION
    "The dictionary Kardyl looks words up in, made from the lexicons of the\n\
Apertium machine-translation system. It is the same on every architecture;\n\
the program itself is in the package kardyl.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
