# Expose to pixels on the X server (needs DISPLAY; scripts/test.sh and Xvfb provide one).
find_package(PkgConfig REQUIRED)
pkg_check_modules(ZD_X11_BENCH REQUIRED IMPORTED_TARGET xcb)
zd_bench(NAME x11_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/x11_expose_bench.cpp LIBS zd_gui_x11 PkgConfig::ZD_X11_BENCH)
