# Text fields, numeric fields and text labels, headless.
zd_gtest(NAME test_toolkit_fields SEPARATE LABELS toolkit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_label_test.cpp ${CMAKE_CURRENT_LIST_DIR}/text_edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/numeric_field_test.cpp ${CMAKE_CURRENT_LIST_DIR}/older_numeric_field_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/fields_gallery_test.cpp ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp
  LIBS zd_toolkit)
target_compile_definitions(test_toolkit_fields PRIVATE ZD_TOOLKIT_GALLERY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
# The same fields and a movable label in an X11 window: need an X server (scripts/test.sh starts
# Xvfb); a thread plays another client that owns the clipboard.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZD_FIELDS_X11_TEST REQUIRED IMPORTED_TARGET xcb xcb-xtest)
zd_gtest(NAME test_toolkit_fields_x11 LABELS toolkit x11 threads
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fields_x11_test.cpp ${PROJECT_SOURCE_DIR}/tests/gui/x11_test_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp
  LIBS zd_toolkit PkgConfig::ZD_FIELDS_X11_TEST)
