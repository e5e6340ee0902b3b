# The Debian package (cpack -G DEB in the build tree; ./run.sh package): everything cmake --install puts down,
# below /usr. The MIME, desktop and icon databases are refreshed by the triggers of the packages that own them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME numlet)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Numlet")
set(CPACK_PACKAGE_CONTACT "Numlet developers <numlet@numlet.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "document calculator, one-line calculator and command-line calculator")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Numlet calculates documents of expressions written line by line and saved as .qlc files; NumletS is its\n"
       "one-line calculator with a history; numlet-cli brings the same engine and tools to the command line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://numlet.example.org/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The tool bar's icons come from this theme where the desktop's own theme has none.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adwaita-icon-theme, hicolor-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, xdg-utils")
include(CPack)
