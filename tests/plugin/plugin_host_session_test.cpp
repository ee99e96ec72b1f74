// A host session with the built 64-bit plug-in file on the demo boxes: the checks of
// plugin_window_checks.h, in their order, in a process of their own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/plugin/plugin_window_checks.h"
#include "tests/support/plugin_host.h"

namespace {

using zd::test::LoadedPlugin;

LoadedPlugin& plugin() {
  static zd::test::IsolatedUserFolders folders;
  static LoadedPlugin loaded = [] {
    // Read when the plug-in makes its first object.
    setenv("ZANDREL_DEMO", zd::test::kSessionDemoBoxes, 1);
    return zd::test::loadPlugin(ZD_PLUGIN_FILE);
  }();
  return loaded;
}

// One test: the checks share the plug-in file's process-wide state, and the first expects to be
// the first to open an editor.
TEST(PluginHostSession, PassesEveryCheckInOrder) {
  if (!zd::test::windowHostAvailable()) GTEST_SKIP() << "no X server (scripts/test.sh starts Xvfb)";
  ASSERT_TRUE(plugin().ok()) << plugin().error;
  for (const zd::test::PluginCheck& check : zd::test::pluginSessionChecks()) {
    SCOPED_TRACE(check.name);
    std::vector<std::string> failures;
    check.run(plugin().vstPluginMain, failures);
    for (const std::string& f : failures) ADD_FAILURE() << f;
  }
}

}  // namespace
