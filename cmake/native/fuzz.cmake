# libFuzzer targets: the add-on list scan, its streaming against the whole-text scan, the cache
# line parsing and the whole catalogue build over the simulated game.
# Only clang has libFuzzer; other compilers skip this fragment.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)

  # The simulated game is checked by the sanitizers but gives the fuzzer no coverage to chase.
  add_library(orvisten_fuzz_sim STATIC ${SIM_NATIVE_SOURCES})
  target_include_directories(orvisten_fuzz_sim PUBLIC sim/include)
  target_compile_options(orvisten_fuzz_sim PRIVATE ${FUZZ_SANITIZERS})
  target_link_libraries(orvisten_fuzz_sim PUBLIC ${CMAKE_DL_LIBS})

  add_library(orvisten_fuzz_plugin STATIC ${PLUGIN_SOURCES})
  target_include_directories(orvisten_fuzz_plugin PUBLIC src sim/include)
  target_compile_options(orvisten_fuzz_plugin PUBLIC ${FUZZ_SANITIZERS} PRIVATE -fsanitize=fuzzer-no-link
    ${PLUGIN_WARNINGS})
  target_link_libraries(orvisten_fuzz_plugin PUBLIC orvisten_fuzz_sim)

  set(FUZZ_TARGETS)
  foreach(name addon_scan addon_stream cache_lines catalogue_build)
    add_executable(fuzz_${name} fuzz/${name}_fuzz.cpp)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_libraries(fuzz_${name} PRIVATE orvisten_fuzz_plugin)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
    list(APPEND FUZZ_TARGETS fuzz_${name})
  endforeach()
  # The streaming fuzzer holds the add-on check to the plugin: the check's own reading goes in.
  target_sources(fuzz_addon_stream PRIVATE ${CHECK_SOURCES})
  target_include_directories(fuzz_addon_stream PRIVATE check)
  add_custom_target(fuzzers DEPENDS ${FUZZ_TARGETS})
endif()
