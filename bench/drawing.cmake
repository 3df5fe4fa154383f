# The drawing benchmark: both section libraries drawing into an off-screen EGL context.
find_package(OpenGL COMPONENTS OpenGL EGL)
if(OpenGL_EGL_FOUND)
  target_link_libraries(bench_drawing PRIVATE TarvelThin TarvelMass OpenGL::EGL OpenGL::GL)
  target_include_directories(bench_drawing PRIVATE ${CMAKE_SOURCE_DIR}/platform/sceneview/testing)
else()
  set_target_properties(bench_drawing PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
