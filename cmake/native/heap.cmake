# The counting operator new and delete, for the binaries that measure the plugin's heap use.
add_library(counting_heap OBJECT ${CMAKE_SOURCE_DIR}/tests/heap/counting_heap.cpp)
target_include_directories(counting_heap PUBLIC ${CMAKE_SOURCE_DIR}/tests/heap)
target_link_libraries(counting_heap PUBLIC orvisten_sim)
