# The drawing benchmark: both section libraries drawing into sceneview's off-screen context.
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
target_link_libraries(bench_drawing PRIVATE TarvelThin TarvelMass platform_trigen OpenGL::GL)
