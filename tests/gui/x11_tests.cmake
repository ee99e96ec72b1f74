# X11 windows: need an X server (scripts/test.sh starts Xvfb); they skip without one.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZD_X11_TEST REQUIRED IMPORTED_TARGET xcb xcb-xtest xcb-icccm)
zd_gtest(NAME x11_window_tests LABELS gui x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/x11_window_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x11_press_stamps_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/x11_test_server.cpp
  LIBS zd_gui_x11 PkgConfig::ZD_X11_TEST)
# Key translation needs no server.
zd_gtest(NAME x11_keys_tests LABELS gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/x11_keys_test.cpp
  LIBS zd_gui_x11)
# A test program's whole run on an X server of its own (zd_whole_run).
add_executable(zd_own_display ${CMAKE_CURRENT_LIST_DIR}/own_display_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_test_server.cpp)
target_include_directories(zd_own_display PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(zd_own_display PRIVATE zd_gui_x11 PkgConfig::ZD_X11_TEST)
