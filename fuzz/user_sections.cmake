tarvel_fuzz(NAME user_sections SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/user_sections_fuzz.cpp LIBS TarvelDialogLogic)
