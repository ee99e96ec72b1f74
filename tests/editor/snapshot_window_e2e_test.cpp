// The snapshot page in the editor window, end to end: the plug-in's window offscreen, a
// simulated box on the simulated bus with the I/O thread running, and a scripted user. A
// snapshot is saved through the name entry and loaded back into the box (as the plug-in loads,
// and as the standalone program does); rows are renamed and deleted; names with dots show whole;
// a file of another family is not listed; a file that cannot be loaded, a load into a box with
// no active input in the plug-in, or a load for a box that left, says so and changes nothing;
// leaving the page removes it and its name entry for good. Writes snapshot_window.png,
// snapshot_window_name_entry.png and snapshot_window_inputs_inactive.png beside the test binary.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "device/device_model.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_state.h"
#include "tests/support/drawn_texts.h"
#include "tests/support/editor_harness.h"
#include "tests/support/forwarding_port.h"
#include "tests/support/test_pictures.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/editor/window_state.h"
#include "ui/snapshots/confirm_name.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"
#include "ui/snapshots/snapshot_names.h"
#include "ui/snapshots/vl_notification.h"
#include "ui/snapshots/vl_svg_button_and_text.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_text_button.h"

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace zd::test {
namespace {

std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// What a load must bring back: every input's record (header and four parts) as the box holds it.
std::vector<uint8_t> inputRecords(const sim::SimBox& box) {
  const DeviceModelRecord record = box.configuration();
  std::vector<uint8_t> out;
  for (int j = 0; j < box.inputCount(); ++j)
    out.insert(out.end(), record.jack(size_t(j)), record.jack(size_t(j)) + 200);
  return out;
}

class SnapshotWindowTest : public ::testing::TestWithParam<bool> {
 protected:
  // One ZDT (model 1, four inputs), its window open with the snapshot page shown over a family
  // folder that holds nothing yet.
  void SetUp() override {
    snapshotSelections().reset();
    box = h.plug(1, 0, {2, 9, 4, 0});
    ASSERT_TRUE(h.start());
    if (GetParam()) {
      h.closeWindow();
      h.editor().setStandalone(true);
      ASSERT_TRUE(h.openWindow());
    }
    ASSERT_TRUE(h.settle());
    ASSERT_EQ(highlightedBoxIcon(), 0);
    folder = h.editor().snapshotLink().folders().folderOf(ModelFamily::ZDT);
    ASSERT_FALSE(folder.empty());
    fs::remove_all(folder);
    fs::create_directories(folder);
    h.editor().snapshotLink().rows().setSortMode(SnapshotSort::AToZ);
    showPage();
  }
  void TearDown() override {
    pendingSnapshotLoad.clear();
    nameEntryRequest = -1;
  }

  Editor& e() const { return h.editor(); }
  PresetList* list() const { return e().snapshotPage ? e().snapshotPage->list() : nullptr; }

  void showPage() {
    h.click("vprs");
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
    idleFor(3);
  }
  void idleFor(int idles) {
    for (int i = 0; i < idles; ++i) h.idle();
  }
  // A click at a point of the view's own coordinates (its view size's space).
  void clickIn(CView* view, CPoint p) {
    view->localToFrame(p);
    h.frame()->onMouseMoved(p, CButtonState());
    h.frame()->onMouseDown(p, CButtonState(kLButton));
    h.frame()->onMouseUp(p, CButtonState(kLButton));
    idleFor(2);
  }
  // A page closed under the test (a late report of the box) fails it instead of crashing.
  std::vector<std::string> shown() {
    if (!list()) {
      ADD_FAILURE() << "the snapshot page is closed";
      return {};
    }
    list()->setDirty(true);
    idleFor(2);
    std::vector<std::string> out;
    for (const PresetEntry& entry : e().snapshotLink().rows().entries())
      out.push_back(entry.displayName);
    return out;
  }
  void selectRow(const std::string& name) {
    const std::vector<std::string> rows = shown();
    const auto at = std::find(rows.begin(), rows.end(), name);
    ASSERT_NE(at, rows.end()) << name;
    clickIn(list(), list()->rowRect(int(at - rows.begin())).getCenter());
    ASSERT_NE(e().snapshotPage, nullptr) << "the snapshot page closed under the click";
    ASSERT_EQ(e().snapshotPage->selectedFileName(), name + ".zdp");
  }
  void clickIcon(PresetList::Icon icon) {
    const CRect row = list()->rowRect(e().snapshotLink().rows().selected());
    clickIn(list(), list()->iconRect(row, icon, false).getCenter());
  }
  // The message the page showed last. It holds for two seconds of wall time before it fades,
  // which a loaded machine can pass before the test looks: only the message is asked for.
  std::string notice() const {
    VLNotification* n = e().snapshotPage ? e().snapshotPage->notification() : nullptr;
    if (!n) return "";
    return n->getPendingText()[0] ? n->getPendingText() : n->getText();
  }
  // The name entry opened by the "New" button or the rename icon, named and confirmed.
  void enterName(const std::string& name) {
    ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
    idleFor(2);
    h.type("file", name);
  }
  bool entryClosed() {
    return h.idleUntil([&] { return e().nameEntry == nullptr; });
  }
  // Saves the box through the page: "New", the name typed, Return.
  void saveAs(const std::string& name) {
    h.click("svcf");
    ASSERT_NO_FATAL_FAILURE(enterName(name));
    ASSERT_TRUE(h.idleUntil([&] { return fs::exists(fs::path(folder) / (name + ".zdp")); }));
    ASSERT_TRUE(entryClosed());
  }

  // The plug-in configures the inputs the user activated: all of them, or none.
  void setActiveInputs(uint8_t mask) {
    DeviceModel* model = ownerModel();
    if (!model || GetParam()) return;
    auto guard = model->lock();
    if (DeviceModelRecord* record = model->currentRecord())
      record->bytes[zd::layout::record::kActiveMask] = mask;
  }
  // The bytes of the plug-in's record of the current box (none in the standalone program).
  std::vector<uint8_t> modelRecord() {
    DeviceModel* model = ownerModel();
    if (!model || GetParam()) return {};
    auto guard = model->lock();
    const DeviceModelRecord* record = model->currentRecord();
    return record ? std::vector<uint8_t>(record->bytes, record->bytes + sizeof record->bytes)
                  : std::vector<uint8_t>{};
  }
  // The user leaves the page, sets the first input's channel and comes back.
  void changeChannel(int channel) {
    h.click("edtr");
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
    box->clearWritten();
    h.setValue("chan", float(channel) / 15.f);
    ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetChannel));
    ASSERT_TRUE(h.settle());
    ASSERT_NO_FATAL_FAILURE(showPage());
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
  std::string folder;
};

// The user saves the box under a typed name, changes the box and loads the snapshot back: the
// box's inputs are as they were, byte for byte, and the window returns to the input page.
TEST_P(SnapshotWindowTest, SavedSnapshotLoadsBackIntoTheBox) {
  setActiveInputs(0x1F);
  const std::vector<uint8_t> before = inputRecords(*box);
  ASSERT_NO_FATAL_FAILURE(saveAs("live set"));
  const std::vector<uint8_t> file = readBytes(fs::path(folder) / "live set.zdp");
  ASSERT_EQ(file.size(), 860u);
  EXPECT_EQ(file[2] & 0x0F, 1) << "the box's own model";
  EXPECT_EQ(notice(), "Snapshot Saved");
  EXPECT_EQ(shown(), std::vector<std::string>{"live set"});

  // The user leaves the page and changes the first input.
  h.click("edtr");
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
  h.setValue("chan", 9 / 15.f);
  h.setValue("inv", 1.f);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetInvert));
  ASSERT_TRUE(h.settle());
  ASSERT_NE(inputRecords(*box), before);

  ASSERT_NO_FATAL_FAILURE(showPage());
  ASSERT_NO_FATAL_FAILURE(selectRow("live set"));
  box->clearWritten();
  clickIcon(PresetList::kLoadIcon);
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; })) << "the input page again";
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(inputRecords(*box), before);
  // The standalone program sends the image itself and asks for the box's whole state again.
  EXPECT_EQ(!EditorHarness::commands(*box, CommandCode::Refresh).empty(), GetParam());
}

