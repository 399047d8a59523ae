# fen_add_test(NAME sources... LIBS libs...): one GoogleTest executable registered in CTest.
include(GoogleTest)

# The executable of a GoogleTest suite, with the folders its tests read from.
function(fen_test_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    FEN_TEST_RESOURCE_ROOT="${FEN_RESOURCE_ROOT}"
    FEN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    FEN_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}")
endfunction()

function(fen_add_test name)
  fen_test_executable(${name} ${ARGN})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# fen_add_window_test(NAME sources... LIBS libs...): a GoogleTest executable that opens real
# windows, registered as one CTest test run on a virtual X server of its own
# (tests/support/with_xvfb.sh), one at a time so no other window takes its focus.
function(fen_add_window_test name)
  fen_test_executable(${name} ${ARGN})
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/with_xvfb.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120 RUN_SERIAL TRUE)
endfunction()
