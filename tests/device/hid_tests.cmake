# HID transport tests: the manager driven by hand, the I/O thread live, the packet ring and the
# hidraw backend on a fixture tree, device-change notifications while the I/O thread runs, the
# wake of the thread that takes what it delivers.
zd_gtest(NAME test_hid_manager LABELS device threads
  SOURCES hid_manager_test.cpp hid_hidraw_test.cpp hid_ring_test.cpp
  LIBS zd_device zd_sim)
zd_gtest(NAME test_hid_threads LABELS device threads
  SOURCES consumer_wake_test.cpp hid_io_thread_test.cpp hid_threads_test.cpp
  LIBS zd_device zd_sim)
zd_gtest(NAME test_hid_watch LABELS device threads
  SOURCES hid_watch_test.cpp
  LIBS zd_device zd_sim)
# Probes of the USB port reported for devices below a USB adapter on another bus.
zd_gtest(NAME test_hid_port_probe LABELS device
  SOURCES port_path_probe_test.cpp
  LIBS zd_device)
# Probes of the rescan that keeps the boxes that stay.
zd_gtest(NAME test_hid_rescan_probe LABELS device threads
  SOURCES rescan_probe_test.cpp
  LIBS zd_device zd_sim)
# How a box's writes end, and the turns of the reports waiting for them; most play writes that
# end late.
zd_gtest(NAME test_hid_writer_turns LABELS device threads
  LATE_TIMING "WriterTurns[.]"
  SOURCES writer_turns_test.cpp
  LIBS zd_device zd_sim)
