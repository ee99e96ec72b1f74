// The `zandrel` executable's command line, without an X server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs the program with the arguments and no display, and collects what it prints. With a home
// given, the program's folders are below it.
ProgramRun runZandrel(std::vector<std::string> args, const std::string& home = {}) {
  zd::test::TempDir dir;
  const std::string outPath = dir.str() + "/out", errPath = dir.str() + "/err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
  args.insert(args.begin(), ZD_ZANDREL_PROGRAM);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<char*> env;
  std::string homeEntry = "HOME=" + home;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("DISPLAY=", 0) == 0) continue;
    if (!home.empty() && (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_", 0) == 0)) continue;
    env.push_back(*e);
  }
  if (!home.empty()) env.push_back(homeEntry.data());
  env.push_back(nullptr);
  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = dir.read("out");
  run.err = dir.read("err");
  return run;
}

}  // namespace

TEST(ZandrelCommandLine, HelpListsTheOptionsAndOtherWordsAreRefused) {
  ProgramRun help = runZandrel({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  // What a user needs to try the program without a box, to give it firmware and to find its
  // log; and every line fits a terminal of 80 columns.
  for (const char* option :
       {"-h, --help", "--version", "--reset-maker-id", "DISPLAY", "ZD_Config.cfg", "ZANDREL_DEMO",
        "ZDT:red", "motion=on", "ZDK_log.txt", "~/.local/share/Velmoor/firmware", "$XDG_DATA_DIRS",
        "/usr/local/share", "/usr/share/zandrel/firmware", "firmware.key"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  for (size_t at = 0, end; at < help.out.size(); at = end + 1) {
    end = help.out.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 79u) << help.out.substr(at, end - at);
  }

  ProgramRun version = runZandrel({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "zandrel, Version 1.0\n");

  ProgramRun bad = runZandrel({"--window", "big"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("unknown option '--window'"), std::string::npos);

  ProgramRun badMaker = runZandrel({"--reset-maker-id", "00:20:80"});
  EXPECT_EQ(badMaker.exitCode, 2);
  EXPECT_NE(badMaker.err.find("--reset-maker-id"), std::string::npos);

  ProgramRun noServer = runZandrel({});  // no display: a message, not a crash
  EXPECT_EQ(noServer.exitCode, 1);
  EXPECT_NE(noServer.err.find("no X server"), std::string::npos);
}

// --reset-maker-id stores the id in the settings file, keeping the file's other settings, says so
// in one line and ends at once: no display is needed and no window opens.
TEST(ZandrelCommandLine, ResetMakerIdIsStoredAtOnceWithoutADisplay) {
  zd::test::TempDir home;
  home.write(".local/share/Velmoor/ZD_Config.cfg", "lastx;833.000000\nsortBy;2\n");
  ProgramRun run = runZandrel({"--reset-maker-id", "00:20:7f"}, home.str());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "zandrel: maker id 00:20:7F stored in ~/.local/share/Velmoor/ZD_Config.cfg\n");
  EXPECT_EQ(run.err, "");
  const std::string stored = home.read(".local/share/Velmoor/ZD_Config.cfg");
  EXPECT_NE(stored.find("\nresetMakerId;8319\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("lastx;833.000000\n"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\nsortBy;2\n"), std::string::npos) << stored;
}
