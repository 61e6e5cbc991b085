# Windows build: the shipped plugin, linked against ScriptHookV.dll by its decorated names.
enable_language(RC)
set(SCRIPT_HOOK_IMPORTS ${CMAKE_BINARY_DIR}/libScriptHookV.a)
# Made inside the build folder: dlltool names the members after the path it is given, and the
# linker lays out the import table in the order of those names.
add_custom_command(OUTPUT ${SCRIPT_HOOK_IMPORTS}
  COMMAND ${DLLTOOL} -d ${CMAKE_SOURCE_DIR}/src/runtime/ScriptHookV.def -l libScriptHookV.a
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/src/runtime/ScriptHookV.def
  COMMENT "Import library for ScriptHookV.dll")
add_custom_target(script_hook_imports DEPENDS ${SCRIPT_HOOK_IMPORTS})

# Each shipped file's version resource, from one template.
function(version_resource output type internal_name file_name description)
  set(RC_FILE_TYPE ${type})
  set(RC_INTERNAL_NAME ${internal_name})
  set(RC_FILE_NAME ${file_name})
  set(RC_DESCRIPTION ${description})
  configure_file(${CMAKE_SOURCE_DIR}/src/runtime/version.rc.in ${output} @ONLY)
endfunction()
version_resource(${CMAKE_BINARY_DIR}/version.rc VFT_DLL PellucanOrvisten PellucanOrvisten.asi
  "Pellucan Orvisten: skin menu for Grand Theft Auto V (Script Hook V plugin)")

add_library(PellucanOrvisten SHARED ${PLUGIN_SOURCES} ${CMAKE_BINARY_DIR}/version.rc)
add_dependencies(PellucanOrvisten script_hook_imports)
set_target_properties(PellucanOrvisten PROPERTIES PREFIX "" SUFFIX ".asi")
target_include_directories(PellucanOrvisten PRIVATE src)
# C++ only: windres takes none of these.
target_compile_options(PellucanOrvisten PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-O2>")
# Nothing beside the game but the script hook: the C++ runtime goes inside, and nothing is exported.
# No time stamp in the header: the same commit builds the same bytes.
target_link_options(PellucanOrvisten PRIVATE -static -static-libgcc -static-libstdc++ -s
  -Wl,--exclude-all-symbols -Wl,--no-insert-timestamp)
target_link_libraries(PellucanOrvisten PRIVATE ${SCRIPT_HOOK_IMPORTS} user32 kernel32 shell32 ole32 uuid)

# The players' add-on check: a console program beside the plugin, sharing the plugin's own scan,
# cache reading and folder lookup, and nothing that calls the game.
version_resource(${CMAKE_BINARY_DIR}/check-version.rc VFT_APP PellucanOrvisten-check PellucanOrvisten-check.exe
  "Pellucan Orvisten add-on check: why an add-on ped is or is not in the menu")
add_executable(PellucanOrvisten-check check/console_windows.cpp ${CHECK_SOURCES}
  src/catalogue/addon_scan.cpp src/catalogue/addon_read.cpp src/catalogue/addon_places.cpp
  src/catalogue/cache_lines.cpp src/catalogue/catalogue_plan.cpp src/catalogue/game_edition.cpp
  src/catalogue/text_bytes.cpp
  ${CMAKE_BINARY_DIR}/check-version.rc)
target_include_directories(PellucanOrvisten-check PRIVATE src check)
target_compile_options(PellucanOrvisten-check PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Wpedantic;-O2>")
target_link_options(PellucanOrvisten-check PRIVATE -municode -static -static-libgcc -static-libstdc++ -s
  -Wl,--no-insert-timestamp)
target_link_libraries(PellucanOrvisten-check PRIVATE shell32 ole32 advapi32 version uuid)

# The Windows side of the simulated game (script hook stand-in, host) keeps its own fragments.
file(GLOB WINDOWS_FRAGMENTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/windows/*.cmake)
foreach(fragment ${WINDOWS_FRAGMENTS})
  include(${fragment})
endforeach()
