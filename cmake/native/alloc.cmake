# The no-allocation property test and the catalogue build's peak heap replace the global
# operator new and delete, so they get a binary of their own instead of changing the allocator
# under every other unit test.
add_executable(alloc_tests ${CMAKE_SOURCE_DIR}/tests/alloc/allocation_test.cpp
  ${CMAKE_SOURCE_DIR}/tests/alloc/build_heap_test.cpp)
target_include_directories(alloc_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit)
target_compile_options(alloc_tests PRIVATE -Wall -Wextra)
target_compile_definitions(alloc_tests PRIVATE PUBLIC_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/data/fixtures")
target_link_libraries(alloc_tests PRIVATE orvisten counting_heap GTest::gtest GTest::gtest_main)
gtest_discover_tests(alloc_tests DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${UNIT_TEST_TIMEOUT})
