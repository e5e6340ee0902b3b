# numlet_common_gui: the Qt pieces both programs share (About window, dialog/shell/clipboard seams,
# settings and data locations, Chinese user interface, system-menu items, general error report, icons).
file(GLOB NUMLET_COMMON_GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.h)
add_library(numlet_common_gui STATIC ${NUMLET_COMMON_GUI_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/gui/IconTheme.qrc)
target_link_libraries(numlet_common_gui PUBLIC numlet_common Qt6::Widgets Qt6::Gui Qt6::Core PRIVATE Qt6::Svg)

# The installed data folder (help.html, skins) as seen from the installed programs, so a staged or relocated install
# finds its own files.
include(GNUInstallDirs)
file(RELATIVE_PATH NUMLET_DATA_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR}/numlet)
target_compile_definitions(numlet_common_gui PRIVATE NUMLET_INSTALLED_DATA_DIR="${NUMLET_DATA_FROM_BIN}")