// Two snapshots whose names differ only after a dot are two rows, each drawn under its whole
// name, and the second row loads the second file.
TEST_P(SnapshotWindowTest, NamesWithDotsAreShownWholeAndLoadTheirOwnFile) {
  setActiveInputs(0x1F);
  ASSERT_NO_FATAL_FAILURE(saveAs("Song 1.2"));
  ASSERT_NO_FATAL_FAILURE(changeChannel(9));
  const std::vector<uint8_t> second = inputRecords(*box);
  ASSERT_NO_FATAL_FAILURE(saveAs("Song 1.3"));
  ASSERT_NO_FATAL_FAILURE(changeChannel(4));
  ASSERT_NE(inputRecords(*box), second);
  {
    DrawnTexts texts;
    EXPECT_EQ(shown(), (std::vector<std::string>{"Song 1.2", "Song 1.3"}));
    h.frame()->drawAll();
    EXPECT_TRUE(texts.contains("Song 1.2"));
    EXPECT_TRUE(texts.contains("Song 1.3"));
  }
  ASSERT_NO_FATAL_FAILURE(selectRow("Song 1.3"));
  clickIcon(PresetList::kLoadIcon);
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(inputRecords(*box), second);
}

// The plug-in loads a snapshot into a box none of whose inputs it configures yet: the box would
// hear nothing of it. The page stays and says to activate the inputs first, the box receives
// nothing, and the model keeps its record; the standalone program loads it as it always does.
TEST_P(SnapshotWindowTest, ALoadIntoABoxWithNoActiveInputSaysSo) {
  ASSERT_NO_FATAL_FAILURE(saveAs("live set"));
  ASSERT_NO_FATAL_FAILURE(changeChannel(9));
  setActiveInputs(0);
  const std::vector<uint8_t> changed = inputRecords(*box);
  const std::vector<uint8_t> record = modelRecord();
  ASSERT_NO_FATAL_FAILURE(selectRow("live set"));
  box->clearWritten();
  clickIcon(PresetList::kLoadIcon);
  if (GetParam()) {
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
    ASSERT_TRUE(h.settle());
    EXPECT_NE(inputRecords(*box), changed);
    return;
  }
  ASSERT_TRUE(h.idleUntil([] { return pendingSnapshotLoad.empty(); }));
  {
    // Drawn at once: the notice holds for two seconds of wall time.
    DrawnTexts texts;
    EXPECT_TRUE(h.frame()->renderToPNG(picturePath("snapshot_window_inputs_inactive.png")));
    EXPECT_TRUE(texts.contains("Not Loaded: Activate The Inputs First"));
  }
  idleFor(10);
  ASSERT_TRUE(h.settle());
  EXPECT_TRUE(box->written().empty());
  EXPECT_EQ(inputRecords(*box), changed);
  EXPECT_EQ(modelRecord(), record) << "the model keeps its record";
  ASSERT_NE(e().snapshotPage, nullptr) << "the page stays";
  EXPECT_EQ(notice(), "Not Loaded: Activate The Inputs First");
}

