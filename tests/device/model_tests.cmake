# Device model tests: catalogue, record layout and defaults, the command mirror, the push and
# the callbacks against a scripted port; end to end with simulated boxes and the I/O thread.
zd_gtest(NAME test_device_model LABELS device
  SOURCES catalogue_test.cpp model_table_test.cpp mirror_test.cpp push_test.cpp selection_test.cpp
  LIBS zd_device)
zd_gtest(NAME test_device_model_sim LABELS device threads
  SOURCES model_sim_test.cpp
  LIBS zd_sim zd_device)
