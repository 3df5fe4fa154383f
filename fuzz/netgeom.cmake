tarvel_fuzz(NAME netgeom_graph SOURCES ${CMAKE_SOURCE_DIR}/platform/netgeom/fuzz/graph_fuzz.cpp LIBS platform_netgeom)
tarvel_fuzz(NAME netgeom_edit SOURCES ${CMAKE_SOURCE_DIR}/platform/netgeom/fuzz/edit_fuzz.cpp LIBS platform_netgeom)
