# numlet_common_gui: the Qt pieces both programs share (About window, dialog/shell/clipboard seams,
# settings location, Chinese user interface, system-menu items, general error report, printer seam).
file(GLOB NUMLET_COMMON_GUI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/gui/*.h)
add_library(numlet_common_gui STATIC ${NUMLET_COMMON_GUI_SOURCES})
target_include_directories(numlet_common_gui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/gui)
target_compile_options(numlet_common_gui PRIVATE -Wall -Wextra)
target_link_libraries(numlet_common_gui PUBLIC numlet_common Qt6::Widgets Qt6::Gui Qt6::Core Qt6::PrintSupport)
