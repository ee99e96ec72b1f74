# Text fields, numeric fields and text labels, headless.
zd_gtest(NAME test_toolkit_fields LABELS toolkit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/text_label_test.cpp ${CMAKE_CURRENT_LIST_DIR}/text_edit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/numeric_field_test.cpp ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp
  LIBS zd_toolkit)
