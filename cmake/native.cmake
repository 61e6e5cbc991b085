# Native build: the plugin's code over the simulated game, for fast tests.
set(PLUGIN_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)

# The simulated game as the native harnesses link it: the stand-in script hook on a POSIX fibre,
# the world and the Windows functions over the real file system. The fuzzers build it again.
# Natives come in one file per concern (sim/natives_*.cpp), each adding its table.
file(GLOB SIM_NATIVES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/natives*.cpp)
set(SIM_NATIVE_SOURCES
  sim/world.cpp
  sim/arms.cpp
  sim/builtin_counts.cpp
  ${SIM_NATIVES}
  sim/controls.cpp
  sim/script_hook/script_hook.cpp
  sim/script_hook/fibre_posix.cpp
  sim/windows_standin.cpp
  sim/windows_check.cpp
  sim/wide.cpp
  sim/player_files.cpp
  sim/player_disk.cpp)
add_library(orvisten_sim STATIC ${SIM_NATIVE_SOURCES})
target_include_directories(orvisten_sim PUBLIC sim/include)
target_link_libraries(orvisten_sim PUBLIC ${CMAKE_DL_LIBS})
target_compile_options(orvisten_sim PRIVATE -Wall -Wextra)

add_library(orvisten STATIC ${PLUGIN_SOURCES})
target_include_directories(orvisten PUBLIC src sim/include)
target_compile_options(orvisten PRIVATE ${PLUGIN_WARNINGS})
target_link_libraries(orvisten PUBLIC orvisten_sim)

enable_testing()
find_package(GTest REQUIRED)
file(GLOB UNIT_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/unit/*.cpp)
add_executable(unit_tests ${UNIT_TEST_SOURCES})
target_link_libraries(unit_tests PRIVATE orvisten GTest::gtest GTest::gtest_main)
target_compile_definitions(unit_tests PRIVATE FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
  PUBLIC_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/data/fixtures" GAME_DATA_DIR="${CMAKE_SOURCE_DIR}/data/game"
  DATA_DIR="${CMAKE_SOURCE_DIR}/data" SHARED_DIR="${CMAKE_SOURCE_DIR}/../shared")
include(GoogleTest)
# A test that waits on the simulated game for what never comes fails at its bound; this bound is
# the last resort for one that hangs anyway, so a regression fails instead of stalling CI.
set(UNIT_TEST_TIMEOUT 120)
gtest_discover_tests(unit_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${UNIT_TEST_TIMEOUT})
# Every include in src/ points down its layers (runtime, catalogue, menu and actions, the entry).
add_test(NAME SourceLayers COMMAND ${CMAKE_SOURCE_DIR}/tools/check-layers.sh ${CMAKE_SOURCE_DIR}/src)
# ... and that check fails, naming the include, on an upward include, a circle, an unknown folder.
add_test(NAME SourceLayersCheckFails COMMAND ${CMAKE_SOURCE_DIR}/tests/unit/check_layers_test.sh)
set_tests_properties(SourceLayers SourceLayersCheckFails PROPERTIES TIMEOUT ${UNIT_TEST_TIMEOUT})

# Further native targets (benchmarks, fuzzers, tools) each keep their own fragment here.
file(GLOB NATIVE_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/native/*.cmake)
foreach(fragment ${NATIVE_FRAGMENTS})
  include(${fragment})
endforeach()
