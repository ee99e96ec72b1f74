// The MIDI monitor page on an offscreen frame with the artwork catalogue: its layout, System
// Exclusive messages put back together, the filter with its "Filter MIDI" flash and its options
// pop-up, "Clear" and "Scroll". Clicks are played through the frame.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/vl_filter_options.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_text_label2.h"

namespace zd::test {
namespace {

using VSTGUI::CRect;

// The editor's page rect at its design size.
constexpr double kWidth = 465, kHeight = 251;

class MonitorPageTest : public ::testing::Test {
 protected:
  // The filter mask and switch are shared by the whole process and the page's buttons take their
  // state from them, so both are set before the page is built.
  MonitorPageTest() : f(kWidth, kHeight) {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
    art.buildAll();
    page = new VL_MIDI_Monitor(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr);
    page->setArtwork(&art);
    page->setEditorLink(&link);
    f.add(page);
    f.drawAll();
  }
  // Tests here change the mask and the switch, so the defaults go back for whichever test runs
  // next.
  ~MonitorPageTest() override {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
  }

  // Ports and actions are the same for each message, so tests differ only in status, values and
  // channel. For System Exclusive, v1 is the length of the part and v2 says which part it is.
  void add(uint8_t status, uint16_t v1, uint16_t v2, uint8_t channel = 1) {
    page->addMessage(firstWordOf(status, channel, 0x10, 0), secondWordOf(v1, v2));
  }
  VL_MIDI_MonitorView& list() { return *page->list(); }
  // The list must hold at least one record; an empty one would ask for index -1.
  const MonitorRecord& newest() { return list().recordAt(list().getCount() - 1); }
  // True once when the button's flash was started since the last call.
  static bool flashedSinceLastLook(VLButton* b) {
    // Reading also clears the mark, so each call answers only for the messages since the previous
    // one, and no time has to pass for the flash to fade.
    const bool triggered = b->getFlash().triggered;
    b->getFlash().triggered = false;
    return triggered;
  }
  void openOptions() {
    // The button toggles the pop-up, so this must be called only while it is closed; a second call
    // would close it and fail the check below.
    clickCentre(f.frame, page->configureButton());
    ASSERT_NE(page->filterOptions(), nullptr);
    f.drawAll();
  }

