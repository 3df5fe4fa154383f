# The mesh generator benchmark links the generator layer.
target_link_libraries(bench_trigen_mesh PRIVATE platform_trigen)
