// The snapshot page on an offscreen frame over a temporary snapshot folder: clicks on the list
// and its icons, the questions before a delete or an overwrite, rename, sorting, the notices of
// every outcome, scrolling; and the PNGs of the page with a list and of the name entry over it.
#include <gtest/gtest.h>

#include <cairo/cairo.h>

#include "app/settings.h"
#include "device/selection.h"
#include "tests/snapshots/snapshot_fixture.h"
#include "tests/support/control_recorder.h"
#include "tests/support/toolkit_frame.h"
#include "tests/toolkit/fields_support.h"
#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/snapshots/vl_notification.h"
#include "ui/snapshots/vl_svg_button_and_text.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

class ManagerTest : public SnapshotTest {
 protected:
  void SetUp() override {
    SnapshotTest::SetUp();
    selections.reset();
    rows.setSortMode(SnapshotSort::AToZ);  // the rows' order does not depend on the clock
    snapshotNameRequest = -1;
    box = addCurrentBox(0, 0);
    artwork.buildAll();
  }
  void TearDown() override {
    frame.reset();
    appSettings().sortBy = 0;  // the sort switch writes the setting
    snapshotNameRequest = -1;
    SnapshotTest::TearDown();
  }
  void put(const std::string& name, int age = 0) {
    std::vector<uint8_t> bytes(260, 0);
    bytes[0] = 12;
    const auto path = folderOf("ZD") / name;
    writeBytes(path, bytes);
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  void open(double width = 500, double height = 300) {
    frame = std::make_unique<ToolkitFrame>(width, height);
    page = frame->add(
        new PresetManager(CRect(0, 0, 500, 300), 1.f, &editor, &artwork, nullptr, rows, capture));
    capture.setListener(page);
    frame->idle();
  }
  PresetList* list() const { return page->list(); }
  void click(CPoint p, bool quick = false) {
    frame->frame->onMouseMoved(p, 0);
    frame->frame->onMouseDown(p, kLButton);
    frame->frame->onMouseUp(p, kLButton);
    if (!quick) frame->clock.advance(1000);
    frame->idle();
  }
  void clickRow(int row) { click(list()->rowRect(row).getCenter()); }
  void clickIcon(PresetList::Icon icon) {
    const CRect row = list()->rowRect(rows.selected());
    click(list()->iconRect(row, icon, false).getCenter());
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const PresetEntry& e : rows.entries()) out.push_back(e.displayName);
    return out;
  }
  std::string selected() const { return rows.hasSelection() ? shown()[rows.selected()] : ""; }
  std::string notice() const {
    return page->notification()->fadeLevel() > 0.1 ? page->notification()->getText() : "";
  }
  // Answers the open question.
  void answer(bool ok) {
    VLConfirmation* question = page->confirmation();
    ASSERT_NE(question, nullptr);
    VLTextButton* button = ok ? question->getOkButton() : question->getCancelButton();
    click(button->getViewSize().getCenter() + question->getViewSize().getTopLeft());
    frame->tick(5);
    frame->idle();
  }

  ControlRecorder editor;
  SVGPathView artwork{CRect(0, 0, 1, 1)};
  SnapshotSelections selections;
  SnapshotList rows{folders, selections};
  int box = -1;
  std::unique_ptr<ToolkitFrame> frame;
  PresetManager* page = nullptr;
};

// A click on another row selects it and tells nobody; the icons of the selected row ask for
// their action; a double-click loads; a click on the selected row away from its icons does
// nothing at all.
TEST_F(ManagerTest, ClicksOnTheList) {
  for (const char* n : {"alpha.zdp", "beta.zdp", "gamma.zdp"}) put(n);
  open();
  ASSERT_EQ(shown(), (std::vector<std::string>{"alpha", "beta", "gamma"}));
  EXPECT_EQ(selected(), "");

  clickRow(1);
  EXPECT_EQ(selected(), "beta");
  EXPECT_EQ(list()->action(), ListAction::Select);
  EXPECT_TRUE(editor.reports.empty());

  clickIcon(PresetList::kLoadIcon);
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(editor.reports[0].tag, PresetList::kTag);
  EXPECT_EQ(page->selectedFileName(), "beta.zdp");

  clickRow(1);  // the row's text, away from the icons
  EXPECT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(page->confirmation(), nullptr);

  const CPoint third = list()->rowRect(2).getCenter();
  click(third, true);
  click(third);
  EXPECT_EQ(selected(), "gamma");
  ASSERT_EQ(editor.reports.size(), 2u);
  EXPECT_EQ(page->selectedFileName(), "gamma.zdp");

  clickIcon(PresetList::kRenameIcon);
  EXPECT_EQ(snapshotNameRequest.load(), 2);
  EXPECT_EQ(editor.reports.size(), 2u);
}

