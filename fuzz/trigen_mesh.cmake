tarvel_fuzz(NAME trigen_mesh SOURCES ${CMAKE_SOURCE_DIR}/platform/trigen/fuzz/mesh_fuzz.cpp LIBS platform_trigen)
