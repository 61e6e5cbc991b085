# The simulated game under Wine, one module since one module holds the world: our stand-in
# ScriptHookV.dll, the script hook's seven functions (sim/script_hook/, exported by their decorated
# names in ScriptHookV.def) over the simulated world, with the scenario host (sim/host/) linked in.
# orvisten-host.exe, the game's executable, only enters the host.
add_library(scenario_host OBJECT
  sim/host/host.cpp
  sim/host/scenario.cpp
  sim/host/scenario_tokens.cpp
  sim/host/scenario_parse.cpp
  sim/host/scenario_runner.cpp
  sim/host/scenario_world.cpp
  sim/host/scenario_frames.cpp
  sim/host/scenario_library.cpp
  sim/host/scenario_check.cpp
  sim/host/scenario_install.cpp
  sim/host/scenario_expect.cpp
  sim/host/scenario_args.cpp
  sim/host/scenario_setup.cpp
  sim/host/scenario_driving.cpp
  sim/host/scenario_expectations.cpp
  sim/host/menu_reader.cpp
  sim/host/plugin_loader.cpp
  sim/host/import_timing.cpp
  sim/host/resources.cpp
  sim/host/check_run.cpp
  sim/host/files.cpp)
file(GLOB SIM_NATIVES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/sim/natives*.cpp)
add_library(ScriptHookV_standin SHARED
  sim/world.cpp
  sim/arms.cpp
  sim/builtin_counts.cpp
  ${SIM_NATIVES}
  sim/controls.cpp
  sim/player_files.cpp
  sim/wide.cpp
  sim/script_hook/script_hook.cpp
  sim/script_hook/fibre_win32.cpp
  sim/script_hook/ScriptHookV.def)
set_target_properties(ScriptHookV_standin PROPERTIES OUTPUT_NAME ScriptHookV PREFIX "")
foreach(part scenario_host ScriptHookV_standin)
  # Quoted includes only: <windows.h> must be the real one, not the native build's stand-in.
  target_compile_options(${part} PRIVATE -iquote ${CMAKE_SOURCE_DIR}/sim/include -Wall -Wextra -O2)
  target_compile_definitions(${part} PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
endforeach()
target_link_libraries(ScriptHookV_standin PRIVATE scenario_host shell32 ole32 uuid)
# Wine finds no MinGW runtime DLLs: everything goes inside.
target_link_options(ScriptHookV_standin PRIVATE -static -static-libgcc -static-libstdc++)

add_executable(orvisten-host sim/host/host_main.cpp)
target_link_libraries(orvisten-host PRIVATE ScriptHookV_standin)
target_link_options(orvisten-host PRIVATE -static -static-libgcc -static-libstdc++)
# GCC misreads the fiber intrinsic of the MinGW headers as an out-of-bounds access.
set_source_files_properties(sim/script_hook/fibre_win32.cpp PROPERTIES COMPILE_OPTIONS -Wno-array-bounds)

# The plugin's reading of the add-on list against the C runtime's own text mode, run under Wine.
add_executable(text-mode-read-test tests/wine/text_mode_read.cpp src/catalogue/addon_read.cpp
  src/catalogue/addon_scan.cpp)
target_include_directories(text-mode-read-test PRIVATE src)
target_compile_options(text-mode-read-test PRIVATE -Wall -Wextra -O2)
target_link_options(text-mode-read-test PRIVATE -static -static-libgcc -static-libstdc++)
