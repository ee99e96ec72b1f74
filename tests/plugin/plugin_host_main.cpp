// The test host as a plain program: loads the plug-in file named on the command line, runs every
// host check and prints one line per check. Exit status 0 when all passed. With --window it runs
// the editor-window checks on the X server instead (and passes, skipping them, without one); with
// --session the checks of a host session on the demo boxes, also on the X server; with --probes,
// --probes2, --probes3 or --probes4 the window probes, also on the X server; with --loads it loads
// and unloads the file again and again, as hosts that scan their plug-ins do.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/plugin/plugin_window_checks.h"
#include "tests/plugin/plugin_window_probes.h"
#include "tests/plugin/plugin_window_probes2.h"
#include "tests/plugin/plugin_window_probes3.h"
#include "tests/plugin/plugin_window_probes4.h"
#include "tests/support/plugin_host.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--loads") == 0) {
    zd::test::IsolatedUserFolders folders;
    std::vector<std::string> failures;
    zd::test::checkLoadCycles(argv[2], failures);
    std::printf("%s loads\n", failures.empty() ? "ok  " : "FAIL");
    for (const std::string& f : failures) std::printf("     %s\n", f.c_str());
    return failures.empty() ? 0 : 1;
  }
  const bool session = argc == 3 && std::strcmp(argv[1], "--session") == 0;
  const bool probes = argc == 3 && std::strcmp(argv[1], "--probes") == 0;
  const bool probes2 = argc == 3 && std::strcmp(argv[1], "--probes2") == 0;
  const bool probes3 = argc == 3 && std::strcmp(argv[1], "--probes3") == 0;
  const bool probes4 = argc == 3 && std::strcmp(argv[1], "--probes4") == 0;
  const bool window = session || probes || probes2 || probes3 || probes4 ||
                      (argc == 3 && std::strcmp(argv[1], "--window") == 0);
  if (argc != 2 && !window) {
    std::fprintf(stderr,
                 "usage: %s [--window | --session | --probes | --probes2 | --probes3 | --probes4 |"
                 " --loads]"
                 " <plug-in file>\n",
                 argv[0]);
    return 2;
  }
  // Demo mode is read when the first plug-in object is made.
  if (session) setenv("ZANDREL_DEMO", zd::test::kSessionDemoBoxes, 1);
  if (probes || probes2 || probes3 || probes4) setenv("ZANDREL_DEMO", zd::test::kProbeDemoBoxes, 1);
  const char* file = argv[argc - 1];
  if (window && !zd::test::windowHostAvailable()) {
    std::printf("skipped: no X server\n");
    return 0;
  }
  zd::test::IsolatedUserFolders folders;
  zd::test::LoadedPlugin plugin = zd::test::loadPlugin(file);
  if (!plugin.ok()) {
    std::fprintf(stderr, "cannot load %s: %s\n", file, plugin.error.c_str());
    return 1;
  }
  int failed = 0;
  struct Entry {
    const char* name;
    zd::test::PluginEntryFn fn;
  };
  const Entry entries[] = {{"VSTPluginMain", plugin.vstPluginMain}, {"main", plugin.main}};
  const auto& checks = session   ? zd::test::pluginSessionChecks()
                       : probes  ? zd::test::pluginWindowProbes()
                       : probes2 ? zd::test::pluginWindowProbes2()
                       : probes3 ? zd::test::pluginWindowProbes3()
                       : probes4 ? zd::test::pluginWindowProbes4()
                       : window  ? zd::test::pluginWindowChecks()
                                 : zd::test::pluginChecks();
  for (const Entry& entry : entries) {
    if (window && std::strcmp(entry.name, "main") == 0) continue;  // the window is the same
    if (!entry.fn) {
      std::printf("FAIL %s: not exported\n", entry.name);
      ++failed;
      continue;
    }
    for (const zd::test::PluginCheck& check : checks) {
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
