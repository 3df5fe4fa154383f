tarvel_fuzz(NAME massive_document SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/document_fuzz.cpp LIBS TarvelDoc)
if(TARGET fuzz_massive_document)
  target_compile_definitions(fuzz_massive_document PRIVATE TVL_FUZZ_DOCUMENT=CMTvlDoc)
endif()
