#include "platform/os/open.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/app_open_recorder.h"
#include "tests/support/temp_dir.h"

TEST(OsOpen, OpenDocumentHandsXdgOpenOneArgument) {
  zd::test::OpenRecorder recorder;
  auto& requests = recorder.requests();
  EXPECT_TRUE(zd::os::openDocument("/home/u/My Files/a;b $(x).pdf"));
  EXPECT_TRUE(zd::os::openDocument("https://example.org/bugReport.php?a=1&b=2"));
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
  const std::string name = "a b;echo x>y|z $(touch pwned) `id` 'q' \"d\" *";
  pid_t pid = zd::os::spawnProgram({"touch", "--", dir.str() + "/" + name});
  ASSERT_GT(pid, 0);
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
