# The program's start-up and drawing need the shell (Qt 6); without it the benchmark is not built.
if(TARGET TarvelShell)
  find_package(Qt6 COMPONENTS Widgets Test REQUIRED)
  target_link_libraries(bench_shell_startup PRIVATE TarvelShell Qt6::Test)
  tarvel_warnings(bench_shell_startup)
else()
  set_target_properties(bench_shell_startup PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