  ToolkitFrame f;
  SVGPathView art{CRect(0, 0, 1, 1)};
  ControlRecorder editor;
  RedrawRecorder link;
  VL_MIDI_Monitor* page;
};

// The edges are products of fractions such as 0.9 x 465, so a tiny tolerance absorbs the rounding
// of doubles that an exact comparison would trip over.
void expectRect(const CRect& actual, const CRect& expected, const char* what) {
  EXPECT_NEAR(actual.left, expected.left, 1e-9) << what;
  EXPECT_NEAR(actual.top, expected.top, 1e-9) << what;
  EXPECT_NEAR(actual.right, expected.right, 1e-9) << what;
  EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9) << what;
}

TEST_F(MonitorPageTest, HeaderAndListAreLaidOutOverThePage) {
  // Header 8 % high across the top, the list below it.
  const double header = 0.08 * kHeight;
  expectRect(list().getViewSize(), CRect(0, header, kWidth, kHeight), "list");
  expectRect(page->clearButton()->getViewSize(), CRect(0.9 * kWidth, 0, kWidth, header), "Clear");
  expectRect(page->scrollButton()->getViewSize(), CRect(0.8 * kWidth, 0, 0.9 * kWidth, header),
             "Scroll");
  // The button starts a fifth of the way down the header, at about 4 of 20.08, and is 23.25 wide.
  // The configure button has the same size and follows directly, ending at 46.5.
  const CRect filter(0, 0.2 * header, 0.05 * kWidth, header);
  expectRect(page->filterButton()->getViewSize(), filter, "Filter MIDI");
  expectRect(page->configureButton()->getViewSize(), CRect(filter).offset(filter.getWidth(), 0),
             "Configure Filter");
  // 4.65 + 46.5 = 51.15, just to the right of the two filter buttons.
  EXPECT_DOUBLE_EQ(page->columnTitle(0)->getViewSize().left, 0.01 * kWidth + 0.1 * kWidth);
  EXPECT_STREQ(page->columnTitle(0)->getText(), "Type");
  EXPECT_DOUBLE_EQ(page->columnTitle(5)->getViewSize().left, 0.65 * kWidth);
  EXPECT_STREQ(page->columnTitle(5)->getText(), "Out");
  EXPECT_EQ(page->filterButton()->helpPage, VL_MIDI_Monitor::kHelpTopic);
  EXPECT_EQ(page->scrollButton()->helpPage, VL_MIDI_Monitor::kHelpTopic);
  EXPECT_EQ(page->scrollButton()->getValue(), 1.f);
  EXPECT_EQ(page->filterButton()->getValue(), 1.f) << "\"Filter MIDI\" follows the setting";
}

TEST_F(MonitorPageTest, ASysExMessageInThreePartsShowsOnceWithItsWholeLength) {
  // Only the last part produces a row, with 60 + 60 + 20 = 140 as its length.
  add(0xF0, 60, MonitorRecord::kFirstPart);
  add(0xF0, 60, 3);  // a middle part
  EXPECT_EQ(list().getCount(), 0);
  add(0xF0, 20, MonitorRecord::kLastPart);
  ASSERT_EQ(list().getCount(), 1);
  EXPECT_EQ(newest().value1, 140);
  add(0xF0, 5, MonitorRecord::kWholeMessage);
  ASSERT_EQ(list().getCount(), 2);
  EXPECT_EQ(newest().value1, 5) << "a whole message is shown as it came";
  // A first part starts a new total; a last part without one adds to what was left.
  add(0xF0, 10, MonitorRecord::kFirstPart);
  add(0xF0, 1, MonitorRecord::kLastPart);
  EXPECT_EQ(newest().value1, 11);
  add(0xF0, 4, MonitorRecord::kLastPart);
  // The total is not reset by a last part, only by a first one, so 4 is added to the 11 left over.
  EXPECT_EQ(newest().value1, 15);
}

TEST_F(MonitorPageTest, SysExLengthsWrapAtSixteenBitsHoweverManyPartsArrive) {
  add(0xF0, 0xFFFF, MonitorRecord::kFirstPart);
  // 40001 parts of 65535 come to more than 2.6 billion, beyond a signed 32-bit integer, so the
  // total has to be wrapped while it is being added up. Modulo 65536 each part counts as -1.
  for (int i = 0; i < 40000; ++i) add(0xF0, 0xFFFF, 3);
  add(0xF0, 2, MonitorRecord::kLastPart);
  ASSERT_EQ(list().getCount(), 1);
  // 40001 x 0xFFFF + 2 = -40001 + 2 modulo 65536.
  EXPECT_EQ(newest().value1, (65536 * 2 - 40001 + 2) % 65536);
  // The record's length field has only 16 bits and would look right even if the running total had
  // grown past them, so the total is checked on its own.
  EXPECT_GE(page->getSysExTotal(), 0);
  EXPECT_LE(page->getSysExTotal(), 0xFFFF);
}

TEST_F(MonitorPageTest, TheDefaultFilterKeepsSensingClockAndNoteOffOutAndFlashesEachTime) {
  VLSVG_Button* filter = page->filterButton();
  // Active sensing comes twice to show that a kind flashes again after its first flash was seen.
  for (uint8_t status : {0xFE, 0xF8, 0xFE, 0x80}) {
    add(status, 0, 0);
    EXPECT_TRUE(flashedSinceLastLook(filter)) << std::hex << int(status);
  }
  add(0x90, 60, 0);  // Note On of velocity 0: a Note Off
  EXPECT_TRUE(flashedSinceLastLook(filter));
  EXPECT_EQ(list().getCount(), 0);

  add(0x90, 60, 100);
  add(0xFD, 1, 2);  // NRPN: no kind of the filter's, never filtered
  // Only messages that are held back flash the button. The previous look cleared the mark, so this
  // covers just the two messages above.
  EXPECT_FALSE(flashedSinceLastLook(filter));
  EXPECT_EQ(list().getCount(), 2);
}

TEST_F(MonitorPageTest, FilterMidiSwitchesTheSettingAndLetsEverythingIn) {
  clickCentre(f.frame, page->filterButton());
  EXPECT_FALSE(monitorFilterOn());
  // The click must change the stored setting too, not only what the page shows.
  EXPECT_FALSE(appSettings().filterMIDI.load());
  // Both kinds are in the default mask, so they get through only because the switch is off.
  add(0xFE, 0, 0);
  add(0xF8, 0, 0);
  EXPECT_EQ(list().getCount(), 2);
  EXPECT_FALSE(flashedSinceLastLook(page->filterButton()));
  clickCentre(f.frame, page->filterButton());
  EXPECT_TRUE(monitorFilterOn());
  EXPECT_TRUE(editor.reports.empty()) << "the page's own buttons report to the page";
}

TEST_F(MonitorPageTest, TheOptionsPopUpShowsTheMaskAndChangesItAtOnce) {
  openOptions();
  VL_Filter_Options* options = page->filterOptions();
  // The pop-up covers the left quarter of the list at its full height: 116.25 wide, from 20.08
  // down to the bottom of the page.
  EXPECT_EQ(options->getViewSize(),
            VLDrawTools::scaleRect(list().getViewSize(), 0.25, 1, kAlignTopLeft));
  EXPECT_EQ(options->getBackgroundColor(),
            VLDrawTools::blendColors(VSTGUI::kBlackCColor, VSTGUI::kWhiteCColor, 0.15));
  ASSERT_NE(options->titleLabel(), nullptr);
  // The loop runs over the view's own table, so a row added there is checked for its box, caption
  // and icon as well.
  for (const auto& row : VL_Filter_Options::kRows) {
    ASSERT_NE(options->checkBox(row.kind), nullptr) << row.caption;
    EXPECT_STREQ(options->checkBox(row.kind)->getText(), row.caption);
    EXPECT_STREQ(options->checkBox(row.kind)->elementId, row.icon);
    const bool ticked =
        row.kind == kKindActiveSensing || row.kind == kKindClock || row.kind == kKindNoteOff;
    EXPECT_EQ(options->checkBox(row.kind)->getValue(), ticked ? 1.f : 0.f) << row.caption;
  }

  // Unticking "MIDI Clock" lets clock messages in at once.
  clickCentre(f.frame, options->checkBox(kKindClock));
  // A set bit means the kind is kept out, so unticking a box clears its bit and leaves the others
  // alone.
  EXPECT_EQ(monitorFilterMask, kKindActiveSensing | kKindNoteOff);
  add(0xF8, 0, 0);
  EXPECT_EQ(list().getCount(), 1);
  // Ticking "Control Change" keeps them out.
  clickCentre(f.frame, options->checkBox(kKindControlChange));
  EXPECT_EQ(monitorFilterMask, kKindActiveSensing | kKindNoteOff | kKindControlChange);
  add(0xB0, 7, 100);
  EXPECT_EQ(list().getCount(), 1);

  // Closing the pop-up keeps the mask; a new pop-up shows it.
  clickCentre(f.frame, page->configureButton());
  // The mask lives outside the pop-up and survives it. The options pointer taken above belongs to
  // the closed pop-up, so from here on the boxes are fetched through the page again.
  EXPECT_EQ(page->filterOptions(), nullptr);
  openOptions();
  EXPECT_EQ(page->filterOptions()->checkBox(kKindClock)->getValue(), 0.f);
  EXPECT_EQ(page->filterOptions()->checkBox(kKindControlChange)->getValue(), 1.f);
}

TEST_F(MonitorPageTest, EachArrivingMessageFlashesItsKindInTheOpenPopUp) {
  openOptions();
  VL_Filter_Options* options = page->filterOptions();
  auto flashed = [&](int kind) { return flashedSinceLastLook(options->checkBox(kind)); };
  add(0x90, 60, 0);
  EXPECT_TRUE(flashed(kKindNoteOff)) << "a Note On of velocity 0 is a Note Off";
  EXPECT_FALSE(flashed(kKindNoteOn));
  // Velocity 1 is the lowest that still counts as a Note On.
  add(0x90, 60, 1);
  EXPECT_TRUE(flashed(kKindNoteOn));
  add(0xFE, 0, 0);  // filtered, still flashed
  EXPECT_TRUE(flashed(kKindActiveSensing));
  add(0xFC, 0, 0);
  EXPECT_TRUE(flashed(kKindSystemRealtime));
  add(0xFD, 0, 0);
  add(0xF1, 0, 0);
  // The four kinds flashed earlier had their marks cleared when they were looked at, so a mark
  // found here could only come from the last two messages.
  for (const auto& row : VL_Filter_Options::kRows)
    EXPECT_FALSE(flashed(row.kind)) << "nothing for a kind without a box: " << row.caption;
}

TEST_F(MonitorPageTest, ClearEmptiesTheListAndSwitchesAutoScrollBackOn) {
  clickCentre(f.frame, page->scrollButton());
  EXPECT_FALSE(list().isAutoScroll());
  EXPECT_EQ(page->scrollButton()->getValue(), 0.f);
  for (int i = 0; i < 40; ++i) add(0xB0, uint16_t(i), 1);
  // Following the newest, 40 records would have put the first row at 25.
  EXPECT_EQ(list().getFirstVisible(), 0);

  clickCentre(f.frame, page->clearButton());
  EXPECT_EQ(list().getCount(), 0);
  EXPECT_EQ(list().getFirstVisible(), 0);
  EXPECT_TRUE(list().isAutoScroll());
  EXPECT_EQ(page->scrollButton()->getValue(), 1.f);
  // Only a minimum is asked for, as the number of redraw requests is not part of the rule.
  EXPECT_GE(link.redraws, 1) << "the window is asked to redraw";
  for (int i = 0; i < 20; ++i) add(0xB0, uint16_t(i), 1);
  // 20 records less 15 rows gives 5, which shows that the list really follows again and that the
  // button is not merely lit.
  EXPECT_EQ(list().getFirstVisible(), 5);
  EXPECT_EQ(list().recordAt(0).value1, 0) << "the list starts again from its first slot";

  clickCentre(f.frame, page->scrollButton());
  EXPECT_FALSE(list().isAutoScroll());
  clickCentre(f.frame, page->scrollButton());
  EXPECT_TRUE(list().isAutoScroll());
}

TEST_F(MonitorPageTest, ScrollOnAndOffLookApart) {
  // A point of the button's face off its caption: the left quarter, at mid-height.
  auto facePixel = [&] {
    f.drawAll();
    // The point falls at about x 377, y 10: the button starts at 0.8 x 465 = 372, and 12 % of its
    // 46.5 width is 5.58.
    const CRect& r = page->scrollButton()->getViewSize();
    const VSTGUI::CColor p =
        f.pixel(int(r.left + r.getWidth() * 0.12), int(r.top + r.getHeight() / 2));
    return (p.red + p.green + p.blue) / 3;
  };
  ASSERT_EQ(page->scrollButton()->getValue(), 1.f);
  const int on = facePixel();
  clickCentre(f.frame, page->scrollButton());
  ASSERT_EQ(page->scrollButton()->getValue(), 0.f);
  // Away from the pointer: the hover look must not be what tells them apart.
  VSTGUI::CPoint away(2, kHeight - 2);
  // The click left the pointer on the button, whereas the first sample was taken before the mouse
  // had touched it. Without this move the two samples would differ in hover as well.
  f.frame->onMouseMoved(away, 0);
  const int off = facePixel();
  // The margin of 30 out of 255 asks for a difference that can be seen, not one of a few shades.
  EXPECT_GT(on, off + 30) << "on lights the face well above off";
  EXPECT_GT(off, 40) << "off still shows the white face";
}

}  // namespace
}  // namespace zd::test
