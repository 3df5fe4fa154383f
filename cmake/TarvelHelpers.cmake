# Warnings for the project's own code.
function(tarvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The project's targets that ${target} links, directly or through the libraries and object
# libraries it links, ${target} among them, in ${out} (imported targets are not followed).
function(tarvel_linked_targets out target)
  set(queue ${target})
  set(seen)
  while(queue)
    list(POP_FRONT queue t)
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    list(APPEND seen ${t})
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(deps ${t} ${property})
      if(NOT deps)
        continue()
      endif()
      foreach(dep IN LISTS deps)
        # $<LINK_ONLY:name> is how a static or object library passes on what it links.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
        list(APPEND queue ${dep})
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# True in ${out} when target links platform_mfc, directly or through the libraries it links.
function(tarvel_links_mfc out target)
  tarvel_linked_targets(linked ${target})
  if("platform_mfc" IN_LIST linked)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Test programs that reach the framework's message boxes fail a test whose questions nobody
# answers (testsupport/unanswered_questions.cpp).
function(tarvel_fail_unanswered target)
  tarvel_links_mfc(reaches ${target})
  if(reaches)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/testsupport/unanswered_questions.cpp)
  endif()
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
  tarvel_fail_unanswered(${T_NAME})
  target_compile_definitions(${T_NAME} PRIVATE
    TARVEL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    TARVEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  if(T_LABELS)
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${T_LABELS}")
  else()
    gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# The shared libraries of the project that ${target} needs at run time, directly or through the
# libraries and object libraries it links, in ${out}.
function(tarvel_shared_libraries out target)
  tarvel_linked_targets(linked ${target})
  set(found)
  foreach(t IN LISTS linked)
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND found ${t})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