// A second box of the model is plugged, and the snapshot of the first box, the current one, is
// loaded. The first box leaves before the window idles again, and the second box takes its number
// and becomes current: the load was for the box that left, so the page says that it was not
// loaded, and the second box and its record get nothing of it. (The second box's answers to the
// change of boxes are held back until the page has been looked at: its input page would take the
// snapshot page's place.)
TEST_P(SnapshotWindowTest, ALoadForABoxThatLeftGoesIntoNoOtherBox) {
  setActiveInputs(0x1F);
  ASSERT_NO_FATAL_FAILURE(changeChannel(9));
  ASSERT_NO_FATAL_FAILURE(saveAs("live set"));
  // The plug-in configures every input of the second box too: a load would reach it whole.
  const int otherRecord = 1 * kUnitCount + 1;
  DeviceModel* model = GetParam() ? nullptr : ownerModel();
  const auto recordBytes = [&] {
    auto guard = model->lock();
    const DeviceModelRecord& r = model->table().records[otherRecord];
    return std::vector<uint8_t>(r.bytes, r.bytes + sizeof r.bytes);
  };
  if (model) {
    auto guard = model->lock();
    model->table().records[otherRecord].bytes[zd::layout::record::kActiveMask] = 0x1F;
  }
  auto other = h.plug(1, 1, {2, 9, 4, 0});
  ASSERT_TRUE(h.idleUntil([&] { return h.deviceOf(other) == 1; }));
  ASSERT_TRUE(h.settle());
  ASSERT_EQ(highlightedBoxIcon(), 0);
  const std::vector<uint8_t> otherBefore = inputRecords(*other);
  ASSERT_NE(otherBefore, inputRecords(*box)) << "the snapshot would change the second box";
  const std::vector<uint8_t> recordBefore = model ? recordBytes() : std::vector<uint8_t>{};
  if (!e().snapshotPage) {
    ASSERT_NO_FATAL_FAILURE(showPage());
  }
  ASSERT_NO_FATAL_FAILURE(selectRow("live set"));
  // The load icon clicked; the load waits for the next idle.
  CPoint at = list()
                  ->iconRect(list()->rowRect(e().snapshotLink().rows().selected()),
                             PresetList::kLoadIcon, false)
                  .getCenter();
  list()->localToFrame(at);
  h.frame()->onMouseDown(at, CButtonState(kLButton));
  h.frame()->onMouseUp(at, CButtonState(kLButton));
  ASSERT_FALSE(pendingSnapshotLoad.empty());

  other->setReadFault(sim::Fault::Timeout);
  h.unplug(box);
  ASSERT_TRUE(EditorHarness::waitForRecount(1));
  ASSERT_EQ(h.deviceOf(other), 0);
  ASSERT_EQ(highlightedBoxIcon(), 0);
  h.idle();
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  {
    // Drawn at once: the notice holds for two seconds of wall time.
    DrawnTexts texts;
    h.frame()->drawAll();
    EXPECT_TRUE(texts.contains("Snapshot Not Loaded"));
  }
  other->setReadFault(sim::Fault::None);
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(inputRecords(*other), otherBefore);
  if (model) {
    EXPECT_EQ(recordBytes(), recordBefore);
  }
}

