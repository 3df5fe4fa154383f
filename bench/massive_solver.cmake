# The massive solver benchmark: TarvelSolv internals and Eigen's SimplicialLDLT beside the skyline.
find_package(Eigen3 REQUIRED NO_MODULE)
target_link_libraries(bench_massive_solver PRIVATE TarvelSolvObjects Eigen3::Eigen)
target_include_directories(bench_massive_solver PRIVATE
  ${CMAKE_SOURCE_DIR}/solver/src ${CMAKE_SOURCE_DIR}/solver/tests)
