# The outline-points benchmark: the massive library's meshing and the generator's statics.
target_link_libraries(bench_outline_points PRIVATE TarvelMass platform_trigen)