// The bus as the HID manager's port gives it, but one box (by its device id) leaves at its nth
// report from when the port is put in place: that report and every later one fail, and the id
// names no open box any more.
class BoxLeavesAtAReport final : public ForwardingPort {
 public:
  BoxLeavesAtAReport(DevicePort& bus, std::string deviceId, int leavesAt)
      : ForwardingPort(bus), id_(std::move(deviceId)), leavesAt_(leavesAt) {}

  int deviceWithId(const std::string& deviceId) override {
    return deviceId == id_ && left_.load() ? -1 : ForwardingPort::deviceWithId(deviceId);
  }
  int sendReport(BoxNumberKey key, int device, const uint8_t* data, int length,
                 int timeoutMs) override {
    if (addressOfDevice(device).deviceId == id_ && !take()) return -1;
    return ForwardingPort::sendReport(key, device, data, length, timeoutMs);
  }
  int sendReportToDevice(const std::string& deviceId, const uint8_t* data, int length,
                         int timeoutMs) override {
    if (deviceId == id_ && !take()) return -1;
    return ForwardingPort::sendReportToDevice(deviceId, data, length, timeoutMs);
  }

 private:
  // Counts one report to the box: false from its leaving on.
  bool take() {
    if (++sent_ >= leavesAt_) left_ = true;
    return !left_.load();
  }

