# One GoogleTest executable per library; every test case becomes its own ctest entry.
# Widget tests run on Qt's offscreen platform; tests of the OpenGL view need the X server that
# `./run test` starts (xvfb-run) and pass NEEDS_DISPLAY. Each test gets its own config and
# runtime folders, so stored settings never leak between tests or into the user's.

find_package(GTest REQUIRED)
include(GoogleTest)

function(gait_add_gtest target)
  cmake_parse_arguments(ARG "NEEDS_DISPLAY;QT_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  # QT_MAIN: the test needs a QApplication (widgets, painting); the shared main makes one.
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} gait_test_support GTest::gtest GTest::gmock)
  if(ARG_QT_MAIN)
    target_link_libraries(${target} PRIVATE gait_qt_test_main)
  else()
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(env "GAIT_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp" "GAIT_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
          "GAIT_BIN_DIR=${CMAKE_BINARY_DIR}/bin")
  if(NOT ARG_NEEDS_DISPLAY)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES TIMEOUT 300)
  # The discovery script hands each list entry of PROPERTIES on as a separate argument, so only
  # the first variable would reach ENVIRONMENT; set the whole list after discovery instead.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${target}_environment.cmake)
  file(WRITE ${env_script} "set_tests_properties(\${${target}_TESTS} PROPERTIES ENVIRONMENT \"${env}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()
