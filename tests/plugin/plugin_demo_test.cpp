// Demo mode in the plug-in: with ZANDREL_DEMO set before the first plug-in object, the owner's
// device link runs on the simulated boxes it names, and its window's opening requests reach them
// and are answered. A process of its own: demo mode holds for the whole process.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/app_folders.h"
#include "device/catalogue.h"
#include "platform/os/folders.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_editor.h"
#include "plugin/plugin_entry.h"
#include "sim/demo_boxes.h"
#include "tests/support/plugin_host.h"
#include "tests/support/wait_limit.h"

using zd::test::dispatch;
using zd::test::RecordingHost;

namespace {

std::string logText() {
  char folder[kPathCapacity] = {};
  appFolders().appDataFolder(folder, sizeof folder);
  std::ifstream in(std::string(folder) + "/" + kLogFileName);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PluginDemo, TheOwnerRunsOnTheNamedBoxes) {
  static zd::test::IsolatedUserFolders folders;
  char data[kPathCapacity] = {};
  appFolders().appDataFolder(data, sizeof data);
  ASSERT_TRUE(zd::os::makeFolders(data));  // as on a machine where the editor ran before
  setenv(zd::sim::kDemoVariable, "ZDT:red, zdxn4:Blue, non\x01sense, motion=off", 1);
  RecordingHost::reset();
  AEffect* e = pluginEntry(&RecordingHost::callback);
  ASSERT_NE(e, nullptr);
  zd::sim::DemoBoxes* demo = zd::sim::activeDemo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(&hidManager().bus(), &demo->bus());
  EXPECT_FALSE(demo->motion());
  EXPECT_NE(logText().find("Demo mode: ignored the entry non?sense"), std::string::npos)
      << logText();

  dispatch(e, effMainsChanged, 0, 1);  // the I/O thread opens the boxes
  ASSERT_TRUE(zd::test::waitUntil([] { return deviceCount.load() == 2; }));
  EXPECT_EQ(typeCodeOfDevice(0), typeCodeOfModel(1));
  EXPECT_EQ(productSlotOfDevice(0), 0);
  EXPECT_EQ(typeCodeOfDevice(1), typeCodeOfModel(8));
  EXPECT_EQ(productSlotOfDevice(1), 1);

  // The I/O thread pushes the model to the boxes it found; then the window opens: every box is
  // asked for its state, once, and the answers are read.
  // Pushed once the boxes' writes and answers stay as they are over two passes of the I/O loop
  // (each ends in a wait), the loop waiting, and a tenth of a second.
  HID_Platform& hid = hidManager();
  size_t heard = 0;
  uint64_t passes = hid.ioLoopWaits();
  auto since = std::chrono::steady_clock::now();
  ASSERT_TRUE(zd::test::waitUntil([&] {
    size_t now = 0;
    for (const auto& box : demo->boxes()) now += box->written().size() + box->pendingReports();
    if (now != heard) {
      heard = now;
      passes = hid.ioLoopWaits();
      since = std::chrono::steady_clock::now();
      return false;
    }
    return hid.ioLoopWaits() >= passes + 2 && hid.ioLoopWaiting() &&
           std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(100);
  }));
  for (const auto& box : demo->boxes()) box->clearWritten();
  auto* plugin = static_cast<AGain*>(e->object);
  ASSERT_TRUE(plugin->pluginEditor()->openOffscreen());
  for (const auto& box : demo->boxes()) {
    ASSERT_TRUE(box->waitForWritten(1, zd::test::kStateWaitMs));
    ASSERT_EQ(box->written().size(), 1u);
    EXPECT_EQ(box->written()[0][0], uint8_t(CommandCode::Refresh));
    EXPECT_TRUE(zd::test::waitUntil([&] { return box->pendingReports() == 0; }));
  }
  dispatch(e, effEditIdle);
  dispatch(e, effEditClose);
  dispatch(e, effMainsChanged, 0, 0);
  dispatch(e, effClose);  // stops the I/O thread
  EXPECT_EQ(deviceCount.load(), 0);
}

}  // namespace
