tarvel_fuzz(NAME thin_document SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/document_fuzz.cpp LIBS TarvelDoc)
