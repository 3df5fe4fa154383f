# The geometry graph teardown benchmark: a massive area and a thin-walled section freed.
target_link_libraries(bench_graph_teardown PRIVATE TarvelMass TarvelThin)
