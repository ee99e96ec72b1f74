// The firmware page on its own: what UPDATE sends or starts for each change of the device
// settings, what the box's firmware version switches on, the status check over a temporary
// install folder, the automatic start, the loader poll and the service mode's type picker.
#include <gtest/gtest.h>

#include "firmware/color_chooser.h"
#include "firmware/device_type.h"
#include "tests/firmware/page_fixture.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_radial_button_and_text.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "tests/support/question_answers.h"

namespace {

namespace tags = zd::firmware_tags;
namespace texts = zd::firmware_texts;
using zd::test::SentCommand;
// The port records a report sent by device id under that id, and one sent by box number as "#0".
// Expecting this name in a command therefore also checks that the page addressed the box by its
// id.
constexpr const char* kBox = zd::test::FakeBoxPort::kDeviceId;

constexpr FirmwareVersion kLatestOthers{2, 9, 4, 6};
constexpr FirmwareVersion kLatestOneInput{2, 9, 1, 6};

class FirmwarePageTest : public zd::test::FirmwarePageFixture {};

// What UPDATE does after one change of the device settings.
struct ApplyCase {
  const char* name;
  int typeCode;
  int boxColour;
  // Byte 3 of the status word. As the settings test below shows, 0x01 makes MIDI only the box's
  // present choice, and 0x80 without it means no keyboard.
  uint8_t boxFlags;
  int32_t radio;  // 0: no class-compliance change
  int colour;     // -1: no colour change
  // Compared as a whole vector, so the order of the commands counts too: the keyboard command goes
  // before the MIDI-only one.
  std::vector<SentCommand> sent;
  // Tags of the controls the page passed on to the editor, in order: the re-plug notice or the
  // start of an update.
  std::vector<int32_t> handed;
  int colourIndex;  // the page's colour index afterwards (an update starts with it)
};

TEST_F(FirmwarePageTest, UpdateSendsOrStartsWhatTheChangeNeeds) {
  // The colour command carries the index as a fraction of 65535, so colour 4 travels as about
  // 0.000061. The port rebuilds the float from the report's own bits, which is why the exact
  // comparison in SentCommand holds.
  const float kColour4 = 4.f / 65535.f;
  // A changed colour is a command on a 516 box but needs an update on a 513 box, where each colour
  // has its own firmware file. Partial sends 128 rather than 1 as its keyboard value. With no
  // change at all, or the box's own colour chosen again, UPDATE simply starts an update with the
  // current colour.
  const ApplyCase cases[] = {
      {"pure on a 515 box",
       515,
       1,
       0,
       tags::kPure,
       -1,
       {{CommandCode::SetKeyboardDisabled, 0.f, kBox, 0}, {CommandCode::SetMidiOnly, 1.f, kBox, 0}},
       {tags::kReplug},
       1},
      {"partial on a 515 box",
       515,
       1,
       0,
       tags::kPartial,
       -1,
       {{CommandCode::SetKeyboardDisabled, 128.f, kBox, 0},
        {CommandCode::SetMidiOnly, 0.f, kBox, 0}},
       {tags::kReplug},
       1},
      {"full on a 515 box without keyboard",
       515,
       1,
       0x80,
       tags::kFull,
       -1,
       {{CommandCode::SetKeyboardDisabled, 0.f, kBox, 0}, {CommandCode::SetMidiOnly, 0.f, kBox, 0}},
       {tags::kReplug},
       1},
      {"colour on a 516 box",
       516,
       1,
       0,
       0,
       4,
       {{CommandCode::SetDeviceColor, kColour4, kBox, 0}},
       {tags::kReplug},
       1},
      {"colour on a 513 box starts an update", 513, 0, 0, 0, 3, {}, {tags::kUpdate}, 3},
      {"nothing changed starts an update", 515, 2, 0, 0, -1, {}, {tags::kUpdate}, 2},
      {"the same colour again is no change", 513, 2, 0, 0, 2, {}, {tags::kUpdate}, 2},
      {"pure on a 513 box",
       513,
       0,
       0,
       tags::kPure,
       -1,
       {{CommandCode::SetKeyboardDisabled, 0.f, kBox, 0}, {CommandCode::SetMidiOnly, 1.f, kBox, 0}},
       {tags::kReplug},
       0},
      // The update of another colour applies the flags too; the box must stay plugged in while
      // it runs, so no re-plug notice comes with it.
      {"pure and a colour on a 513 box",
       513,
       0,
       0,
       tags::kPure,
       2,
       {{CommandCode::SetKeyboardDisabled, 0.f, kBox, 0}, {CommandCode::SetMidiOnly, 1.f, kBox, 0}},
       {tags::kUpdate},
       2},
  };
  for (const ApplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The port and the editor outlive the page of each case, so what they recorded for the last
    // one has to go first.
    sent.clear();
    editor.reports.clear();
    box(c.typeCode, c.boxColour, c.typeCode <= 514 ? kLatestOneInput : kLatestOthers, c.boxFlags);
    open();
    if (c.radio != 0) {
      for (int i = 0; i < 3; ++i)
        if (page->radio(i)->getTag() == c.radio) press(page->radio(i));
    }
    // The choice lives in the chooser's selection, so it is set first and then reported to the
    // page directly; press() would also write a value of 1 into the control.
    if (c.colour >= 0) {
      page->colourChooser()->setSelection(c.colour);
      page->valueChanged(page->colourChooser());
    }
    press(page->updateButton());
    // One press has to account for both lists: commands go straight to the box through the port,
    // while notices and updates go to the editor.
    EXPECT_EQ(sent, c.sent);
    EXPECT_EQ(handedTags(), c.handed);
    EXPECT_EQ(page->colourIndex(), c.colourIndex);
  }
}

// The box leaves as the first command of "Apply Changes" is written: nothing reached it, so the
// page says that it is gone instead of handing the editor the re-plug notice.
TEST_F(FirmwarePageTest, ApplyChangesToABoxThatLeavesAtItsFirstCommandSaysItIsGone) {
  struct Case {
    const char* name;
    int typeCode;
    int32_t radio;  // 0: no class-compliance change
    int colour;     // -1: no colour change
  };
  const Case cases[] = {{"pure on a 515 box", 515, tags::kPure, -1},
                        {"colour on a 516 box", 516, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.reports.clear();
    // Also plugs the box back in for the second case, since the port cleared its type code when
    // the box left in the first.
    box(c.typeCode, 1, kLatestOthers, 0);
    open();
    for (int i = 0; c.radio != 0 && i < 3; ++i)
      if (page->radio(i)->getTag() == c.radio) press(page->radio(i));
    if (c.colour >= 0) {
      page->colourChooser()->setSelection(c.colour);
      page->valueChanged(page->colourChooser());
    }
    // Set only now, so the box is present while the page is built and the change is made. The port
    // then drops its type code and returns -1 without recording; a further command by the same id
    // finds no box either.
    port.leavesAtFirstReport = true;
    press(page->updateButton());
    port.leavesAtFirstReport = false;
    // This list is not cleared between the cases, because neither of them may put anything into
    // it.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(handedTags().empty()) << "no re-plug notice, no update";
    EXPECT_EQ(page->statusText(), firmwareErrorText(uint8_t(FirmwareErrorCode::BoxGone)));
  }
}

TEST_F(FirmwarePageTest, ChangesShowApplyAndGoingBackHidesIt) {
  // With its file present and its firmware up to date the page hides UPDATE, so the button can
  // appear below only because of the changed setting. Without a file it would be shown from the
  // start.
  firmwareFile("ZDX/RED.hex");
  box(515, 1, kLatestOthers, 0);
  open();
  EXPECT_FALSE(page->updateButton()->isShown());  // up to date, no markers
  press(page->radio(2));                          // MIDI only
  EXPECT_TRUE(page->updateButton()->isShown());
  EXPECT_STREQ(page->updateButton()->getText(), "Apply Changes");
  EXPECT_EQ(page->radio(0)->getValue(), 0.f);
  // Flags 0 on a 515 box mean the first radio is its present setting. Choosing it again leaves no
  // difference to apply, and the button goes away.
  press(page->radio(0));  // back to what the box has
  EXPECT_FALSE(page->updateButton()->isShown());
  EXPECT_EQ(page->radio(2)->getValue(), 0.f);
}

// What the box's firmware version and type code switch on.
TEST_F(FirmwarePageTest, SettingsFollowTheFirmwareVersion) {
  struct Case {
    int typeCode;
    FirmwareVersion firmware;
    uint8_t flags;
    bool panel, checkBox, fullEnabled, wipe;
    // Tag of the one radio that is on when the page opens; 0 in the rows without a panel, where it
    // is not looked at.
    int32_t selected;
  };
  const Case cases[] = {
      {516, {2, 8, 1, 1}, 0, false, true, false, true, 0},
      {516, {2, 8, 1, 2}, 0, true, false, true, true, tags::kFull},
      {516, {2, 9, 0, 0}, 0x80, true, false, true, true, tags::kPartial},
      {516, {2, 9, 0, 0}, 0x81, true, false, true, true, tags::kPure},
      {513, {2, 8, 1, 1}, 0, false, false, false, true, 0},
      {513, {2, 9, 1, 6}, 0, true, false, false, true, tags::kPartial},
      {513, {2, 9, 1, 6}, 0x01, true, false, false, true, tags::kPure},
      {516, {2, 2, 9, 9}, 0, false, true, false, false, 0},
      {516, {2, 3, 0, 0}, 0, false, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.typeCode << " " << int(c.firmware.major) << "." << int(c.firmware.minor)
                 << "." << int(c.firmware.patch) << "." << int(c.firmware.build));
    box(c.typeCode, 0, c.firmware, c.flags);
    open();
    // A null first radio stands for a page without the panel. This one has to stop the test on
    // failure, because the radios are dereferenced below.
    ASSERT_EQ(page->radio(0) != nullptr, c.panel);
    EXPECT_EQ(page->keyboardCheckBox() != nullptr, c.checkBox);
    EXPECT_EQ(page->wipeButton() != nullptr, c.wipe);
    if (!c.panel) continue;
    EXPECT_EQ(page->radio(0)->isEnabled(), c.fullEnabled);
    // Compares each radio both ways, so a second radio left on fails as surely as the expected one
    // being off.
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(page->radio(i)->getValue() > 0.5f, page->radio(i)->getTag() == c.selected) << i;
  }
}

TEST_F(FirmwarePageTest, KeyboardCheckBoxGoesToTheEditorWithTheReplugControl) {
  box(516, 0, {2, 8, 0, 0});
  firmwareFile("ZDT2/RED.hex");
  open({.keyboardDisabled = 0});
  ASSERT_NE(page->keyboardCheckBox(), nullptr);
  press(page->keyboardCheckBox());
  // The order matters: the editor gets the check box with its new value first, and the control for
  // the re-plug notice after it.
  EXPECT_EQ(handedTags(), (std::vector<int32_t>{tags::kKeyboard, tags::kReplug}));
  EXPECT_EQ(editor.reports[0].value, 1.f);
  EXPECT_EQ(page->keyboardDisabled(), 1);
  EXPECT_FALSE(page->updateButton()->isShown());
  EXPECT_FALSE(page->statusLabel()->isShown());
  EXPECT_FALSE(page->closeButton()->isShown());
}

// The status check's table over a temporary install folder.
TEST_F(FirmwarePageTest, StatusTable) {
  struct Case {
    const char* name;
    int typeCode;
    int colour;
    FirmwareVersion firmware;
    const char* file;  // in the install folder; null: none
    FirmwareMarkers markers;
    // Firmware the box asked for, or -1 for none: the low four bits are the model index, the high
    // four the colour. 0x12 is model 2, the ZDX, in colour 1; 0x70 is model 0, a one-input box, in
    // colour 7, for which there is no file.
    int expected;
    std::string status;
    bool updateShown;     // without a file UPDATE stays as it was built: shown
    const char* caption;  // null: not checked
    // The poll runs in the rows that have something to program, and rests when the box is up to
    // date or no file was found.
    bool timer;
  };
  // The folders come from the environment the fixture fakes: the data home lies under HOME and is
  // shown with "~", while the shared folder is written out in full.
  auto missing = [this](const std::string& name) {
    return "Firmware file " + name + " is missing\nPut it in ~/data/Velmoor/firmware or " +
           dir.str() + "/share/zandrel/firmware";
  };
  const std::string noFile = "No firmware file for this device";
  const Case cases[] = {
      {"3.0.0.0 needs updating",
       516,
       0,
       {3, 0, 0, 0},
       "ZDT2/RED.hex",
       {},
       -1,
       texts::kNeedsUpdate,
       true,
       "UPDATE",
       true},
      {"2.3.9.9 needs updating",
       516,
       0,
       {2, 3, 9, 9},
       "ZDT2/RED.hex",
       {},
       -1,
       texts::kNeedsUpdate,
       true,
       nullptr,
       true},
      {"newer than the latest",
       516,
       0,
       {2, 9, 4, 7},
       "ZDT2/RED.hex",
       {},
       -1,
       texts::kHigher,
       true,
       "Downgrade",
       true},
      {"up to date",
       516,
       0,
       kLatestOthers,
       "ZDT2/RED.hex",
       {},
       -1,
       texts::kUpToDate,
       false,
       nullptr,
       false},
      {"up to date, experimental",
       516,
       0,
       kLatestOthers,
       "ZDT2/RED.hex",
       {.experimental = true},
       -1,
       texts::kUpToDate,
       true,
       nullptr,
       false},
      {"up to date, service mode",
       516,
       0,
       kLatestOthers,
       "ZDT2/RED.hex",
       {.adminMode = true},
       -1,
       texts::kUpToDate,
       true,
       nullptr,
       false},
      {"behind",
       516,
       0,
       {2, 9, 4, 5},
       "ZDT2/RED.hex",
       {},
       -1,
       texts::kAvailable,
       true,
       "UPDATE",
       true},
      {"one-input box behind",
       513,
       3,
       {2, 9, 1, 5},
       "ZD/YELLOW.hex",
       {},
       -1,
       texts::kAvailable,
       true,
       nullptr,
       true},
      {"file missing",
       516,
       0,
       {2, 9, 4, 5},
       nullptr,
       {},
       -1,
       missing("ZDT2/RED.hex"),
       true,
       nullptr,
       false},
      {"colour without a file",
       513,
       3,
       {2, 9, 1, 5},
       "ZD/RED.hex",
       {},
       -1,
       missing("ZD/YELLOW.hex"),
       true,
       nullptr,
       false},
      {"no box", 0, 0, {2, 9, 4, 5}, "ZDT2/RED.hex", {}, -1, noFile, true, nullptr, false},
      {"box asked for other firmware",
       516,
       0,
       kLatestOthers,
       "ZDX/BLUE.hex",
       {},
       0x12,
       missing("ZDX/RED.hex"),
       true,
       nullptr,
       false},
      {"repair",
       516,
       0,
       kLatestOthers,
       "ZDX/RED.hex",
       {},
       0x12,
       texts::kIncorrect,
       true,
       "Repair",
       true},
      {"one-input repair, colour past the files",
       516,
       0,
       kLatestOthers,
       "ZD/RED.hex",
       {},
       0x70,
       noFile,
       true,
       nullptr,
       false},
      {"bootloader box with firmware 1.0.0.0",
       512,
       0,
       {1, 0, 0, 0},
       "ZD/RED.hex",
       {},
       -1,
       texts::kNeedsUpdate,
       false,
       nullptr,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by an earlier row would turn a "missing" row into a found one. In the row
    // without a file the whole install folder is absent.
    std::filesystem::remove_all(dir.path() / "install");
    if (c.file != nullptr) firmwareFile(c.file);
    // Has to come before open(), which passes the links to the page it builds.
    links.markers = c.markers;
    box(c.typeCode, c.colour, c.firmware);
    open({.expected = c.expected});
    EXPECT_EQ(page->statusText(), c.status);
    EXPECT_EQ(page->updateButton()->isShown(), c.updateShown);
    if (c.caption != nullptr) {
      EXPECT_STREQ(page->updateButton()->getText(), c.caption);
    }
    EXPECT_EQ(page->statusTimerRunning(), c.timer);
  }
}

TEST_F(FirmwarePageTest, RepairTakesTheRequestedModelAsManualType) {
  firmwareFile("ZDX/RED.hex");
  box(516, 0, kLatestOthers);
  // 0x02 is model index 2 with colour 0. The type to program is then 515, the one asked for,
  // although the open box reports 516.
  open({.expected = 0x02});
  EXPECT_EQ(page->manualType(), 515);
  EXPECT_EQ(page->colourIndex(), 0);
}

TEST_F(FirmwarePageTest, ColourChoiceOnlyFrom2_8_1_10WhenBehind) {
  firmwareFile("ZDT2/RED.hex");
  for (const auto& [firmware, shown] : {std::pair{FirmwareVersion{2, 8, 1, 9}, false},
                                        {FirmwareVersion{2, 8, 1, 10}, true},
                                        {FirmwareVersion{2, 8, 2, 0}, true},
                                        {FirmwareVersion{2, 3, 9, 9}, false}}) {
    box(516, 0, firmware);
    open();
    EXPECT_EQ(page->colourChooser()->isShown(), shown) << int(firmware.build);
  }
}

TEST_F(FirmwarePageTest, BootloaderBoxWithNewerFirmwareIsTakenForAOneInputBox) {
  firmwareFile("ZD/RED.hex");
  box(512, 0, {1, 0, 0, 1});
  open();
  EXPECT_EQ(page->manualType(), 513);
  EXPECT_TRUE(page->updateButton()->isShown());
}

TEST_F(FirmwarePageTest, AutomaticUpdateStartsOnceAndNotWhileTheLoaderRuns) {
  firmwareFile("ZDT2/RED.hex");
  links.markers = FirmwareMarkers{.autoUpdate = true};
  box(516, 0, {2, 9, 4, 5});

  // The page checks for the loader as it opens, so this has to be set before open().
  loader.running = true;
  open();
  EXPECT_TRUE(handedTags().empty());

  // A second page, opened with the loader gone, starts the update while it is being built; no
  // timer tick is needed.
  loader.running = false;
  open();
  EXPECT_EQ(handedTags(), (std::vector<int32_t>{tags::kUpdate}));
  // The hand-off started no run (the page was not locked for one): no reset is waiting for it.
  EXPECT_FALSE(resetAfterUpdateArmed.load());
  EXPECT_FALSE(zd::factoryResetOwed());
  // A later check on the same page (the loader came and went) does not start it again.
  loader.running = true;
  frame->tick(FirmwareUpdater::kStatusPollMs);
  loader.running = false;
  frame->tick(FirmwareUpdater::kStatusPollMs);
  EXPECT_EQ(page->statusText(), texts::kAvailable);
  // The editor's record was not cleared since the test began, so this single tag covers both pages
  // and both polls.
  EXPECT_EQ(handedTags(), (std::vector<int32_t>{tags::kUpdate}));
}

TEST_F(FirmwarePageTest, LoaderPollDisablesUpdateWhileTheLoaderRuns) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 0, {2, 9, 4, 5});
  open();
  ASSERT_TRUE(page->statusTimerRunning());
  // A first poll without the loader must leave UPDATE alone; only then does the disabling below
  // show the loader's effect.
  frame->tick(FirmwareUpdater::kStatusPollMs);
  EXPECT_TRUE(page->updateButton()->isEnabled());

  loader.running = true;
  frame->tick(FirmwareUpdater::kStatusPollMs);
  EXPECT_FALSE(page->updateButton()->isEnabled());
  EXPECT_EQ(page->statusText(), texts::kCloseLoader);

  loader.running = false;
  frame->tick(FirmwareUpdater::kStatusPollMs);
  EXPECT_TRUE(page->updateButton()->isEnabled());
  // The text about closing the loader must not stay behind: once the loader is gone the page goes
  // back to the result of its status check.
  EXPECT_EQ(page->statusText(), texts::kAvailable);
}

TEST_F(FirmwarePageTest, NoPollWhileUpToDateOrInSelfTest) {
  firmwareFile("ZDT2/RED.hex");
  box(516, 0, kLatestOthers);
  open();
  // Opening the page may ask for the loader itself; only calls made by the timer are to be counted
  // from here.
  loader.calls = 0;
  frame->tick(5 * FirmwareUpdater::kStatusPollMs);
  EXPECT_EQ(loader.calls, 0);

  links.selfTest = [] { return true; };
  // A box that is behind would have the poll running, as the status table shows, so its absence
  // here is due to the self test alone.
  box(516, 0, {2, 9, 4, 5});
  open();
  EXPECT_FALSE(page->statusTimerRunning());
}

TEST_F(FirmwarePageTest, ServiceModePicksTheDeviceTypeByHand) {
  firmwareRecoveryMode = 1;
  firmwareFile("ZDX/RED.hex");
  box(515, 0, {2, 9, 4, 5});
  // After box(), which sets the count to 1. The fake port still holds a single box; only the
  // window's count says two.
  deviceCount = 2;
  open();
  DeviceType* picker = page->typePicker();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(page->statusText(), texts::kSelectType);
  // UPDATE stays hidden until a type is picked, although the box is behind and its file is there:
  // in service mode the picked type decides, not the box.
  EXPECT_FALSE(page->updateButton()->isShown());
  EXPECT_STREQ(page->updateButton()->getText(), "Recover Device");
  EXPECT_FALSE(page->colourChooser()->isShown());

  // Row 2 of 13 is the ZDX; the picker sits on the page's left.
  const VSTGUI::CRect r = picker->getViewSize();
  // Rows count from 0, so 2.5 row heights below the top is the middle of row 2, well away from the
  // edges where rounding could pick a neighbour.
  const double row = r.getHeight() / DeviceType::kRows;
  VSTGUI::CPoint where(r.left + 5, r.top + 2.5 * row);
  picker->onMouseDown(where, VSTGUI::CButtonState(VSTGUI::kLButton));
  EXPECT_EQ(page->manualType(), 515);
  EXPECT_EQ(hidManager().expectedUsage.load(), 0) << "only a run waits for a box";
  EXPECT_TRUE(page->updateButton()->isShown());
  EXPECT_EQ(page->statusText(), texts::kAvailable);
  EXPECT_FALSE(page->colourChooser()->isShown());

  // Below the last row: handled, nothing selected.
  VSTGUI::CPoint below(r.left + 5, r.bottom + 1);
  EXPECT_NE(picker->onMouseDown(below, VSTGUI::CButtonState(VSTGUI::kLButton)),
            VSTGUI::kMouseEventNotHandled);
  EXPECT_EQ(picker->typeCode(), 515);

  // With two boxes open the run reboots none.
  press(page->updateButton());
  EXPECT_EQ(page->statusText(), texts::kPressProgram);
  // An empty id is how the page tells the run to reboot no box; the user then has to press the
  // button on the box.
  EXPECT_TRUE(page->recoveryBox().deviceId.empty());
  EXPECT_EQ(handedTags(), (std::vector<int32_t>{tags::kUpdate}));

  // Nothing locked the page for a run, so the same button can be pressed again, and the box to
  // reboot is worked out anew from the present count.
  deviceCount = 1;
  press(page->updateButton());
  EXPECT_EQ(page->recoveryBox().deviceId, zd::test::FakeBoxPort::kDeviceId);
  EXPECT_TRUE(sent.empty()) << "the run sends the reboot command, not the page";
}

TEST_F(FirmwarePageTest, OneInputTypeInServiceModeOffersTheColours) {
  firmwareRecoveryMode = 1;
  firmwareFile("ZD/RED.hex");
  // The open box is a 515, for which the colours stay hidden. That they appear below shows that
  // the page follows the picked type.
  box(515, 0, {2, 9, 4, 5});
  open();
  page->typePicker()->setTypeCode(513);
  page->valueChanged(page->typePicker());
  EXPECT_TRUE(page->colourChooser()->isShown());
  EXPECT_EQ(page->colourChooser()->selection(), 0);
  page->colourChooser()->setSelection(5);
  page->valueChanged(page->colourChooser());
  EXPECT_EQ(page->colourIndex(), 5);  // recovery: the colour of the file to program
}

// "Recover Device" has the run reboot only the one open box, and only when it is of the picked
// type or holds nothing but its bootloader's program; a box of another model is left alone after
// a question that names both models. The one box is the one the bus holds alone: a second box
// that the window has not counted yet makes it unknown which one is meant.
TEST_F(FirmwarePageTest, RecoveryRebootsOnlyABoxOfThePickedType) {
  struct Case {
    const char* what;
    int open;  // the open box's type code
    int boxes;
    int picked;
    // Whether the run is given the open box's id, so that it can reboot it.
    bool reboot;
    // Whether the page asks before it starts, which it does just for a single open box of another
    // model.
    bool asked;
    int uncounted = 0;  // the type code of a second box the window has not counted yet
  };
  // A 512 box does not say what model it is, so it may be rebooted for a picked 513 without a
  // question. In the last row the window counts one box while the port already has a second, so a
  // page that trusted the count alone would reboot a box that may not be the one meant.
  const Case cases[] = {
      {"the picked type", 515, 1, 515, true, false},
      {"a box with only its bootloader's program", 512, 1, 513, true, false},
      {"another model", 515, 1, 513, false, true},
      {"two boxes", 515, 2, 515, false, false},
      {"no box", 515, 0, 513, false, false},
      {"a second box not counted yet", 515, 1, 515, false, false, 515},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    firmwareRecoveryMode = 1;
    firmwareFile("ZD/RED.hex");
    firmwareFile("ZDX/RED.hex");
    box(c.open, 0, {2, 9, 4, 5});
    // These two follow box(), which would set the count back to 1. The uncounted box is written in
    // every row, so that none is carried over from the row before.
    deviceCount = c.boxes;
    port.uncountedTypeCode = c.uncounted;
    open();
    page->typePicker()->setTypeCode(c.picked);
    page->valueChanged(page->typePicker());
    // Cleared after the type was picked, so what is checked below comes from the button alone.
    sent.clear();
    editor.reports.clear();
    press(page->updateButton());
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(page->recoveryBox().deviceId, c.reboot ? zd::test::FakeBoxPort::kDeviceId : "");
    VLConfirmation* question = page->recoveryConfirmation();
    ASSERT_EQ(question != nullptr, c.asked);
    if (!c.asked) {
      EXPECT_EQ(page->statusText(), texts::kPressProgram);
      EXPECT_EQ(handedTags(), (std::vector<int32_t>{tags::kUpdate}));
      continue;
    }
    EXPECT_STREQ(question->getQuestion(), recoveryQuestion(c.open, c.picked).c_str());
    EXPECT_TRUE(handedTags().empty()) << "nothing starts before the answer";
    // Cancel goes through the question's own handler, as a click on it would. It must leave no
    // trace: nothing handed to the editor and no request to press the button on the box.
    question->valueChanged(question->getCancelButton());
    EXPECT_TRUE(handedTags().empty());
    EXPECT_NE(page->statusText(), texts::kPressProgram);
    press(page->updateButton());
    // The question is fetched again from the page, because the second press asks anew and the
    // earlier pointer belongs to the question already answered.
    zd::test::answerOk(page->recoveryConfirmation());
    EXPECT_TRUE(page->recoveryBox().deviceId.empty()) << "the open box is left alone";
    EXPECT_EQ(page->statusText(), texts::kPressProgram);
    EXPECT_EQ(handedTags(), (std::vector<int32_t>{tags::kUpdate}));
  }
  // The loop compares the question with the result of the same function, which would not notice a
  // wrong wording or swapped models; here the text is written out.
  EXPECT_EQ(recoveryQuestion(515, 513),
            "This box is a ZDX, not a ZD. Recover a ZD with its PROGRAM BUTTON?");
}

// Locked for a run, the page's controls are disabled and it acts on none of them.
TEST_F(FirmwarePageTest, ALockedPageActsOnNothing) {
  firmwareFile("ZDX/RED.hex");
  box(515, 1, {2, 9, 0, 0});
  open();
  page->lockForRun(true);
  // The list's type is spelled out because the controls are of different classes, from which a
  // braced list cannot deduce a common one.
  for (VLExt* control : std::initializer_list<VLExt*>{page->closeButton(), page->updateButton(),
                                                      page->wipeButton(), page->colourChooser()})
    EXPECT_FALSE(control->isEnabled());
  // press() calls the page directly and so gets past the disabled state that would stop a click.
  // The page itself has to refuse while it is locked.
  press(page->updateButton());
  press(page->colourChooser());
  EXPECT_TRUE(editor.reports.empty());
  EXPECT_TRUE(sent.empty());
  page->lockForRun(false);
  EXPECT_TRUE(page->closeButton()->isEnabled());
  EXPECT_TRUE(page->colourChooser()->isEnabled());
  EXPECT_FALSE(page->updateButton()->isEnabled()) << "a failed run gives UPDATE back itself";
}

}  // namespace
