// The questions that guard a loss, in the window end to end: a press on OK that slides off the
// button and is released elsewhere answers nothing. The box gets nothing, no file goes, and the
// question is still drawn; a click on OK afterwards answers it as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "tests/editor/window_box_fixture.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/test_pictures.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

class SlidOffQuestion;

// A question that guards a loss: how the user comes to it, and whether what it guards happened.
struct GuardedQuestion {
  const char* name;
  std::function<void(SlidOffQuestion&)> ask;
  std::function<bool(SlidOffQuestion&)> done;
};

class SlidOffQuestion : public WindowBoxTest,
                        public ::testing::WithParamInterface<GuardedQuestion> {
 public:
  // The open question: the window's own, or the snapshot page's.
  VLConfirmation* question() {
    if (e().pendingQuestion) return e().pendingQuestion;
    return e().snapshotPage ? e().snapshotPage->confirmation() : nullptr;
  }
  // The view's centre in frame coordinates.
  CPoint centre(CView* view) {
    CPoint p = view->getViewSize().getCenter();
    return view->localToFrame(p);
  }
  // A click at a point of the view's own coordinates (its view size's space).
  void clickIn(CView* view, CPoint p) {
    view->localToFrame(p);
    clickAt(p);
  }
  void clickAt(CPoint p) {
    h.frame()->onMouseMoved(p, CButtonState());
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
  }
  // Whether the whole window, drawn now, shows the text.
  bool drawn(const std::string& text) {
    DrawnTexts texts;
    h.frame()->drawAll();
    return texts.contains(text);
  }

  // The snapshot page over the box's own folder, with one snapshot "kept" selected.
  void snapshotPageWithOneFile() {
    folder = e().snapshotLink().folders().folderOf(modelFamily(kExtendedModel));
    ASSERT_FALSE(folder.empty());
    fs::remove_all(folder);
    fs::create_directories(folder);
    h.click("vprs");
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
    h.click("svcf");
    ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
    for (int i = 0; i < 2; ++i) h.idle();
    h.type("file", "kept");
    ASSERT_TRUE(h.idleUntil([&] { return fs::exists(file()) && e().nameEntry == nullptr; }));
    ASSERT_TRUE(h.settle());
    keptBytes = bytes();
    PresetList* list = e().snapshotPage->list();
    clickIn(list, list->rowRect(0).getCenter());
    ASSERT_TRUE(h.settle());
  }
  void clickIcon(PresetList::Icon icon) {
    PresetList* list = e().snapshotPage->list();
    clickIn(list, list->iconRect(list->rowRect(0), icon, false).getCenter());
  }
  fs::path file() const { return fs::path(folder) / "kept.zdp"; }
  std::vector<char> bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }
  bool received(CommandCode code) { return !EditorHarness::commands(*box, code).empty(); }

  std::string folder;
  std::vector<char> keptBytes;
};

const GuardedQuestion kQuestions[] = {
    {"MoreInputReset",
     [](SlidOffQuestion& t) {
       ASSERT_NO_FATAL_FAILURE(t.configure(0, 1));
       t.h.click("MORE");
       ASSERT_TRUE(t.e().tilePopup);
       TileRecord* reset = t.e().moreSelector->findTile(11);
       ASSERT_TRUE(reset && reset->tileView);
       t.clickAt(t.centre(reset->tileView->getNameLabel()));
     },
     [](SlidOffQuestion& t) { return t.received(CommandCode::ResetInput); }},
    {"FactoryReset",
     [](SlidOffQuestion& t) {
       t.h.setValue("vers", 1.f);
       ASSERT_TRUE(t.e().settingsPanel && t.e().settingsPanel->firmwareButton);
       t.e().settingsPanel->firmwareButton->setValue(1.f);
       t.e().valueChanged(t.e().settingsPanel->firmwareButton);
       ASSERT_TRUE(t.h.idleUntil([&] { return t.e().firmwarePage != nullptr; }));
       ASSERT_TRUE(t.h.settle());
       t.h.click("wipe");
     },
     [](SlidOffQuestion& t) { return t.received(CommandCode::FactoryReset); }},
    {"SnapshotDelete",
     [](SlidOffQuestion& t) {
       ASSERT_NO_FATAL_FAILURE(t.snapshotPageWithOneFile());
       t.clickIcon(PresetList::kDeleteIcon);
     },
     [](SlidOffQuestion& t) { return !fs::exists(t.file()); }},
    {"SnapshotOverwrite",
     [](SlidOffQuestion& t) {
       ASSERT_NO_FATAL_FAILURE(t.snapshotPageWithOneFile());
       // What the box holds changes, so that a capture would change the file.
       t.send(CommandCode::SetChannel, 9.f / 15.f);
       ASSERT_TRUE(t.h.settle());
       t.clickIcon(PresetList::kOverwriteIcon);
     },
     [](SlidOffQuestion& t) {
       return t.received(CommandCode::RequestSnapshot) && t.bytes() != t.keptBytes;
     }},
};

TEST_P(SlidOffQuestion, AnOkSlidOffAnswersNothingAndAClickStillConfirms) {
  ASSERT_NO_FATAL_FAILURE(start());
  ASSERT_NO_FATAL_FAILURE(GetParam().ask(*this));
  VLConfirmation* asked = question();
  ASSERT_NE(asked, nullptr);
  const std::string text = asked->getQuestion();
  ASSERT_TRUE(h.settle());
  box->clearWritten();

  // Pressed on OK, slid off it to the question's middle and released there.
  CPoint ok = centre(asked->getOkButton());
  CPoint away = centre(asked);
  h.frame()->onMouseMoved(ok, CButtonState());
  h.frame()->onMouseDown(ok, CButtonState(kLButton));
  for (int step = 1; step <= 5; ++step) {
    CPoint p(ok.x + (away.x - ok.x) * step / 5, ok.y + (away.y - ok.y) * step / 5);
    h.frame()->onMouseMoved(p, CButtonState(kLButton));
  }
  h.frame()->onMouseUp(away, CButtonState(kLButton));
  ASSERT_TRUE(h.settle());
  for (int i = 0; i < 20; ++i) h.idle();  // time for an answered question to go
  EXPECT_FALSE(GetParam().done(*this)) << "the slide-off answered OK";
  ASSERT_EQ(question(), asked) << "the question went";
  EXPECT_TRUE(drawn(text)) << "the question is no longer drawn";
  EXPECT_TRUE(drawn("OK"));
  EXPECT_TRUE(
      h.frame()->renderToPNG(picturePath(std::string("slid_off_") + GetParam().name + ".png")));

  // A click on OK confirms.
  clickAt(centre(asked->getOkButton()));
  EXPECT_TRUE(h.idleUntil([&] { return GetParam().done(*this); })) << "OK did not confirm";
}

INSTANTIATE_TEST_SUITE_P(Questions, SlidOffQuestion, ::testing::ValuesIn(kQuestions),
                         [](const ::testing::TestParamInfo<GuardedQuestion>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd::test
