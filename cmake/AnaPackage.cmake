# The Debian package (scripts/package): the programs under /usr, so they are on the PATH
# and in the menu. No maintainer scripts: the menu and the icon caches are refreshed by
# the triggers of the packages that own them, and removing the package leaves nothing.
set(ANA_PACKAGE_MAINTAINER "Nuera maintainers <maintainers@users.noreply.c-seed-393ed5f8.example>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuera)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ANA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku analysers: classic, large-board and colour puzzles")
# The summary comes first; CPack indents the lines after it.
set(CPACK_PACKAGE_DESCRIPTION
  "Seven desktop programs (ana9x9, ana15, ana16, ana25, ana28, ana9c, ana12c) that
fill what follows in a Sudoku puzzle, search with a stack of trial placements and
say whether it has one answer, several or none, with an exact count by a SAT solver;
anabatch analyses puzzle files without a window. The windows are in Japanese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ANA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; what the programs load or use by name is added:
# Qt's platform plugins for the window, the IPA Gothic fonts the boards' Japanese text is
# drawn in, and Qt's own translations for the Japanese buttons of its dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
