// The built 64-bit plug-in file's editor in a host window on the X server.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/plugin/plugin_window_checks.h"
#include "tests/support/plugin_host.h"

namespace zd::test {
// gtest finds this by argument-dependent lookup, so it must stay in PluginCheck's namespace.
void PrintTo(const PluginCheck& check, std::ostream* os) { *os << check.name; }
}  // namespace zd::test

namespace {

using zd::test::LoadedPlugin;
using zd::test::PluginCheck;

LoadedPlugin& plugin() {
  // Declared before the plug-in so that the folders are set up when it loads and are destroyed
  // after it.
  static zd::test::IsolatedUserFolders folders;
  static LoadedPlugin loaded = zd::test::loadPlugin(ZD_PLUGIN_FILE);
  return loaded;
}

class PluginWindowTest : public ::testing::TestWithParam<PluginCheck> {};

TEST_P(PluginWindowTest, PassesWindowCheck) {
  if (!zd::test::windowHostAvailable()) GTEST_SKIP() << "no X server (scripts/test.sh starts Xvfb)";
  // A failed load ends the test here, before the entry point is called.
  ASSERT_TRUE(plugin().ok()) << plugin().error;
  std::vector<std::string> failures;
  GetParam().run(plugin().vstPluginMain, failures);
  // ADD_FAILURE does not stop the test, so one run reports every failure the check collected.
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Host, PluginWindowTest,
                         ::testing::ValuesIn(zd::test::pluginWindowChecks()),
                         [](const ::testing::TestParamInfo<PluginCheck>& info) {
                           // gtest needs these names unique and made of letters, digits and
                           // underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
