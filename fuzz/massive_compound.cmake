tarvel_fuzz(NAME massive_compound SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/massive_compound_fuzz.cpp LIBS TarvelMass)
