// The built 64-bit plug-in file loaded and unloaded again and again, as hosts that scan their
// plug-ins do, in a process of its own that has not loaded it before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/plugin_host.h"

TEST(PluginFileLoads, AnUnloadedFileStaysAndALaterLoadStartsAfresh) {
  zd::test::IsolatedUserFolders folders;
  std::vector<std::string> failures;
  zd::test::checkLoadCycles(ZD_PLUGIN_FILE, failures);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}
