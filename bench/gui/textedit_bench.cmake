# Text entry: placing the cursor by a click in an open edit box.
zd_bench(NAME textedit_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/textedit_bench.cpp LIBS zd_gui)
