# Timing of the add-on scan, the catalogue build and a model change; built only on request (`make bench`).
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(catalogue_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/catalogue_bench.cpp)
  target_link_libraries(catalogue_bench PRIVATE orvisten benchmark::benchmark)
  target_compile_definitions(catalogue_bench PRIVATE PUBLIC_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/data/fixtures")
  add_executable(model_change_bench EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/model_change_bench.cpp)
  target_link_libraries(model_change_bench PRIVATE orvisten benchmark::benchmark)
endif()
