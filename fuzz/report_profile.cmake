tarvel_fuzz(NAME report_profile SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/report_profile_fuzz.cpp LIBS TarvelDoc)
