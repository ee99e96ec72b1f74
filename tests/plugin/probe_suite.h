// What the window probe programs share: the built 64-bit plug-in file, loaded once per program
// with the probes' demo boxes, and a probe run as a test that reports each of its failures.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/plugin_window_probes.h"
#include "tests/support/plugin_host.h"

namespace zd::test {

inline void PrintTo(const PluginCheck& check, std::ostream* os) { *os << check.name; }

inline LoadedPlugin& probedPlugin() {
  static IsolatedUserFolders folders;
  static LoadedPlugin loaded = [] {
    // Read when the plug-in makes its first object: the resize grip is on a box's page.
    setenv("ZANDREL_DEMO", kProbeDemoBoxes, 1);
    return loadPlugin(ZD_PLUGIN_FILE);
  }();
  return loaded;
}

// Runs the probe on the plug-in; skipped without an X server.
inline void runProbe(const PluginCheck& probe) {
  if (!HostDisplay().ok()) GTEST_SKIP() << "no X server (scripts/test.sh starts Xvfb)";
  ASSERT_TRUE(probedPlugin().ok()) << probedPlugin().error;
  std::vector<std::string> failures;
  probe.run(probedPlugin().vstPluginMain, failures);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

inline std::string probeName(const ::testing::TestParamInfo<PluginCheck>& info) {
  return std::string(info.param.name);
}

}  // namespace zd::test
