# The extended-precision inner product: TarvelSolv internals.
target_include_directories(bench_ext_dot PRIVATE ${CMAKE_SOURCE_DIR}/solver/src)
