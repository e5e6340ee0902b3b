# The Numlet program: its window classes in numlet_full_ui (so tests can link them), then the program itself.
file(GLOB NUMLET_FULL_UI_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
list(REMOVE_ITEM NUMLET_FULL_UI_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
add_library(numlet_full_ui STATIC ${NUMLET_FULL_UI_SOURCES} ${CMAKE_CURRENT_SOURCE_DIR}/NumletIcon.qrc)
target_compile_definitions(numlet_full_ui PRIVATE NUMLET_DOCUMENT_KEY="${NUMLET_DOCUMENT_KEY}")
# libcups: asking the scheduler whether a queue takes jobs and whether a job was taken, which Qt does not report.
find_package(Cups REQUIRED)
target_link_libraries(numlet_full_ui PUBLIC numlet_full_core numlet_common_gui numlet_tools_ui Qt6::Widgets Qt6::PrintSupport
                      PRIVATE Cups::Cups)

add_executable(Numlet ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(Numlet PRIVATE numlet_full_ui)
set_target_properties(Numlet PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NUMLET_BIN_DIR})
install(TARGETS Numlet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