  const std::string id_;
  const int leavesAt_;
  std::atomic<int> sent_{0};
  std::atomic<bool> left_{false};
};

// The standalone program loads a snapshot into a box that leaves at the load's fifth report:
// the box got only part of it, so the page stays and says "Snapshot Not Loaded".
TEST_P(SnapshotWindowTest, ALoadWhoseBoxLeavesPartWaySaysSo) {
  if (!GetParam()) GTEST_SKIP() << "the plug-in's record keeps a load for its box's return";
  ASSERT_NO_FATAL_FAILURE(saveAs("live set"));
  ASSERT_NO_FATAL_FAILURE(changeChannel(9));
  ASSERT_NO_FATAL_FAILURE(selectRow("live set"));
  box->clearWritten();
  BoxLeavesAtAReport port(devicePort(), devicePort().addressOfDevice(h.deviceOf(box)).deviceId, 5);
  struct Restore {
    ~Restore() { setDevicePort(nullptr); }
  } restore;
  setDevicePort(&port);
  clickIcon(PresetList::kLoadIcon);
  ASSERT_TRUE(h.idleUntil([] { return pendingSnapshotLoad.empty(); }));
  {
    // Drawn at once: the notice holds for two seconds of wall time.
    DrawnTexts texts;
    h.frame()->drawAll();
    EXPECT_TRUE(texts.contains("Snapshot Not Loaded"));
  }
  idleFor(10);
  ASSERT_NE(e().snapshotPage, nullptr) << "the page left as after a load";
  EXPECT_EQ(notice(), "Snapshot Not Loaded");
  EXPECT_EQ(box->written().size(), 4u) << "the box got more than the reports before it left";
}

// Rename and delete through the row's icons; a file of another family and a file of no family
// in the folder are not listed.
TEST_P(SnapshotWindowTest, RowsAreRenamedAndDeleted) {
  ASSERT_NO_FATAL_FAILURE(saveAs("first"));
  ASSERT_NO_FATAL_FAILURE(saveAs("second"));
  std::vector<uint8_t> oneInput(260, 0);
  oneInput[0] = 12;  // model 0: a one-input box's snapshot
  writeBytes(fs::path(folder) / "stray.zdp", oneInput);
  writeBytes(fs::path(folder) / "notes.txt", {1, 2, 3});
  e().snapshotPage->refreshList();
  EXPECT_EQ(shown(), (std::vector<std::string>{"first", "second"}));

  ASSERT_NO_FATAL_FAILURE(selectRow("first"));
  clickIcon(PresetList::kRenameIcon);
  ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
  EXPECT_EQ(e().nameEntry->mode(), NameEntryMode::Rename);
  EXPECT_FALSE(e().snapshotPage->getMouseEnabled()) << "the page waits for the name";
  ASSERT_NO_FATAL_FAILURE(enterName("opener"));
  ASSERT_TRUE(entryClosed());
  EXPECT_TRUE(e().snapshotPage->getMouseEnabled());
  EXPECT_EQ(notice(), "Snapshot Renamed");
  EXPECT_TRUE(fs::exists(fs::path(folder) / "opener.zdp"));
  EXPECT_FALSE(fs::exists(fs::path(folder) / "first.zdp"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"opener", "second"}));

  // Renaming onto a name in use renames nothing and says so.
  ASSERT_NO_FATAL_FAILURE(selectRow("opener"));
  clickIcon(PresetList::kRenameIcon);
  ASSERT_NO_FATAL_FAILURE(enterName("second"));
  ASSERT_TRUE(entryClosed());
  EXPECT_EQ(notice(), "Name Already Used");
  EXPECT_EQ(shown(), (std::vector<std::string>{"opener", "second"}));

  ASSERT_NO_FATAL_FAILURE(selectRow("second"));
  clickIcon(PresetList::kDeleteIcon);
  VLConfirmation* question = e().snapshotPage->confirmation();
  ASSERT_NE(question, nullptr);
  clickIn(question->getOkButton(), question->getOkButton()->getViewSize().getCenter());
  EXPECT_EQ(notice(), "Snapshot Deleted");
  EXPECT_FALSE(fs::exists(fs::path(folder) / "second.zdp"));
  EXPECT_TRUE(fs::exists(fs::path(folder) / "stray.zdp")) << "not ours to touch";
  EXPECT_EQ(shown(), std::vector<std::string>{"opener"});
}

