// A host that returns from main while the owning plug-in's I/O thread still runs, without closing
// the plug-in. Without an argument the plug-in object of this program runs on a simulated bus with
// one box, opened before main returns; with a plug-in file as argument that file is loaded and its
// owner resumed. Exit status 0 when the process ends cleanly.
#include <memory>

#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/plugin_entry.h"
#include "sim/sim_bus.h"
#include "tests/support/plugin_host.h"
#include "tests/support/wait_limit.h"

using zd::test::RecordingHost;

int main(int argc, char** argv) {
  zd::test::IsolatedUserFolders folders;
  AEffect* owner = nullptr;
  if (argc > 1) {
    zd::test::LoadedPlugin plugin = zd::test::loadPlugin(argv[1]);
    if (!plugin.ok()) return 3;
    owner = plugin.vstPluginMain(&RecordingHost::callback);  // the file stays loaded
  } else {
    // Lives past main: the I/O thread reads it until the process has stopped the thread.
    static zd::sim::SimBus bus;
    bus.plug(std::make_shared<zd::sim::SimDevice>(kZandrelProductIds[0], 0x0201));
    hidManager().setBus(&bus);
    owner = pluginEntry(&RecordingHost::callback);
  }
  if (!owner) return 4;
  zd::test::dispatch(owner, effMainsChanged, 0, 1);
  if (argc > 1) return 0;
  return zd::test::waitUntil([] { return deviceCount.load() == 1; }) ? 0 : 5;
}
