# The massive result view's own drawing, its contour bands and its hover pick: the shell's
# drawing (Qt 6) into sceneview's off-screen context; without the shell it is not built.
if(TARGET TarvelShell)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
  target_link_libraries(bench_mresult_redraw PRIVATE TarvelShell platform_trigen OpenGL::GL OpenGL::GLU)
  tarvel_warnings(bench_mresult_redraw)
else()
  set_target_properties(bench_mresult_redraw PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
