# The massive solver benchmark: TarvelSolv internals, with Eigen's SimplicialLDLT and, where
# SuiteSparse is installed, CHOLMOD beside the skyline.
find_package(Eigen3 REQUIRED NO_MODULE)
target_link_libraries(bench_massive_solver PRIVATE TarvelSolvObjects Eigen3::Eigen)
target_include_directories(bench_massive_solver PRIVATE
  ${CMAKE_SOURCE_DIR}/solver/src ${CMAKE_SOURCE_DIR}/solver/tests)
find_path(CHOLMOD_INCLUDE_DIR cholmod.h PATH_SUFFIXES suitesparse)
find_library(CHOLMOD_LIBRARY cholmod)
if(CHOLMOD_INCLUDE_DIR AND CHOLMOD_LIBRARY)
  target_include_directories(bench_massive_solver SYSTEM PRIVATE ${CHOLMOD_INCLUDE_DIR})
  target_link_libraries(bench_massive_solver PRIVATE ${CHOLMOD_LIBRARY})
  target_compile_definitions(bench_massive_solver PRIVATE TARVEL_HAVE_CHOLMOD=1)
else()
  message(STATUS "CHOLMOD not found (libsuitesparse-dev): bench_massive_solver runs without it")
endif()
