# COptionMenu and its list, headless.
zd_gtest(NAME optionmenu_tests LABELS gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/optionmenu_test.cpp
  LIBS zd_gui)
