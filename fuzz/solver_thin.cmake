# The thin-walled solver entry on inputs decoded from the bytes (fuzz/solver_fuzz_input.h).
tarvel_fuzz(NAME solver_thin SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/solver_thin_fuzz.cpp LIBS TarvelSolv)
