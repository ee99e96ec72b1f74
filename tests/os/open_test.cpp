#include "platform/os/open.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/app_open_recorder.h"
#include "tests/support/temp_dir.h"

TEST(OsOpen, OpenDocumentHandsXdgOpenOneArgument) {
  zd::test::OpenRecorder recorder;
  auto& requests = recorder.requests();
  EXPECT_TRUE(zd::os::openDocument("/home/u/My Files/a;b $(x).pdf"));
  EXPECT_TRUE(zd::os::openDocument("https://example.org/bugReport.php?a=1&b=2"));
  // A leading dash would be read as an option, so the name is passed on as ./-help.
  EXPECT_TRUE(zd::os::openDocument("-help"));
  EXPECT_FALSE(zd::os::openDocument(""));
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0], (std::vector<std::string>{"xdg-open", "/home/u/My Files/a;b $(x).pdf"}));
  EXPECT_EQ(requests[1],
            (std::vector<std::string>{"xdg-open", "https://example.org/bugReport.php?a=1&b=2"}));
  EXPECT_EQ(requests[2], (std::vector<std::string>{"xdg-open", "./-help"}));
}

TEST(OsOpen, SpawnPassesArgumentsLiterally) {
  zd::test::TempDir dir;
  // A shell would split, expand or run parts of this name; a single file with exactly this name
  // shows that none was involved.
  const std::string name = "a b;echo x>y|z $(touch pwned) `id` 'q' \"d\" *";
  pid_t pid = zd::os::spawnProgram({"touch", "--", dir.str() + "/" + name});
  ASSERT_GT(pid, 0);
  // touch runs alongside the test, so the folder is listed only after it has ended.
  EXPECT_EQ(zd::os::waitProgram(pid), 0);
  std::vector<std::string> made;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    made.push_back(entry.path().filename().string());
  EXPECT_EQ(made, std::vector<std::string>{name});
}

TEST(OsOpen, SpawnOfAMissingProgramFails) {
  EXPECT_EQ(zd::os::spawnProgram({"zd-no-such-program-here"}), -1);
  EXPECT_EQ(zd::os::spawnProgram({}), -1);
}

namespace {
bool refuse(const std::vector<std::string>&) { return false; }
}  // namespace

TEST(OsOpen, AnOpenerThatCannotStartIsAFailureKeptUntilTaken) {
  zd::os::takeOpenFailures();
  zd::os::setOpener(&refuse);
  EXPECT_FALSE(zd::os::openDocument("-odd name"));
  EXPECT_FALSE(zd::os::openDocument(""));  // nothing asked, nothing failed
  // Taken out before the first ASSERT, which could otherwise end the test with the refusing opener
  // still set.
  zd::os::setOpener(nullptr);
  const std::vector<zd::os::OpenFailure> failures = zd::os::takeOpenFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].target, "-odd name");  // as asked, not as passed to xdg-open
  EXPECT_EQ(failures[0].reason, zd::os::OpenFailureReason::NoOpener);
  EXPECT_TRUE(zd::os::takeOpenFailures().empty());
}

TEST(OsOpen, XdgOpenThatEndsWithAnErrorIsAFailure) {
  // The process's own xdg-open is the test's, which ends with the code of each case.
  zd::test::TempDir dir;
  const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  // PATH holds only the test's folder, so an installed xdg-open cannot be picked up; the script
  // names /bin/sh in full and needs no PATH.
  setenv("PATH", (dir.str() + "/bin").c_str(), 1);
  zd::os::takeOpenFailures();
  const struct {
    int code;
    zd::os::OpenFailureReason reason;
  } cases[] = {
      {2, zd::os::OpenFailureReason::NotFound},
      {3, zd::os::OpenFailureReason::NoApplication},
      {4, zd::os::OpenFailureReason::Failed},
      {1, zd::os::OpenFailureReason::Failed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    dir.write("bin/xdg-open", "#!/bin/sh\nexit " + std::to_string(c.code) + "\n");
    std::filesystem::permissions(dir.path() / "bin/xdg-open", std::filesystem::perms::owner_all);
    // True means only that the script started. Its exit code arrives later, hence the polling
    // below, at most 3000 waits of 5 ms, about 15 seconds.
    ASSERT_TRUE(zd::os::openDocument("/some/folder"));
    std::vector<zd::os::OpenFailure> failures;
    for (int i = 0; i < 3000 && failures.empty(); ++i) {
      failures = zd::os::takeOpenFailures();
      if (failures.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].target, "/some/folder");
    EXPECT_EQ(failures[0].reason, c.reason);
    EXPECT_EQ(failures[0].exitCode, c.code);
  }
  // One that opens is no failure; without xdg-open the failure is there at once.
  dir.write("bin/xdg-open", "#!/bin/sh\nexit 0\n");
  ASSERT_TRUE(zd::os::openDocument("/fine"));
  // Nothing creates this folder, so no xdg-open can be found in it.
  setenv("PATH", (dir.str() + "/empty").c_str(), 1);
  EXPECT_FALSE(zd::os::openDocument("/none"));
  // Watches for about a second (200 waits of 5 ms), as a failure wrongly reported for /fine would
  // come late and show up by its target.
  for (int i = 0; i < 200; ++i) {
    for (const zd::os::OpenFailure& f : zd::os::takeOpenFailures()) {
      EXPECT_EQ(f.target, "/none");
      EXPECT_EQ(f.reason, zd::os::OpenFailureReason::NoOpener);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  setenv("PATH", saved.c_str(), 1);
}
