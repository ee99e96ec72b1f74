// The built 64-bit plug-in file, loaded as a host loads it, through both exported entries.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/plugin_host.h"

namespace {

using zd::test::LoadedPlugin;
using zd::test::PluginCheck;

LoadedPlugin& plugin() {
  static zd::test::IsolatedUserFolders folders;
  // Loaded on the first call and shared by every test after it; the folders are declared first so
  // that they are in place before the plug-in loads.
  static LoadedPlugin loaded = zd::test::loadPlugin(ZD_PLUGIN_FILE);
  return loaded;
}

struct HostCase {
  const char* entry;
  PluginCheck check;
};

// Holds entry names rather than function pointers, so listing the tests does not load the file,
// and a failed load is reported by each test.
std::vector<HostCase> cases() {
  std::vector<HostCase> out;
  for (const char* entry : {"VSTPluginMain", "main"})
    for (const PluginCheck& check : zd::test::pluginChecks()) out.push_back({entry, check});
  return out;
}

void PrintTo(const HostCase& c, std::ostream* os) { *os << c.entry << "/" << c.check.name; }

class PluginFileTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(PluginFileTest, PassesHostCheck) {
  ASSERT_TRUE(plugin().ok()) << plugin().error;
  const HostCase& c = GetParam();
  zd::test::PluginEntryFn fn =
      std::string(c.entry) == "main" ? plugin().main : plugin().vstPluginMain;
  // Stops the test here, since the check would otherwise call a null entry.
  ASSERT_NE(fn, nullptr) << c.entry << " is not exported";
  std::vector<std::string> failures;
  c.check.run(fn, failures);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Host, PluginFileTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<HostCase>& info) {
                           // The entry prefix keeps names unique, as each check is listed once per
                           // entry.
                           return std::string(info.param.entry) + "_" + info.param.check.name;
                         });

}  // namespace
