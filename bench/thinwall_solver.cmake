# bench_thinwall_solver: the thin-walled entry of TarvelSolv.
target_link_libraries(bench_thinwall_solver PRIVATE TarvelSolv)
