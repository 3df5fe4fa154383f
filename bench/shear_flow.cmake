# The thin-walled shear-flow step: TarvelSolv internals, with Eigen's SparseLU beside them.
find_package(Eigen3 REQUIRED NO_MODULE)
target_link_libraries(bench_shear_flow PRIVATE TarvelSolvObjects Eigen3::Eigen)
