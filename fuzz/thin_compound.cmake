tarvel_fuzz(NAME thin_compound SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/thin_compound_fuzz.cpp LIBS TarvelThin)
