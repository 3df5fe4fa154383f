# The extended-precision inner product: TarvelSolv internals, with the solver's kernels.
target_link_libraries(bench_ext_dot PRIVATE TarvelSolvObjects)
