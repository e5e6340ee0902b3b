# NumletS: the window classes in numlet_simple_ui (shared with the window tests) and the program itself.
file(GLOB NUMLET_SIMPLE_UI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(REMOVE_ITEM NUMLET_SIMPLE_UI_SOURCES ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
add_library(numlet_simple_ui STATIC ${NUMLET_SIMPLE_UI_SOURCES} ${CMAKE_CURRENT_LIST_DIR}/NumletSIcon.qrc)
target_link_libraries(numlet_simple_ui PUBLIC numlet_common_gui numlet_common Qt6::Widgets PRIVATE Qt6::Svg)

add_executable(NumletS ${CMAKE_CURRENT_LIST_DIR}/main.cpp ${CMAKE_CURRENT_LIST_DIR}/NumletS.qrc)
target_link_libraries(NumletS PRIVATE numlet_simple_ui)
install(TARGETS NumletS RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
