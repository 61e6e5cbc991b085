# The no-allocation property test replaces the global operator new and delete, so it gets a
# binary of its own instead of changing the allocator under every other unit test.
add_executable(alloc_tests ${CMAKE_SOURCE_DIR}/tests/alloc/allocation_test.cpp)
target_include_directories(alloc_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/unit)
target_compile_options(alloc_tests PRIVATE -Wall -Wextra)
target_link_libraries(alloc_tests PRIVATE orvisten counting_heap GTest::gtest GTest::gtest_main)
gtest_discover_tests(alloc_tests DISCOVERY_MODE PRE_TEST)
