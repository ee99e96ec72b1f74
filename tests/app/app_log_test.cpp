#include "app/app_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/app_fake_env.h"
#include "tests/support/pipe_deadline.h"
#include "tests/support/temp_dir.h"

using zd::test::fakeEnv;
using zd::test::TempDir;

namespace {

// Sets TZ for one test and restores it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    if (old) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (hadOld_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  bool hadOld_ = false;
  std::string old_;
};

struct LogHome {
  TempDir dir;
  AppFolders folders{fakeEnv({{"HOME", dir.str()}})};
  AppLog log{folders};
  std::string logText() const { return dir.read(".local/share/Velmoor/ZDK_log.txt"); }
  void makeDataFolder() const {
    std::filesystem::create_directories(dir.path() / ".local/share/Velmoor");
  }
};

}  // namespace

TEST(AppLog, LineFormat) {
  ScopedTimeZone utc("UTC0");
  const std::time_t when = 1700000000;  // 2023-11-14 22:13:20 UTC
  EXPECT_EQ(formatLogLine(when, "Firmware ", "2.9.4"), "2023-11-14.22:13:20 Firmware 2.9.4\n");
  EXPECT_EQ(formatLogLine(when, "only message", nullptr), "2023-11-14.22:13:20 only message\n");
  EXPECT_EQ(formatLogLine(when, nullptr, "ignored detail"), "\n");
  EXPECT_EQ(formatLogLine(when, "", ""), "2023-11-14.22:13:20 \n");
  ScopedTimeZone plusTwo("XYZ-2");
  EXPECT_EQ(formatLogLine(when, "m", nullptr), "2023-11-15.00:13:20 m\n");
}

TEST(AppLog, AppendsLinesToTheDataFolderLog) {
  // A first run: neither the data home nor the data folder exists yet. The first line makes
  // them (the folder for the user alone) and is kept.
  LogHome h;
  h.log.appendLogLine("first ", "detail");
  const auto folder = h.dir.path() / ".local/share/Velmoor";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(std::filesystem::status(folder).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  h.log.appendLogLine(nullptr, nullptr);
  h.log.appendLogLine("third", nullptr);
  std::regex pattern(
      "\\d{4}-\\d{2}-\\d{2}\\.\\d{2}:\\d{2}:\\d{2} first detail\n"
      "\n"
      "\\d{4}-\\d{2}-\\d{2}\\.\\d{2}:\\d{2}:\\d{2} third\n");
  EXPECT_TRUE(std::regex_match(h.logText(), pattern)) << h.logText();
}

TEST(AppLog, ADataFolderThatCannotBeMadeLosesTheLineOnly) {
  // A file where the data home should be: nothing is made, nothing is overwritten.
  LogHome h;
  h.dir.write(".local/share", "not a folder");
  h.log.appendLogLine("lost", nullptr);
  EXPECT_EQ(h.dir.read(".local/share"), "not a folder");
  EXPECT_FALSE(std::filesystem::exists(h.dir.path() / ".local/share/Velmoor"));
}

TEST(AppLog, ConcurrentLinesStayWhole) {
  LogHome h;
  h.makeDataFolder();
  constexpr int kThreads = 3, kLines = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string detail(200, static_cast<char>('a' + t));
      for (int i = 0; i < kLines; ++i) h.log.appendLogLine("thread ", detail.c_str());
    });
  }
  for (auto& thread : threads) thread.join();

  std::istringstream lines(h.logText());
  std::string line;
  int count = 0;
  std::regex pattern("\\d{4}-\\d{2}-\\d{2}\\.\\d{2}:\\d{2}:\\d{2} thread (a{200}|b{200}|c{200})");
  while (std::getline(lines, line)) {
    ++count;
    EXPECT_TRUE(std::regex_match(line, pattern)) << line;
  }
  EXPECT_EQ(count, kThreads * kLines);
}

// A pipe at the log's path, or at the path of the log's copy on the desktop (the crash notice's),
// hangs nothing: a line for the log is lost without waiting for the pipe's reader, the copy
// reads no log from the pipe and writes none into one, and each pipe is left as it is. The log
// a regular file again, the next line is kept.
TEST(AppLog, APipeAtTheLogsPathHangsNothing) {
  using zd::test::PipeUse;
  LogHome h;
  h.makeDataFolder();
  std::filesystem::create_directories(h.dir.path() / "Desktop");
  const std::filesystem::path log = h.dir.path() / ".local/share/Velmoor/ZDK_log.txt";
  const std::filesystem::path copy = h.dir.path() / "Desktop/ZDK_log.txt";
  const struct {
    const char* what;
    std::filesystem::path pipe;
    PipeUse use;
    std::function<void()> work;
  } cases[] = {
      {"a line for the log", log, PipeUse::Writes, [&] { h.log.appendLogLine("lost", nullptr); }},
      {"the log copied from a pipe", log, PipeUse::Reads, [&] { h.folders.copyLogToDesktop(); }},
      {"the log copied onto a pipe", copy, PipeUse::Writes, [&] { h.folders.copyLogToDesktop(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(log);
    std::filesystem::remove(copy);
    if (c.pipe != log) h.log.appendLogLine("kept", nullptr);
    ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0644), 0);
    EXPECT_TRUE(zd::test::endsBesidePipe(c.pipe.string(), c.use, c.work))
        << "it waited on the pipe";
    EXPECT_TRUE(std::filesystem::is_fifo(c.pipe)) << "the pipe was replaced";
    std::filesystem::remove(c.pipe);
  }
  h.log.appendLogLine("kept", nullptr);
  EXPECT_NE(h.logText().find(" kept\n"), std::string::npos);
}

TEST(AppLog, DataRecording) {
  LogHome h;
  std::string missingFolder = h.dir.str() + "/not-yet/DATA_Log.hex";
  EXPECT_FALSE(h.log.openDataRecording(missingFolder.c_str()));
  EXPECT_STREQ(h.log.recordingName, "");

  // The failed open does not block a later one.
  std::filesystem::create_directories(h.dir.path() / "not-yet");
  h.dir.write("not-yet/DATA_Log.hex", "old");
  EXPECT_TRUE(h.log.openDataRecording(missingFolder.c_str()));
  EXPECT_STREQ(h.log.recordingName, missingFolder.c_str());
  EXPECT_EQ(h.dir.read("not-yet/DATA_Log.hex"), "");             // truncated
  EXPECT_FALSE(h.log.openDataRecording(missingFolder.c_str()));  // one at a time

  h.log.recordingStream.write("\x01\x00\x02", 3);
  h.log.closeDataRecording();
  EXPECT_EQ(h.dir.read("not-yet/DATA_Log.hex"), std::string("\x01\x00\x02", 3));
  EXPECT_STREQ(h.log.recordingName, "");

  // A path longer than the name slot would be opened cut: it is refused.
  std::filesystem::path deep = h.dir.path() / std::string(100, 'a') / std::string(100, 'b');
  std::filesystem::create_directories(deep);
  std::string longPath = (deep / std::string(60, 'c')).string();
  ASSERT_GE(longPath.size(), kRecordingNameCapacity);
  EXPECT_FALSE(h.log.openDataRecording(longPath.c_str()));
  EXPECT_FALSE(std::filesystem::exists(longPath));
  EXPECT_FALSE(h.log.openDataRecording(nullptr));
}
