// The check for the boards' loader program with process and window lists of the test's own, and
// the process list read from a folder laid out like the process file system.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

#include "firmware/loader_check.h"
#include "platform/os/process_list.h"
#include "tests/support/temp_dir.h"

namespace {

class FakeSystem : public LoaderSystem {
 public:
  std::vector<LoaderProcess> processes() override { return processList; }
  std::vector<LoaderWindow> topLevelWindows() override {
    ++windowReads;
    return windowList;
  }
  void bringToFront(uint32_t window) override {
    actions.push_back("front " + std::to_string(window));
  }
  void askToClose(uint32_t window) override {
    actions.push_back("close " + std::to_string(window));
  }
  void pauseMs(int ms) override { actions.push_back("pause " + std::to_string(ms)); }

  std::vector<LoaderProcess> processList;
  std::vector<LoaderWindow> windowList;
  std::vector<std::string> actions;
  int windowReads = 0;
};

const LoaderCheckOptions kStandalone{.closeLoaderWindow = true};
const LoaderCheckOptions kPlugin{};

TEST(LoaderCheck, FindsTheLoaderByProgramNameWithoutRegardToCase) {
  for (const auto& [name, running] : {std::pair{"teensy.exe", true},
                                      {"Teensy.EXE", true},
                                      {"teensy", true},
                                      {"teensyduino", false},
                                      {"my-teensy.exe", false},
                                      {"bash", false}}) {
    FakeSystem system;
    system.processList = {{1, "init"}, {42, name}};
    SystemLoaderCheck check(system, kPlugin);
    EXPECT_EQ(check.isTeensyLoaderRunning(), running) << name;
    EXPECT_EQ(system.windowReads, 0);  // the plug-in never looks at windows
  }
}

TEST(LoaderCheck, StandaloneClosesOnlyTheLoadersOwnWindow) {
  FakeSystem system;
  system.processList = {{7, "editor"}, {42, "teensy"}};
  system.windowList = {
      {100, 7, "Teensy notes.txt - editor"},  // another program's window with the name
      {101, 42, "Help"},                      // the loader's, without the name
      {102, 42, "Teensy"},
      {103, 42, "Teensy 2"},
  };
  SystemLoaderCheck check(system, kStandalone);
  EXPECT_TRUE(check.isTeensyLoaderRunning());
  EXPECT_EQ(system.actions, (std::vector<std::string>{"front 102", "pause 100", "close 102"}));

  // A loader whose windows lack the name still runs; nothing is closed.
  system.actions.clear();
  system.windowList = {{100, 7, "Teensy notes.txt - editor"}, {101, 42, "Help"}};
  EXPECT_TRUE(check.isTeensyLoaderRunning());
  EXPECT_TRUE(system.actions.empty());

  // Without a loader process no window is looked at, whatever its title.
  system.processList = {{7, "editor"}};
  system.windowReads = 0;
  EXPECT_FALSE(check.isTeensyLoaderRunning());
  EXPECT_EQ(system.windowReads, 0);
  EXPECT_TRUE(system.actions.empty());
}

TEST(ProcessList, ReadsProgramNamesFromTheProcessFolders) {
  zd::test::TempDir proc;
  proc.write("12/cmdline", std::string("/opt/loader/teensy\0-v\0", 22));
  proc.write("12/comm", "teensy\n");
  proc.write("13/cmdline", std::string("C:\\Program Files\\teensy.exe\0", 28));
  proc.write("14/cmdline", "");  // a kernel thread: its command name
  proc.write("14/comm", "kworker/0:1\n");
  proc.write("15/cmdline", "");  // ended while read
  proc.write("self/cmdline", "not a process");
  proc.write("99x/cmdline", "not a process either");
  auto list = zd::os::runningProcesses(proc.str().c_str());
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.pid < b.pid; });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].pid, 12);
  EXPECT_EQ(list[0].name, "teensy");
  EXPECT_EQ(list[1].name, "teensy.exe");
  EXPECT_EQ(list[2].name, "kworker/0:1");
  EXPECT_TRUE(zd::os::runningProcesses((proc.str() + "/missing").c_str()).empty());
}

// A process that ends between the look at its folder and the read of its command line makes the
// read fail; a folder in place of the command line fails it every time. The scan goes on
// without that process (or names it by its command name when that reads), and leaves no
// descriptor open behind it.
TEST(ProcessList, AProcessWhoseCommandLineCannotBeReadIsLeftOut) {
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                         std::filesystem::directory_iterator());
  };
  zd::test::TempDir proc;
  proc.write("20/cmdline", std::string("/usr/bin/teensy\0", 16));
  proc.write("21/cmdline/entry", "");  // a folder: the read fails
  proc.write("22/cmdline/entry", "");
  proc.write("22/comm", "loader\n");
  proc.write("23/comm/entry", "");  // no command line, and a folder for its command name
  proc.write("23/cmdline", "");
  const auto before = openDescriptors();
  std::vector<zd::os::ProcessEntry> list;
  for (int i = 0; i < 3; ++i) list = zd::os::runningProcesses(proc.str().c_str());
  EXPECT_EQ(openDescriptors(), before);
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.pid < b.pid; });
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].pid, 20);
  EXPECT_EQ(list[0].name, "teensy");
  EXPECT_EQ(list[1].pid, 22);
  EXPECT_EQ(list[1].name, "loader");
}

TEST(ProcessList, SeesThisProcess) {
  const auto list = zd::os::runningProcesses();
  EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                          [](const zd::os::ProcessEntry& p) { return p.pid == int(getpid()); }));
}

}  // namespace