// A delete asks first: Cancel keeps the file, OK deletes it and says so; deleting the last row
// selects the row above it. The question leaves the page once answered.
TEST_F(ManagerTest, DeleteAsksFirst) {
  for (const char* n : {"a.zdp", "b.zdp", "c.zdp"}) put(n);
  open();
  clickRow(2);
  clickIcon(PresetList::kDeleteIcon);
  VLConfirmation* question = page->confirmation();
  ASSERT_NE(question, nullptr);
  EXPECT_STREQ(question->getQuestion(), "Are you sure you want to delete this preset?");
  EXPECT_EQ(question->getParentView(), frame->frame);
  answer(false);
  EXPECT_EQ(page->confirmation(), nullptr);
  EXPECT_EQ(frame->frame->getNbViews(), 1u) << "the question is gone";
  EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"a.zdp", "b.zdp", "c.zdp"}));
  EXPECT_EQ(notice(), "");

  clickIcon(PresetList::kDeleteIcon);
  answer(true);
  EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"a.zdp", "b.zdp"}));
  EXPECT_EQ(notice(), "Snapshot Deleted");
  EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(selected(), "b");

  // A file that went behind the page's back cannot be deleted: the notice says so.
  std::filesystem::remove(folderOf("ZD") / "b.zdp");
  clickIcon(PresetList::kDeleteIcon);
  answer(true);
  EXPECT_EQ(notice(), "Snapshot Not Deleted");
}

// An overwrite asks first, then captures the box into the selected file; the page announces the
// capture's outcome, lists the new file and closes the name entry.
TEST_F(ManagerTest, OverwriteCapturesIntoTheSelectedFile) {
  put("keep.zdp");
  put("other.zdp");
  open();
  clickRow(0);
  clickIcon(PresetList::kOverwriteIcon);
  ASSERT_NE(page->confirmation(), nullptr);
  EXPECT_STREQ(page->confirmation()->getQuestion(),
               "Are you sure you want to overwrite this preset?");
  port.clearWritten();
  answer(true);
  ASSERT_TRUE(capture.active());
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{"cmd 96 in 0 v 0"}));
  const std::vector<Report64> dump = dumpOf(0, 0, 12);
  feed(box, dump);
  EXPECT_EQ(readBytes(folderOf("ZD") / "keep.zdp"), fileOfDump(0, dump, false));
  frame->idle();
  EXPECT_EQ(notice(), "Snapshot Saved");
  EXPECT_EQ(snapshotNameRequest.load(), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"keep", "other"}));
  EXPECT_EQ(selected(), "keep");
}

// Every outcome is announced as it was; a failed or cancelled capture, and a new snapshot's name
// in use, also close the name entry.
TEST_F(ManagerTest, NoticesOfEveryOutcome) {
  open();
  for (SnapshotOutcome outcome :
       {SnapshotOutcome::NotSaved, SnapshotOutcome::CancelledBoxChanged,
        SnapshotOutcome::CancelledNoAnswer, SnapshotOutcome::NotLoaded, SnapshotOutcome::NotRenamed,
        SnapshotOutcome::NameInUse, SnapshotOutcome::NotDeleted}) {
    snapshotNameRequest = -1;
    page->snapshotOutcome(outcome);
    frame->idle();
    EXPECT_EQ(notice(), snapshotOutcomeText(outcome));
    const bool capture =
        outcome == SnapshotOutcome::NotSaved || outcome == SnapshotOutcome::CancelledBoxChanged ||
        outcome == SnapshotOutcome::CancelledNoAnswer || outcome == SnapshotOutcome::NameInUse;
    EXPECT_EQ(snapshotNameRequest.load(), capture ? 0 : -1) << snapshotOutcomeText(outcome);
  }
}

