// The built 64-bit plug-in file's editor tried as a user tries it around a maximised window in
// Ardour's manner and the other probe hosts: early and hurried maximises, presets, the grip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/plugin_window_probes.h"
#include "tests/plugin/plugin_window_probes3.h"
#include "tests/support/plugin_host.h"

namespace zd::test {
void PrintTo(const PluginCheck& check, std::ostream* os) { *os << check.name; }
}  // namespace zd::test

namespace {

using zd::test::LoadedPlugin;
using zd::test::PluginCheck;

LoadedPlugin& plugin() {
  static zd::test::IsolatedUserFolders folders;
  static LoadedPlugin loaded = [] {
    // Read when the plug-in makes its first object: the resize grip is on a box's page.
    setenv("ZANDREL_DEMO", zd::test::kProbeDemoBoxes, 1);
    return zd::test::loadPlugin(ZD_PLUGIN_FILE);
  }();
  return loaded;
}

class PluginWindowProbe3 : public ::testing::TestWithParam<PluginCheck> {};

TEST_P(PluginWindowProbe3, HoldsForTheUser) {
  if (!zd::test::HostDisplay().ok()) GTEST_SKIP() << "no X server (scripts/test.sh starts Xvfb)";
  ASSERT_TRUE(plugin().ok()) << plugin().error;
  std::vector<std::string> failures;
  GetParam().run(plugin().vstPluginMain, failures);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Host, PluginWindowProbe3,
                         ::testing::ValuesIn(zd::test::pluginWindowProbes3()),
                         [](const ::testing::TestParamInfo<PluginCheck>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
