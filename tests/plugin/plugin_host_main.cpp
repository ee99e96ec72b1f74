// The test host as a plain program: loads the plug-in file named on the command line, runs every
// host check and prints one line per check. Exit status 0 when all passed.
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/plugin_host.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <plug-in file>\n", argv[0]);
    return 2;
  }
  zd::test::IsolatedUserFolders folders;
  zd::test::LoadedPlugin plugin = zd::test::loadPlugin(argv[1]);
  if (!plugin.ok()) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], plugin.error.c_str());
    return 1;
  }
  int failed = 0;
  struct Entry {
    const char* name;
    zd::test::PluginEntryFn fn;
  };
  const Entry entries[] = {{"VSTPluginMain", plugin.vstPluginMain}, {"main", plugin.main}};
  for (const Entry& entry : entries) {
    if (!entry.fn) {
      std::printf("FAIL %s: not exported\n", entry.name);
      ++failed;
      continue;
    }
    for (const zd::test::PluginCheck& check : zd::test::pluginChecks()) {
      std::vector<std::string> failures;
      check.run(entry.fn, failures);
      std::printf("%s %s/%s\n", failures.empty() ? "ok  " : "FAIL", entry.name, check.name);
      for (const std::string& f : failures) std::printf("     %s\n", f.c_str());
      failed += failures.empty() ? 0 : 1;
    }
  }
  std::printf("%d check(s) failed\n", failed);
  zd::test::unloadPlugin(plugin);
  return failed == 0 ? 0 : 1;
}
