# The result view's redraw beside the modelling view's: the shell's scene drawing (Qt 6) into
# sceneview's off-screen context; without the shell the benchmark is not built.
if(TARGET TarvelShell)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  target_link_libraries(bench_result_redraw PRIVATE TarvelShell OpenGL::GL)
  tarvel_warnings(bench_result_redraw)
else()
  set_target_properties(bench_result_redraw PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
