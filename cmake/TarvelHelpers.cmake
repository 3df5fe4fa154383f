# Warnings for the project's own code.
function(tarvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# tarvel_test(NAME name SOURCES ... LIBS ... [LABELS ...]): one GoogleTest executable registered
# with CTest; its tests carry the labels (gui: they need a display).
# The program is told where its fixtures are (TARVEL_TEST_DATA_DIR, the tests/data folder beside
# the calling CMakeLists.txt) and where the sources are (TARVEL_SOURCE_DIR), so that it passes
# when run from any folder; tarvel/test_support.h holds the helpers that use them.
function(tarvel_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  tarvel_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport)
  target_compile_definitions(${T_NAME} PRIVATE
    TARVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    TARVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(T_LABELS)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