TEST_F(ManagerTest, RenameAndSort) {
  put("zebra.zdp", 30);
  put("Apple.zdp", 20);
  put("mango.zdp", 10);
  open();
  EXPECT_EQ(shown(), (std::vector<std::string>{"Apple", "mango", "zebra"}));
  clickRow(1);
  // A rename asked for another file than the one selected now renames nothing.
  page->renameSnapshot("Banana", page->selectedPath() + "x");
  frame->idle();
  EXPECT_EQ(notice(), "Snapshot Not Renamed");
  EXPECT_EQ(shown(), (std::vector<std::string>{"Apple", "mango", "zebra"}));
  page->renameSnapshot("Banana", page->selectedPath());
  frame->idle();
  EXPECT_EQ(notice(), "Snapshot Renamed");
  EXPECT_EQ(shown(), (std::vector<std::string>{"Apple", "Banana", "zebra"}));
  EXPECT_EQ(selected(), "Banana");
  page->renameSnapshot("zebra", page->selectedPath());
  frame->idle();
  EXPECT_EQ(notice(), "Name Already Used");

  click(page->sortSwitch()->getViewSize().getCenter());
  EXPECT_EQ(rows.sortMode(), SnapshotSort::Recent);
  EXPECT_EQ(appSettings().sortBy.load(), 0);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Banana", "Apple", "zebra"}));
  EXPECT_EQ(selected(), "Banana");
}

// The wheel scrolls a list of more than eight rows no further than its last row; eight rows
// do not scroll. A drag down by more than a row shows earlier rows and selects nothing.
TEST_F(ManagerTest, Scrolling) {
  for (int i = 0; i < 11; ++i) put("s" + std::to_string(10 + i) + ".zdp");
  open();
  const CPoint inside = list()->rowRect(3).getCenter();
  for (int i = 0; i < 6; ++i) frame->frame->onWheel(inside, kMouseWheelAxisY, -1.f, 0);
  EXPECT_EQ(list()->firstRow(), 3);
  frame->frame->onWheel(inside, kMouseWheelAxisY, 1.f, 0);
  EXPECT_EQ(list()->firstRow(), 2);

  const double step = list()->rowHeight();
  frame->frame->onMouseDown(const_cast<CPoint&>(inside), kLButton);
  CPoint lower(inside.x, inside.y + step * 1.5);
  frame->frame->onMouseMoved(lower, kLButton);
  frame->frame->onMouseUp(lower, kLButton);
  EXPECT_EQ(list()->firstRow(), 1);
  EXPECT_EQ(selected(), "");

  std::filesystem::remove_all(folderOf("ZD"));
  for (int i = 0; i < 8; ++i) put("e" + std::to_string(i) + ".zdp");
  page->refreshList();
  frame->idle();
  for (int i = 0; i < 3; ++i) frame->frame->onWheel(inside, kMouseWheelAxisY, -1.f, 0);
  EXPECT_EQ(list()->firstRow(), 0);
}

TEST_F(ManagerTest, AnEmptyFolderSaysSo) {
  open();
  EXPECT_TRUE(rows.entries().empty());
  page->setCaptureEnabled(false);
  EXPECT_FALSE(page->newButton()->isEnabled());
}

void writePng(ToolkitFrame& f, const std::string& name) {
  f.drawAll();
  const std::string path = std::string(ZD_SNAPSHOTS_PNG_DIR) + "/" + name;
  ASSERT_EQ(cairo_surface_write_to_png(f.frame->getBackBuffer(), path.c_str()),
            CAIRO_STATUS_SUCCESS);
}

// The page with a list, a selected row and a notice, and the name entry over its top strip.
TEST_F(ManagerTest, Pictures) {
  const char* names[] = {"Ballad set.zdp",   "Church gig.zdp",     "Rehearsal 2024.zdp",
                         "Sustain only.zdp", "Wah and volume.zdp", "20240131_235959.zdp",
                         "a.b.zdp"};
  for (const char* n : names) put(n);
  open();
  clickRow(2);
  page->showNotice("Snapshot Saved");
  frame->tick(100);
  writePng(*frame, "snapshot_manager.png");

  ControlRecorder entryListener;
  const CRect entryRect = VLDrawTools::scaleRect(page->getViewSize(), 0.999, 0.12, kAlignTopLeft);
  auto* entry = new ConfirmName(entryRect, 1.f, &entryListener, nullptr);
  frame->add(entry);
  frame->idle();
  for (char c : std::string("Live set")) {
    VstKeyCode k = charKey(static_cast<unsigned char>(c));
    frame->frame->onKeyDown(k);
  }
  frame->tick(600);
  writePng(*frame, "snapshot_name_entry.png");
  frame->frame->removeView(entry);
}

}  // namespace
}  // namespace zd::test
