# The massive result window's redraw: the program's shell (Qt 6) and its window; without the shell
# the benchmark is not built.
if(TARGET TarvelShell)
  find_package(Qt6 COMPONENTS Widgets Test REQUIRED)
  target_link_libraries(bench_result_redraw PRIVATE TarvelShell platform_trigen Qt6::Test)
  tarvel_warnings(bench_result_redraw)
else()
  set_target_properties(bench_result_redraw PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
