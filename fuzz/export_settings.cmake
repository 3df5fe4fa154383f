tarvel_fuzz(NAME export_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/export_settings_fuzz.cpp LIBS TarvelDoc)
