# The simulated game for Windows: ScriptHookV.dll (the script hook over the simulated world, plus
# the scenario host) and orvisten-host.exe, which only calls into it. One module holds the world.
add_library(script_hook_standin SHARED
  sim/world.cpp
  sim/player_files.cpp
  sim/script_hook.cpp
  sim/fibre_win32.cpp
  sim/win/plugin_loader.cpp
  sim/win/scenario.cpp
  sim/win/scenario_tokens.cpp
  sim/win/scenario_parse.cpp
  sim/win/scenario_runner.cpp
  sim/win/scenario_expect.cpp
  sim/win/menu_reader.cpp
  sim/win/host.cpp
  sim/win/files.cpp
  sim/win/resources.cpp
  sim/win/check_run.cpp
  sim/win/import_timing.cpp
  sim/win/ScriptHookV.def)
set_target_properties(script_hook_standin PROPERTIES OUTPUT_NAME ScriptHookV PREFIX "")
# Quoted includes only: <windows.h> must be the real one, not the native build's stand-in.
target_compile_options(script_hook_standin PRIVATE -iquote ${CMAKE_SOURCE_DIR}/sim/include)
target_compile_definitions(script_hook_standin PRIVATE WIN32_LEAN_AND_MEAN NOMINMAX)
target_compile_options(script_hook_standin PRIVATE -Wall -Wextra -O2)
target_link_libraries(script_hook_standin PRIVATE shell32 ole32 uuid)
# Wine finds no MinGW runtime DLLs: everything goes inside.
target_link_options(script_hook_standin PRIVATE -static -static-libgcc -static-libstdc++)

add_executable(orvisten-host sim/win/host_main.cpp)
target_link_libraries(orvisten-host PRIVATE script_hook_standin)
target_link_options(orvisten-host PRIVATE -static -static-libgcc -static-libstdc++)
# GCC misreads the fiber intrinsic of the MinGW headers as an out-of-bounds access.
set_source_files_properties(sim/fibre_win32.cpp PROPERTIES COMPILE_OPTIONS -Wno-array-bounds)

# The plugin's reading of the add-on list against the C runtime's own text mode, run under Wine.
add_executable(text-mode-read-test tests/wine/text_mode_read.cpp src/catalogue/addon_read.cpp
  src/catalogue/addon_scan.cpp)
target_include_directories(text-mode-read-test PRIVATE src)
target_compile_options(text-mode-read-test PRIVATE -Wall -Wextra -O2)
target_link_options(text-mode-read-test PRIVATE -static -static-libgcc -static-libstdc++)
