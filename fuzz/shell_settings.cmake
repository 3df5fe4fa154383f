tarvel_fuzz(NAME shell_settings SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/shell_settings_fuzz.cpp LIBS TarvelShellSettings)
