# Helpers shared by every folder.
include_guard(GLOBAL)

# zd_library(NAME <target> PURPOSE "<one line>" SOURCES ... [LIBS ...])
# One static library per folder; the include root is the repository, so headers are included as
# "device/hid_platform.h".
function(zd_library)
  cmake_parse_arguments(ARG "" "NAME;PURPOSE" "SOURCES;LIBS" ${ARGN})
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_LIBS)
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_LIBS})
  endif()
  set_target_properties(${ARG_NAME} PROPERTIES ZD_PURPOSE "${ARG_PURPOSE}")
endfunction()

# zd_gtest(NAME <target> LABELS <folder> [x11] [threads] [i386] SOURCES ... LIBS ...)
# Every test carries its folder's name as a label; tests that start threads also carry
# `threads` (they run again under ThreadSanitizer), tests that need an X server carry `x11`.
function(zd_gtest)
  cmake_parse_arguments(ARG "" "NAME" "LABELS;SOURCES;LIBS" ${ARGN})
  find_package(GTest REQUIRED)
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} zd_test_support GTest::gmock GTest::gtest_main)
  # Pictures a test makes for people to look at go to its folder in the build tree, never into
  # the folder the test happens to run in (tests/support/test_pictures.h).
  target_compile_definitions(${ARG_NAME} PRIVATE ZD_TEST_PICTURES="${CMAKE_CURRENT_BINARY_DIR}")
  include(GoogleTest)
  # A parameter's printed value stays out of the test's name: a struct prints its raw bytes,
  # padding included, and the name would change from one run to the next.
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    TEST_LIST ${ARG_NAME}_TESTS
    PROPERTIES TIMEOUT 300)
  # Labels are set by a script that ctest runs after the discovery: passed through PROPERTIES, a
  # list of labels loses every label but the first.
  set(label_script "${CMAKE_CURRENT_BINARY_DIR}/${ARG_NAME}_labels.cmake")
  # Tests on the X server share one display, its pointer and its keyboard: they run one at a time.
  set(extra "")
  if("x11" IN_LIST ARG_LABELS)
    set(extra " RESOURCE_LOCK x11_display")
  endif()
  file(WRITE "${label_script}"
    "if(${ARG_NAME}_TESTS)\n"
    "  set_tests_properties(\${${ARG_NAME}_TESTS} PROPERTIES LABELS \"${ARG_LABELS}\"${extra})\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${label_script}")
  if("threads" IN_LIST ARG_LABELS)
    set_property(GLOBAL APPEND PROPERTY ZD_THREADS_TESTS ${ARG_NAME})
  endif()
endfunction()

# zd_bench(NAME <target> SOURCES ... LIBS ...)
function(zd_bench)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
endfunction()
