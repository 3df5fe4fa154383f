# The program's start-up and drawing need the shell (Qt 6); without it the benchmark is not built.
if(TARGET TarvelShell)
  find_package(Qt6 COMPONENTS Widgets Test REQUIRED)
  target_link_libraries(bench_shell_startup PRIVATE TarvelShell platform_trigen Qt6::Test)
  tarvel_warnings(bench_shell_startup)
  # The process start runs the program beside the benchmark: it is built with it.
  if(TARGET Tarvel)
    add_dependencies(bench_shell_startup Tarvel)
  endif()
  # The start of the program as a process is timed to the mapping of its window on the X server.
  find_package(X11)
  if(X11_FOUND)
    target_link_libraries(bench_shell_startup PRIVATE X11::X11)
    target_compile_definitions(bench_shell_startup PRIVATE TARVEL_BENCH_X11=1)
  endif()
else()
  set_target_properties(bench_shell_startup PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
