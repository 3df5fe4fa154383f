# The massive storage benchmark: the compound's record stored and loaded through the massive library.
target_link_libraries(bench_massive_storage PRIVATE TarvelMass)
