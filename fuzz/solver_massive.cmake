# The massive solver entry on inputs decoded from the bytes (fuzz/solver_fuzz_input.h).
tarvel_fuzz(NAME solver_massive SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/solver_massive_fuzz.cpp LIBS TarvelSolv)
