# The kit's child window in a host that embeds it (focus given and taken by the host, keys
# forwarded) and in one that does not: needs an X server; skips without one.
zd_gtest(NAME xembed_tests LABELS gui x11
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/x11_embed_test.cpp ${CMAKE_CURRENT_LIST_DIR}/x11_test_server.cpp
  LIBS zd_gui_x11 PkgConfig::ZD_X11_TEST)
