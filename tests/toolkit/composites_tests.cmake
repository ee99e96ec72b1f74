# Multi-value switches, tile opener and tile grid, composite numeric fields, confirmation overlay
# and mode chooser, on offscreen frames; the gallery writes PNGs beside the binary.
zd_gtest(NAME test_toolkit_composites LABELS toolkit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/multi_value_switch_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tile_selector_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/composite_fields_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/confirmation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/question_click_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mode_chooser_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/composites_gallery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp
  LIBS zd_toolkit zd_artwork)
target_compile_definitions(test_toolkit_composites PRIVATE ZD_TOOLKIT_GALLERY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
