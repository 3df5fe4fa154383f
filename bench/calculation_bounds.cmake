# The calculation-bounds benchmark: the massive library's meshing and calculation.
target_link_libraries(bench_calculation_bounds PRIVATE TarvelMass platform_trigen)
