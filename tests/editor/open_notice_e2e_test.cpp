// Buttons that hand a folder to the desktop ("View log", "Snapshots Folder"), end to end: the
// window open with a box, the real xdg-open path of the process, and in place of the desktop's
// xdg-open a small program of the test's that records what it was asked and ends as the test
// says. What could not be opened is said under the page bar and in the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/app_folders.h"
#include "tests/support/editor_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_pictures.h"
#include "ui/editor/editor.h"
#include "ui/editor/options_page.h"
#include "ui/snapshots/vl_notification.h"
#include "ui/toolkit/vl_beauty_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class OpenNoticeTest : public ::testing::Test {
 protected:
  // The process finds xdg-open only in the test's folder, and keeps its data there, before the
  // window and its threads start.
  void SetUp() override {
    if (const char* path = std::getenv("PATH")) savedPath_ = path;
    std::filesystem::create_directories(dir.path() / "bin");
    setenv("PATH", (dir.str() + "/bin").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir.str() + "/data").c_str(), 1);
    h = std::make_unique<EditorHarness>();
    ASSERT_TRUE(h->startWithOneBox(box));
    h->editor().showPage(kSettingsPage);
    ASSERT_NE(h->editor().optionsPage, nullptr);
    char folder[kPathCapacity];
    appFolders().appDataFolder(folder, sizeof folder);
    dataFolder = folder;
    ASSERT_FALSE(dataFolder.empty());
  }

  void TearDown() override {
    h.reset();
    setenv("PATH", savedPath_.c_str(), 1);
  }

  // xdg-open records its argument and ends with the exit code; below 0: there is none.
  void xdgOpenExits(int code) {
    const auto program = dir.path() / "bin/xdg-open";
    std::filesystem::remove(program);
    std::filesystem::remove(dir.path() / "opened");
    if (code < 0) return;
    // Written whole, then renamed: the test sees the record complete or not at all. Only the
    // shell's own commands and full paths: PATH holds this folder alone.
    const std::string part = dir.str() + "/opened.part";
    dir.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + part + "'\n/bin/mv '" +
                                  part + "' '" + dir.str() + "/opened'\nexit " +
                                  std::to_string(code) + "\n");
    ::chmod(program.c_str(), 0755);
  }

  // The button pressed with the mouse, as the user presses it.
  void click(CView* button) {
    ASSERT_NE(button, nullptr);
    const CRect r = button->getViewSize();
    CPoint p(r.left + r.getWidth() / 2, r.top + r.getHeight() / 2);
    button->localToFrame(p);
    h->frame()->onMouseDown(p, CButtonState(kLButton));
    h->frame()->onMouseUp(p, CButtonState(kLButton));
  }

  std::string noticeText() const {
    VLNotification* notice = h->editor().openNotice;
    if (!notice) return {};
    return notice->getPendingText()[0] ? notice->getPendingText() : notice->getText().c_str();
  }
  std::string log() const {
    std::ifstream in(dataFolder + "/ZDK_log.txt");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TempDir dir;
  std::unique_ptr<EditorHarness> h;
  std::shared_ptr<sim::SimBox> box;
  std::string dataFolder;

 private:
  std::string savedPath_;
};

TEST_F(OpenNoticeTest, WhatNothingOpenedIsSaidInTheWindowAndTheLog) {
  ZD_Options* page = h->editor().optionsPage;
  const struct {
    const char* name;
    int exitCode;  // of xdg-open; -1: not installed
    bool logButton;
    std::string reason;
  } cases[] = {
      {"no xdg-open", -1, true, "xdg-open is not installed (package xdg-utils)"},
      {"nothing set up to open a folder", 3, false, "no application is set up to open it"},
      {"the folder is gone", 2, true, "it does not exist"},
      {"the application failed", 4, false, "xdg-open failed (exit code 4)"},
  };
  // The home folder is written "~" in the window, whole in the log.
  std::string shown = dataFolder;
  const std::string home = appFolders().homeFolder();
  if (home.size() > 1 && shown.starts_with(home + "/")) shown = "~" + shown.substr(home.size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    xdgOpenExits(c.exitCode);
    click(c.logButton ? static_cast<CView*>(page->logButton) : page->snapshotsButton);
    ASSERT_TRUE(h->idleUntil([&] { return noticeText().ends_with(c.reason); })) << noticeText();
    EXPECT_EQ(noticeText(), "Could not open " + shown + ": " + c.reason);
    EXPECT_EQ(h->editor().openNotice->fadeLevel(), 1.0);
    if (c.exitCode >= 0) {
      EXPECT_EQ(dir.read("opened"), dataFolder + "\n");
    }
    EXPECT_NE(log().find(" Could not open " + dataFolder + ": " + c.reason + "\n"),
              std::string::npos)
        << log();
  }
  // One notice serves them all, on top of the window.
  int notices = 0;
  for (uint32_t i = 0; i < h->frame()->getNbViews(); ++i)
    if (dynamic_cast<VLNotification*>(h->frame()->getView(i))) ++notices;
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(h->frame()->getView(h->frame()->getNbViews() - 1), h->editor().openNotice);
  h->idle();
  EXPECT_TRUE(h->frame()->renderToPNG(picturePath("open_notice.png")));  // for people to look at
}

TEST_F(OpenNoticeTest, AFolderThatOpensSaysNothing) {
  xdgOpenExits(0);
  const size_t logBefore = log().size();
  click(h->editor().optionsPage->logButton);
  ASSERT_TRUE(h->idleUntil([&] { return std::filesystem::exists(dir.path() / "opened"); }));
  // A second open that fails is said once it is collected; by then the first run, which ended
  // well before it, has been collected too and said nothing.
  xdgOpenExits(3);
  click(h->editor().optionsPage->snapshotsButton);
  ASSERT_TRUE(h->idleUntil([&] { return h->editor().openNotice != nullptr; }));
  const std::string added = log().substr(logBefore);
  EXPECT_EQ(added.find("Could not open"), added.rfind("Could not open")) << added;
  EXPECT_NE(added.find("no application is set up to open it"), std::string::npos) << added;
}

}  // namespace
}  // namespace zd::test
