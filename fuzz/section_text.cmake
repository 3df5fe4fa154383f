tarvel_fuzz(NAME section_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/section_text_fuzz.cpp LIBS TarvelMass TarvelThin)