// Names that could leave the folder keep the entry open and write nothing; Cancel closes it;
// leaving the page removes the page and its entry for good.
TEST_P(SnapshotWindowTest, NameEntryRefusesBadNamesAndGoesWithThePage) {
  for (const char* name : {"a/b", "..", ".hidden", "x\\y", "what?"}) {
    SCOPED_TRACE(name);
    h.click("svcf");
    ASSERT_NO_FATAL_FAILURE(enterName(name));
    idleFor(20);
    EXPECT_NE(e().nameEntry, nullptr);
    EXPECT_TRUE(fs::is_empty(folder));
    h.click("cncl");
    ASSERT_TRUE(entryClosed());
    EXPECT_TRUE(e().snapshotPage->getMouseEnabled());
  }
  EXPECT_TRUE(fs::is_empty(folder));

  h.click("svcf");
  ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
  ConfirmName* entry = e().nameEntry;
  PresetManager* page = e().snapshotPage;
  // The page bar waits for the entry: its tabs take no click meanwhile.
  EXPECT_FALSE(e().pageBar->getMouseEnabled());
  h.click("edtr");
  idleFor(10);
  EXPECT_EQ(e().snapshotPage, page);
  EXPECT_EQ(e().nameEntry, entry);
  // A jack of the box leaves the page all the same.
  h.click("j1");
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr; }));
  EXPECT_EQ(e().nameEntry, nullptr);
  EXPECT_TRUE(e().pageBar->getMouseEnabled());
  EXPECT_FALSE(h.frame()->isChild(entry, true));
  EXPECT_FALSE(h.frame()->isChild(page, true));
  EXPECT_EQ(e().pageView(kSnapshotPage), nullptr);
}

// "New" under the name of a snapshot that exists replaces nothing: the entry closes with "Name
// Already Used", the box is not asked and the file stays as it was. A name longer than the
// folder's path leaves room for stops in the field, and the snapshot is saved under what it took.
TEST_P(SnapshotWindowTest, NewNeverReplacesAndLongNamesStopInTheField) {
  ASSERT_NO_FATAL_FAILURE(saveAs("live set"));
  const std::vector<uint8_t> saved = readBytes(fs::path(folder) / "live set.zdp");
  box->clearWritten();
  h.click("svcf");
  ASSERT_NO_FATAL_FAILURE(enterName("live set"));
  ASSERT_TRUE(entryClosed());
  EXPECT_EQ(notice(), "Name Already Used");
  EXPECT_TRUE(EditorHarness::commands(*box, CommandCode::RequestSnapshot).empty());
  EXPECT_EQ(readBytes(fs::path(folder) / "live set.zdp"), saved);
  EXPECT_EQ(shown(), std::vector<std::string>{"live set"});

  const size_t limit = snapshotNameLimit(folder);
  ASSERT_GT(limit, 0u);
  ASSERT_LT(limit, 250u);
  const std::string taken(limit, 'x');
  h.click("svcf");
  ASSERT_NO_FATAL_FAILURE(enterName(std::string(250, 'x')));
  ASSERT_TRUE(h.idleUntil([&] { return fs::exists(fs::path(folder) / (taken + ".zdp")); }));
  ASSERT_TRUE(entryClosed());
  EXPECT_EQ(notice(), "Snapshot Saved");
  EXPECT_LE((fs::path(folder) / (taken + ".zdp")).string().size(), 259u);
}

