# Warnings for the project's own code.
function(tarvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# tarvel_test(NAME name SOURCES ... LIBS ...): one GoogleTest executable registered with CTest.
function(tarvel_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  tarvel_warnings(${T_NAME})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TARVEL_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
endfunction()
