# The mesh-size estimate benchmark: the massive library's meshing and the generator's statics.
target_link_libraries(bench_mesh_estimate PRIVATE TarvelMass platform_trigen)