// The last box unplugged while the name entry is open: the page and the entry go.
TEST_P(SnapshotWindowTest, UnpluggingTheLastBoxRemovesThePage) {
  h.click("svcf");
  ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
  h.unplug(box);
  ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage == nullptr && e().nameEntry == nullptr; }));
  EXPECT_EQ(e().pageView(kSnapshotPage), nullptr);
}

// A snapshot file of the family whose size is wrong cannot be loaded: the page says so, the
// request is dropped and the box receives nothing.
TEST_P(SnapshotWindowTest, UnloadableFileSaysSoAndChangesNothing) {
  std::vector<uint8_t> truncated(100, 0);
  truncated[0] = 12;
  truncated[2] = 1;  // a four-input box's snapshot, cut short
  writeBytes(fs::path(folder) / "broken.zdp", truncated);
  e().snapshotPage->refreshList();
  ASSERT_NO_FATAL_FAILURE(selectRow("broken"));
  const std::vector<uint8_t> before = inputRecords(*box);
  box->clearWritten();
  clickIcon(PresetList::kLoadIcon);
  ASSERT_TRUE(h.idleUntil([] { return pendingSnapshotLoad.empty(); }));
  idleFor(10);
  EXPECT_EQ(notice(), "Snapshot Not Loaded");
  ASSERT_NE(e().snapshotPage, nullptr) << "the page stays";
  EXPECT_TRUE(box->written().empty());
  EXPECT_EQ(inputRecords(*box), before);
  EXPECT_EQ(readBytes(fs::path(folder) / "broken.zdp"), truncated);
}

// The page with its list and a notice, and the name entry over its header.
TEST_P(SnapshotWindowTest, Pictures) {
  if (GetParam()) GTEST_SKIP() << "one set of pictures";
  for (const char* name : {"Ballad set", "Church gig", "Rehearsal"}) saveAs(name);
  ASSERT_NO_FATAL_FAILURE(selectRow("Church gig"));
  ASSERT_NE(e().snapshotPage, nullptr);
  e().snapshotPage->showNotice("Snapshot Saved");
  idleFor(3);
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("snapshot_window.png")));
  h.click("svcf");
  ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
  idleFor(3);
  EXPECT_TRUE(h.frame()->renderToPNG(picturePath("snapshot_window_name_entry.png")));
}

// A box whose firmware cannot send its whole configuration gets no snapshot tab to press, and a
// page asked for anyway no "New" button.
TEST(SnapshotWindowFirmwareTest, NewNeedsFirmwareThatSendsTheConfiguration) {
  EditorHarness h;
  h.plug(1, 0, {2, 6, 0, 0});
  ASSERT_TRUE(h.start());
  ASSERT_TRUE(h.settle());
  h.click("vprs");
  for (int i = 0; i < 10; ++i) h.idle();
  EXPECT_EQ(h.editor().snapshotPage, nullptr);
  h.editor().showPage(kSnapshotPage);
  ASSERT_TRUE(h.idleUntil([&] { return h.editor().snapshotPage != nullptr; }));
  EXPECT_FALSE(h.editor().snapshotPage->newButton()->isEnabled());
  h.click("svcf");
  for (int i = 0; i < 10; ++i) h.idle();
  EXPECT_EQ(h.editor().nameEntry, nullptr);
}

INSTANTIATE_TEST_SUITE_P(PlugInAndStandalone, SnapshotWindowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Standalone" : "PlugIn");
                         });

}  // namespace
}  // namespace zd::test
