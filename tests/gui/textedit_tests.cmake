# CTextEdit and its line editor, headless.
zd_gtest(NAME textedit_tests LABELS gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/textedit_test.cpp
  LIBS zd_gui)
