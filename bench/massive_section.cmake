# The massive section benchmark: meshing and calculation through the massive library.
target_link_libraries(bench_massive_section PRIVATE TarvelMass platform_trigen)
