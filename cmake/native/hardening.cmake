# Hardening and measurement beside the unit tests: the seeded soak run (with the counting
# allocator, hence its own binary) and the per-frame cost driver for callgrind. Neither is part
# of the default build; mk/hardening.mk builds them where it needs them.
file(GLOB SOAK_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/soak/*.cpp)
add_executable(soak EXCLUDE_FROM_ALL ${SOAK_SOURCES})
target_compile_options(soak PRIVATE -Wall -Wextra)
target_link_libraries(soak PRIVATE orvisten counting_heap)

add_executable(frame_cost EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/frame_cost.cpp)
target_compile_options(frame_cost PRIVATE -Wall -Wextra)
target_link_libraries(frame_cost PRIVATE orvisten)
