tarvel_fuzz(NAME stsect_db SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/stsect_db_fuzz.cpp LIBS TarvelDialogLogic)
