# Screenshot renderer: .draw snapshots of the Windows host to PNG pictures, with Cairo.
find_package(PkgConfig REQUIRED)
pkg_check_modules(RENDER_DEPS REQUIRED IMPORTED_TARGET cairo freetype2)

set(RENDER_DIR ${CMAKE_SOURCE_DIR}/tools/render)
add_library(orvisten_render_core STATIC
  ${RENDER_DIR}/draw_list.cpp
  ${RENDER_DIR}/colour_text.cpp)
target_include_directories(orvisten_render_core PUBLIC ${RENDER_DIR})
target_compile_options(orvisten_render_core PRIVATE -Wall -Wextra -Wpedantic -Wshadow)

add_executable(orvisten-render ${RENDER_DIR}/main.cpp ${RENDER_DIR}/painter.cpp)
target_link_libraries(orvisten-render PRIVATE orvisten_render_core PkgConfig::RENDER_DEPS)
target_compile_options(orvisten-render PRIVATE -Wall -Wextra -Wpedantic -Wshadow)

add_executable(render_tests ${RENDER_DIR}/tests/render_test.cpp)
target_link_libraries(render_tests PRIVATE orvisten_render_core GTest::gtest GTest::gtest_main)
gtest_discover_tests(render_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${UNIT_TEST_TIMEOUT})
