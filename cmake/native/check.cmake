# The players' add-on check, natively: the same program over the stand-in's Windows functions.
add_library(orvisten_check STATIC ${CHECK_SOURCES})
target_include_directories(orvisten_check PUBLIC check)
target_compile_options(orvisten_check PRIVATE ${PLUGIN_WARNINGS})
target_link_libraries(orvisten_check PUBLIC orvisten)

add_executable(PellucanOrvisten-check check/console_posix.cpp)
target_link_libraries(PellucanOrvisten-check PRIVATE orvisten_check)
target_compile_options(PellucanOrvisten-check PRIVATE ${PLUGIN_WARNINGS})

target_link_libraries(unit_tests PRIVATE orvisten_check)
