# The massive storage benchmark: the compound's record stored and loaded through the massive library.
target_link_libraries(bench_massive_storage PRIVATE TarvelMass platform_trigen)
target_include_directories(bench_massive_storage PRIVATE ${CMAKE_SOURCE_DIR}/testsupport)
