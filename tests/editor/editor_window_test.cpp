// The editor window of the plug-in, offscreen, with a box on the simulated bus: its rectangles,
// the views open builds (every input-page control by tag), what the owner's and a later object's
// windows do to the boxes and the shared window state, close and a second opening, the resize
// grip, and the firmware worker's channel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "firmware/firmware_state.h"
#include "platform/vst2/aeffguieditor.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_editor.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/sim_box.h"
#include "tests/support/plugin_host.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/input_fields.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/window_state.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zd_logo.h"
#include "ui/inputs/instance_selector.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_resizer.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_vertslider.h"

using namespace VSTGUI;
using zd::test::dispatch;
using zd::test::RecordingHost;

namespace {

// Each test starts with one box plugged into the simulated bus but not opened, so deviceCount
// stays 0 until the test calls openBoxes. The scale, the device manager and the device count are
// global, which is why SetUp and TearDown both put them into a known state.
class EditorWindowTest : public ::testing::Test {
 protected:
  // The function-local static is built once, before the first test of the suite, and lives until
  // the program ends. Tests therefore share these folders, and a setting stored by one test is
  // still there for the next unless SetUp resets it.
  static void SetUpTestSuite() { static zd::test::IsolatedUserFolders folders; }
  void SetUp() override {
    installEditorFactory();
    RecordingHost::reset();
    setPluginUiScale(1.f);
    hidManager().setBus(&bus_);
    box_ = zd::sim::SimBox::make(1, 1);  // ZDT, blue
    bus_.plug(box_);
  }
  // The order matters: the effects are closed while the manager and the bus still exist, then the
  // open devices are freed, and only then is the bus pointer cleared. bus_ is a member of the
  // fixture, so a pointer left in the global manager would dangle once the test object is gone.
  void TearDown() override {
    for (AEffect* e : effects_) dispatch(e, effClose);
    hidManager().free_all_hid();
    deviceCount.store(0);
    hidManager().setBus(nullptr);
    setPluginUiScale(1.f);
  }
  // Every effect made here is closed by TearDown, so a test closes only its windows (effEditClose)
  // and never sends effClose itself. A null result is returned but not recorded. The first effect
  // a test creates becomes the owner of the boxes.
  AEffect* create() {
    AEffect* e = pluginEntry(&RecordingHost::callback);
    if (e) effects_.push_back(e);
    return e;
  }
  static AGain* object(AEffect* e) { return static_cast<AGain*>(e->object); }
  // The dynamic_cast gives null when the plug-in carries no editor or one of another class, so a
  // null check on the result also checks that the factory installed by SetUp was used.
  static Editor* editorOf(AEffect* e) { return dynamic_cast<Editor*>(object(e)->pluginEditor()); }
  // Opens the boxes the way the I/O thread's rescan does, then forgets what they heard.
  void openBoxes() {
    // The request has to be stored before the poll, because pollDevices is what acts on it. Both
    // run on the test's own thread, so the boxes are open when the helper returns.
    hidManager().rescanRequested.store(1);
    hidManager().pollDevices();
    // An ASSERT in a helper returns from the helper only. The calling test goes on after the
    // failure is recorded, with the old reports not cleared.
    ASSERT_EQ(deviceCount.load(), 1);
    // Opening the box may itself send reports. Clearing them here means that commandsHeard later
    // lists only what the window sent.
    box_->clearWritten();
  }
  // What the I/O thread does with the box's answers: read them into the packet ring.
  static void readAnswersIntoRing() {
    // One packet is reused for every report. Its device index and list generation are stamped once
    // before the loop, and only the data changes; the loop ends at the first read that returns no
    // bytes or an error.
    VL_HID_Packet packet;
    packet.device = 0;
    packet.listGeneration = hidManager().listGeneration();
    while (hidManager().receiveReport(0, packet.data, 64, 1) > 0)
      hidManager().packetRing.push(packet);
  }
  // Reduces each report the box received to its first byte, the command code. An empty report
  // becomes 0xFF, so it shows up in a comparison and r[0] is never read from an empty vector.
  std::vector<uint8_t> commandsHeard() {
    std::vector<uint8_t> out;
    for (const zd::sim::Report& r : box_->written()) out.push_back(r.empty() ? 0xFF : r[0]);
    return out;
  }

  zd::sim::SimBus bus_;
  std::shared_ptr<zd::sim::SimBox> box_;
  // In creation order, which is also the order in which TearDown closes them: the owner goes
  // before later objects.
  std::vector<AEffect*> effects_;
};

// Compares the edges one by one with EXPECT, so a wrong rectangle reports all its bad edges at
// once. rr is the expected right edge, since r is already the rectangle; what names the case in
// the message.
void expectRect(const CRect& r, double l, double t, double rr, double b, const std::string& what,
                double tolerance = 1e-3) {
  EXPECT_NEAR(r.left, l, tolerance) << what;
  EXPECT_NEAR(r.top, t, tolerance) << what;
  EXPECT_NEAR(r.right, rr, tolerance) << what;
  EXPECT_NEAR(r.bottom, b, tolerance) << what;
}

// The plug-in answers effEditGetRect by pointing r at a rectangle of its own. The caller borrows
// it and must not free it, and asks again after the size may have changed.
ERect* editorRect(AEffect* e) {
  ERect* r = nullptr;
  EXPECT_EQ(dispatch(e, effEditGetRect, 0, 0, &r), 1);
  return r;
}

TEST_F(EditorWindowTest, TheWindowsRectangles) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  Editor* editor = editorOf(e);
  ASSERT_TRUE(editor);
  // Before the window was ever opened the host sees the design size.
  ERect* r = editorRect(e);
  EXPECT_EQ(r->right - r->left, 500);
  EXPECT_EQ(r->bottom - r->top, 300);
  expectRect(editor->initialFrameRect(), 0, 0, 500, 300, "design size", 1e-4);
  // 812 x 487: cut to 0.9 x 0.95 at the top, then lowered to the design aspect about its centre.
  editor->requestEditorSize(812, 487);
  editorRect(e);
  // Worked through: 0.9 x 812 = 730.8 wide, centred, gives 40.6 to 771.4. 0.95 x 487 = 462.65 high
  // from the top has its centre at 231.325. The 5:3 aspect allows 730.8 x 0.6 = 438.48 of height,
  // so the edges are 231.325 - 219.24 = 12.085 and 231.325 + 219.24 = 450.565.
  expectRect(editor->initialFrameRect(), 40.6, 12.085, 771.4, 450.565, "812 x 487");

  // The window takes the UI scale saved with the project, each side truncated.
  struct ScaleCase {
    float scale;
    int width, height;
  };
  // The second case tells truncation from rounding: 500 x 1.3333 = 666.65 and 300 x 1.3333 =
  // 399.99 must give 666 and 399, where rounding would give 667 and 400. The first case divides
  // evenly and checks the plain path.
  for (const ScaleCase& c : {ScaleCase{1.5f, 750, 450}, ScaleCase{1.3333f, 666, 399}}) {
    setPluginUiScale(c.scale);
    ASSERT_TRUE(editor->openOffscreen());
    r = editorRect(e);
    EXPECT_EQ(r->right, c.width) << c.scale;
    EXPECT_EQ(r->bottom, c.height) << c.scale;
    EXPECT_EQ(editor->getFrame()->getWidth(), c.width) << c.scale;
    EXPECT_EQ(editor->getFrame()->getHeight(), c.height) << c.scale;
    // Only the window's sides are cut to whole pixels; the editor keeps the exact scale and does
    // not recompute it from 666 / 500.
    EXPECT_FLOAT_EQ(editor->uiScale, c.scale);
    // The window is closed on each turn because the scale is taken up when it opens.
    dispatch(e, effEditClose);
  }

  // At zoom 2 a frame of 1000 x 600 is the design size unzoomed.
  setPluginUiScale(1.f);
  ASSERT_TRUE(editor->openOffscreen());
  ASSERT_TRUE(editor->getFrame()->setZoom(2));
  EXPECT_EQ(editor->getFrame()->getWidth(), 1000);
  // 1000 x 600 divided by the zoom of 2 is 500 x 300 again. The body is that rectangle without its
  // top 45 units, 15 % of the height, and is likewise given in unzoomed coordinates.
  expectRect(editor->unzoomedFrameRect(), 0, 0, 500, 300, "unzoomed");
  expectRect(editor->bodyRect(), 0, 45, 500, 300, "body");
  dispatch(e, effEditClose);
  // With the window closed there is no frame to measure, and the result is an empty rectangle, not
  // the last size.
  expectRect(editor->unzoomedFrameRect(), 0, 0, 0, 0, "closed");
}

//------------------------------------------------------------------------------------------------
// Every control open makes, by tag: its class, caption, range, shown state, container and
// rectangle at UI scale 1. The rectangles were worked out from the window's geometry by hand
// (input page coordinates unless the control lies on the frame).
enum class Kind {
  TextButton,
  FlashingButton,
  NewTextButton,
  NumberField,
  LevelField,
  Switch,
  ArtworkSwitch,
  TileOpener,
  SwitchType,
  Instance,
  SysEx,
  KeyIcon,
  PedalKinds,
  Curve,
  Slider,
  HiHatRange,
  Gestures,
  Resizer,
  ModeChooser,
  Logo,
  DevicePicture,
  DeviceChooser,
};

// A dynamic_cast also accepts derived classes, so a case whose class has a more special sibling in
// the list must rule that sibling out by hand. Without that, a flashing button would pass as a
// plain text button. A null view matches no kind.
bool isKind(CView* v, Kind k) {
  // There is deliberately room for the compiler here: with no default label it can warn when a new
  // Kind is added without a case.
  switch (k) {
    case Kind::TextButton:
      return dynamic_cast<VLTextButton*>(v) && !dynamic_cast<VLFlashingTextButton*>(v);
    case Kind::FlashingButton: return dynamic_cast<VLFlashingTextButton*>(v);
    case Kind::NewTextButton: return dynamic_cast<VLNewTextButton*>(v);
    case Kind::NumberField: return dynamic_cast<VLStackedNumericTextEdit*>(v);
    case Kind::LevelField: return dynamic_cast<VLStackedNumericTextEditNoArrows*>(v);
    case Kind::Switch:
      // The artwork switch would also pass the first cast, so it is excluded here and has its own
      // kind.
      return dynamic_cast<VLMultiValueSwitch*>(v) && !dynamic_cast<VLSVG_MutliValueSwitch*>(v);
    case Kind::ArtworkSwitch: return dynamic_cast<VLSVG_MutliValueSwitch*>(v);
    case Kind::TileOpener: return dynamic_cast<VLOpenTileSelector*>(v);
    case Kind::SwitchType: return dynamic_cast<InputType*>(v);
    case Kind::Instance: return dynamic_cast<InstanceSelector*>(v);
    case Kind::SysEx: return dynamic_cast<ZD_SysEx_View*>(v);
    case Kind::KeyIcon: return dynamic_cast<KeyboardIcon*>(v);
    case Kind::PedalKinds: return dynamic_cast<PedSelector*>(v);
    case Kind::Curve: return dynamic_cast<CubicCurveWithWaveform*>(v);
    case Kind::Slider: return dynamic_cast<VLVertSlider*>(v);
    case Kind::HiHatRange: return dynamic_cast<VLVerticleRangeWithMeter*>(v);
    case Kind::Gestures: return dynamic_cast<GestureSwitches*>(v);
    case Kind::Resizer: return dynamic_cast<VLZDResize*>(v);
    case Kind::ModeChooser: return dynamic_cast<VLAnimatedView*>(v);
    case Kind::Logo: return dynamic_cast<ZD_Logo*>(v);
    case Kind::DevicePicture: return dynamic_cast<ZandrelDevice*>(v);
    case Kind::DeviceChooser: return dynamic_cast<ZanSelector*>(v);
  }
  return false;
}

// Tries the captioned classes in turn, since each keeps its caption behind a different call. A
// view of none of them gives an empty string, and a level field without its title label gives "<no
// title>", so that the failed comparison says what is wrong.
std::string captionOf(CView* v) {
  if (auto* b = dynamic_cast<VLButtonAndText*>(v)) return b->getText();
  if (auto* b = dynamic_cast<VLNewTextButton*>(v)) return b->getCaption();
  if (auto* f = dynamic_cast<VLCombinationTextEdit*>(v)) return f->getCaption();
  if (auto* f = dynamic_cast<VLStackedNumericTextEditNoArrows*>(v))
    return f->getTitleLabel() ? f->getTitleLabel()->getText() : "<no title>";
  return "";
}

// The two numeric controls are wrappers, and the range, the length limit and the drag settings sit
// on the text field inside them. Any other view gives null, which the table test treats as a
// failure if the row names a range.
VLBasicNumbericTextEdit* innerField(CView* v) {
  if (auto* f = dynamic_cast<VLCombinationTextEdit*>(v)) return f->getField();
  if (auto* f = dynamic_cast<VLStackedNumericTextEditNoArrows*>(v)) return f->getField();
  return nullptr;
}

// Packs the characters into a number with the first one highest: "cc" is 0x63, 0x63 and becomes
// 0x6363 = 25443. Four characters fill the 32 bits, and a fifth would push the first one out. The
// cast to uint8_t keeps a negative char from spreading its sign over the higher bytes.
int32_t tagNamed(const std::string& name) {
  // The calibrate button is the exception: its tag comes from the named constant and not from
  // packing the character '5'.
  if (name == "5") return zd::tags::kCalibrate;
  uint32_t tag = 0;
  for (char c : name) tag = tag << 8 | uint8_t(c);
  return int32_t(tag);
}

enum Parent { Page, Frame };

// One expected control. The tag text goes through tagNamed, the caption and range are compared
// only where given, and the rectangle is relative to the parent named in the row.
struct ControlRow {
  const char* tag;
  Kind kind;
  const char* caption;  // null: not captioned
  float min, max;       // both 0: no range
  bool shown;
  Parent parent;
  CRect rect;
};

// Pins the whole layout at scale 1, so moving, renaming or hiding any listed control fails here
// under that control's tag. The effect has no open box in this test, and the shown column
// describes that state.
TEST_F(EditorWindowTest, EveryControlByTag) {
  AEffect* e = create();
  ASSERT_TRUE(e);
  Editor* editor = editorOf(e);
  ASSERT_TRUE(editor->openOffscreen());
  using K = Kind;
  // The page is 465 x 251.136, and many edges are fractions of it. The top row ends at a tenth of
  // the height, 25.1136; 'auto' ends at 0.175 x 465 = 81.375 and 'rst' starts at 0.825 x 465 =
  // 383.625. Changing the page's size therefore moves nearly the whole table.
  const ControlRow rows[] = {
      {"mom1", K::SwitchType, nullptr, 0, 0, false, Page, {0, 25.1136, 32.55, 50.2272}},
      {"mom2", K::SwitchType, nullptr, 0, 0, false, Page, {232.5, 25.1136, 265.05, 50.2272}},
      {"mom3", K::SwitchType, nullptr, 0, 0, false, Page, {310, 25.1136, 342.55, 50.2272}},
      {"polr", K::ArtworkSwitch, nullptr, 0, 0, false, Page, {0.5, 25.6136, 32.05, 49.7272}},
      {"xyz2", K::TextButton, "Control Change", 0, 0, false, Page, {265.05, 25.1136, 465, 50.2272}},
      {"xyz3", K::TextButton, "Control Change", 0, 0, false, Page, {342.55, 25.1136, 465, 50.2272}},
      {"xyz", K::TextButton, "Control Change", 0, 0, false, Page, {32.55, 25.1136, 465, 50.2272}},
      {"tf1", K::Instance, nullptr, 0, 0, false, Page, {439.4854, 25.1136, 460.6755, 50.2272}},
      {"tf2", K::Instance, nullptr, 0, 0, false, Page, {441.8058, 25.1136, 461.001, 50.2272}},
      {"tf3", K::Instance, nullptr, 0, 0, false, Page, {444.7957, 25.1136, 465, 50.2272}},
      {"chan", K::NumberField, "CHANNEL", 1, 16, false, Page, {0, 0, 50, 30}},
      {"real", K::Switch, nullptr, 0, 0, false, Page, {0, 0, 50, 30}},
      {"ream", K::Switch, nullptr, 0, 0, false, Page, {0, 0, 50, 30}},
      {"rean", K::Switch, nullptr, 0, 0, false, Page, {0, 0, 50, 30}},
      {"cc", K::NumberField, "CC", 0, 127, false, Page, {95, 0, 145, 30}},
      {"min1", K::NumberField, "MIN", 0, 127, false, Page, {175, 244.47, 225, 274.47}},
      {"max1", K::NumberField, "MAX", 0, 127, false, Page, {275, 244.47, 325, 274.47}},
      {"min2", K::NumberField, "MIN", 0, 127, false, Page, {225, 218.4, 275, 248.4}},
      {"max2", K::NumberField, "MAX", 0, 127, false, Page, {417.5, 230.25, 467.5, 260.25}},
      {"chn2", K::NumberField, "CHANNEL", 1, 16, false, Page, {300, 182.85, 350, 212.85}},
      {"cc2", K::NumberField, "CC", 0, 127, false, Page, {415, 182.85, 465, 212.85}},
      // Sub-input 3 lies exactly on sub-input 2.
      {"chn3", K::NumberField, "CHANNEL", 1, 16, false, Page, {300, 182.85, 350, 212.85}},
      {"cc3", K::NumberField, "CC", 0, 127, false, Page, {415, 182.85, 465, 212.85}},
      {"min3", K::NumberField, "MIN", 0, 127, false, Page, {225, 218.4, 275, 248.4}},
      {"max3", K::NumberField, "MAX", 0, 127, false, Page, {417.5, 230.25, 467.5, 260.25}},
      {"inv2",
       K::TextButton,
       "INVERT",
       0,
       0,
       false,
       Page,
       {265.8175, 228.2781, 351.7025, 248.8803}},
      {"inv3", K::TextButton, "INVERT", 0, 0, false, Page, {309.76, 228.2781, 373.6737, 248.8803}},
      {"tgl1", K::TextButton, "TOGGLE", 0, 0, false, Page, {90.0475, 228.2781, 175.9325, 248.8803}},
      {"tgl2",
       K::TextButton,
       "TOGGLE",
       0,
       0,
       false,
       Page,
       {353.7025, 228.2781, 439.5875, 248.8803}},
      {"tgl3",
       K::TextButton,
       "TOGGLE",
       0,
       0,
       false,
       Page,
       {375.6737, 228.2781, 439.5875, 248.8803}},
      {"sel", K::PedalKinds, nullptr, 0, 0, false, Page, {0, 0, 465, 25.1136}},
      {"auto", K::TextButton, "SENSE", 0, 0, false, Page, {0, 0, 81.375, 25.1136}},
      {"curv", K::Curve, nullptr, 0, 0, false, Page, {6.975, 56.4755, 225.525, 220.7787}},
      {"TRIP", K::Slider, nullptr, 0, 0, false, Page, {228.1476, 72.5364, 234.1476, 152.841}},
      {"smth",
       K::LevelField,
       "SMOOTH",
       0,
       100,
       false,
       Page,
       {176.7465, 61.8284, 227.8965, 90.8874}},
      {"SRC", K::LevelField, "RATE", 1, 800, false, Page, {176.7465, 103.3412, 227.8965, 132.4002}},
      {"dead",
       K::LevelField,
       "Dead Size",
       0,
       100,
       false,
       Page,
       {176.7465, 144.854, 227.8965, 173.9129}},
      {"ssty",
       K::LevelField,
       "Sensitivity",
       1,
       100,
       false,
       Page,
       {176.7465, 186.3668, 227.8965, 215.4257}},
      {"SCAN", K::LevelField, "TIME", 14, 65, false, Page, {177.258, 65.215, 228.408, 91.4336}},
      {"SQZ", K::LevelField, "WEIGHT", 0, 100, false, Page, {177.258, 107.1648, 228.408, 133.3834}},
      {"HHT", K::LevelField, "MIN", 0, 100, false, Page, {177.258, 149.1145, 228.408, 175.3331}},
      {"GSTR", K::Gestures, nullptr, 0, 0, false, Page, {242.73, 169.0931, 286.905, 205.7991}},
      {"5",
       K::FlashingButton,
       "CALIBRATE",
       0,
       0,
       false,
       Page,
       {353.7025, 228.2781, 439.5875, 248.8803}},
      {"rst", K::TextButton, "RESET", 0, 0, false, Page, {383.625, 0, 465, 25.1136}},
      {"MORE", K::TileOpener, nullptr, 0, 0, false, Page, {383.625, 0, 465, 25.1136}},
      {"inv", K::TextButton, "INVERT", 0, 0, false, Page, {2.1625, 228.2781, 88.0475, 248.8803}},
      {"NO01", K::TextButton, "ONLY 127", 0, 0, false, Page, {2.1625, 228.2781, 88.0475, 248.8803}},
      {"NO02",
       K::TextButton,
       "ONLY 127",
       0,
       0,
       false,
       Page,
       {265.8175, 228.2781, 351.7025, 248.8803}},
      {"NO03",
       K::TextButton,
       "ONLY 127",
       0,
       0,
       false,
       Page,
       {309.76, 228.2781, 373.6737, 248.8803}},
      {"ftr",
       K::TextButton,
       "SMOOTHING",
       0,
       0,
       false,
       Page,
       {95.1625, 228.2781, 186.1625, 248.8803}},
      // The firmware label lies on the frame; the box's firmware is not known yet.
      {"vers", K::TextButton, "Firmware 1.0.0.0", 0, 0, false, Frame, {210, 47.095, 290, 57.095}},
      {"hht", K::HiHatRange, nullptr, 0, 0, false, Page, {262.6785, 62.2261, 284.5335, 215.0281}},
      {"sysx", K::SysEx, nullptr, 0, 0, false, Page, {0, 70.3181, 148.8, 90.409}},
      {"sysy", K::SysEx, nullptr, 0, 0, false, Page, {0, 70.3181, 148.8, 90.409}},
      {"sysz", K::SysEx, nullptr, 0, 0, false, Page, {0, 70.3181, 148.8, 90.409}},
      {"SCL", K::Resizer, nullptr, 0, 0, true, Page, {0, 50.2272, 465, 251.136}},
      {"kbi0", K::KeyIcon, nullptr, 0, 0, false, Page, {10, 58, 114, 90}},
      {"kbi1", K::KeyIcon, nullptr, 0, 0, false, Page, {118, 58, 223, 90}},
      {"kbi2", K::KeyIcon, nullptr, 0, 0, false, Page, {242, 58, 347, 90}},
      {"kbi3", K::KeyIcon, nullptr, 0, 0, false, Page, {351, 58, 455, 90}},
      {"kbi4", K::KeyIcon, nullptr, 0, 0, false, Page, {316, 63, 386, 84}},
      {"kbi5", K::KeyIcon, nullptr, 0, 0, false, Page, {389, 63, 459, 84}},
      {"rbnr", K::Switch, nullptr, 0, 0, false, Page, {339.45, 192.119, 432.45, 217.2326}},
      {"rbpn", K::Switch, nullptr, 0, 0, false, Page, {283.65, 192.119, 376.65, 217.2326}},
      {"uid", K::NewTextButton, "+ / -", 0, 0, false, Page, {212.505, 25.1136, 232.5, 50.2272}},
      {"uie", K::NewTextButton, "+ / -", 0, 0, false, Page, {445.005, 25.1136, 465, 50.2272}},
      {"uif", K::NewTextButton, "+ / -", 0, 0, false, Page, {445.005, 25.1136, 465, 50.2272}},
      {"lfs", K::NewTextButton, "Link", 0, 0, false, Page, {209.25, 108.428, 255.75, 124.7518}},
      {"swap", K::NewTextButton, "Swap", 0, 0, false, Page, {209.25, 200.6577, 255.75, 216.9815}},
      // The mode choosers wait hidden until they fade in.
      {"mod1", K::ModeChooser, nullptr, 0, 0, false, Page, {0, 50.2272, 465, 251.136}},
      {"mod2", K::ModeChooser, nullptr, 0, 0, false, Page, {0, 50.2272, 465, 251.136}},
      {"mod3", K::ModeChooser, nullptr, 0, 0, false, Page, {0, 50.2272, 465, 251.136}},
      {"RSTR",
       K::TextButton,
       "Restore Control Interfaces",
       0,
       0,
       false,
       Frame,
       {197.75, 275.1375, 337.25, 297.7398}},
      {"j", K::DevicePicture, nullptr, 0, 0, true, Frame, {150, 4.8864, 350, 43.9776}},
      {"esl", K::DeviceChooser, nullptr, 0, 0, true, Frame, {350, 20.1564, 500, 32.3724}},
      {"logo", K::Logo, nullptr, 0, 0, true, Frame, {12, 9.0398, 112, 33.4718}},
  };
  for (const ControlRow& row : rows) {
    // Adds the row's tag to every failure inside the loop body, since the checks themselves are
    // the same line for each control.
    SCOPED_TRACE(row.tag);
    CView* view = editor->controlByTag(tagNamed(row.tag));
    // ASSERT and not EXPECT, because the checks below use the view. The first missing control
    // therefore ends the test, and later rows are not checked.
    ASSERT_TRUE(view);
    EXPECT_TRUE(isKind(view, row.kind));
    if (row.caption) {
      EXPECT_EQ(captionOf(view), row.caption);
    }
    // A row with 0 and 0 has no range to check. A real range may still start at 0, as 'cc' does
    // with 0 to 127, so both ends have to be tested.
    if (row.min != 0 || row.max != 0) {
      VLBasicNumbericTextEdit* field = innerField(view);
      ASSERT_TRUE(field);
      EXPECT_FLOAT_EQ(field->min, row.min);
      EXPECT_FLOAT_EQ(field->max, row.max);
    }
    // The shown state is asked through VLExt, so each control in the table must also be a VLExt.
    auto* ext = dynamic_cast<VLExt*>(view);
    ASSERT_TRUE(ext);
    EXPECT_EQ(ext->isShown(), row.shown);
    // The cast gives both arms of the conditional one common pointer type, CView*, for the
    // comparison with the view's parent.
    EXPECT_EQ(view->getParentView(),
              row.parent == Page ? static_cast<CView*>(editor->inputPage) : editor->getFrame());
    expectRect(view->getViewSize(), row.rect.left, row.rect.top, row.rect.right, row.rect.bottom,
               row.tag);
  }
  // Only 'chn3' shows "ALL" at the top of its range; the note-capable fields take five characters.
  EXPECT_TRUE(innerField(editor->controlByTag(tagNamed("chn3")))->allOption);
  EXPECT_FALSE(innerField(editor->controlByTag(tagNamed("chn2")))->allOption);
  EXPECT_FALSE(innerField(editor->controlByTag(tagNamed("chan")))->allOption);
  EXPECT_EQ(innerField(editor->controlByTag(tagNamed("cc")))->maxLength, 5);
  EXPECT_EQ(innerField(editor->controlByTag(tagNamed("chan")))->maxLength, 3);
  // Both ribbon switches carry the value byte 0 and report their selected index.
  for (const char* tag : {"rbnr", "rbpn"}) {
    auto* sw = dynamic_cast<VLMultiValueSwitch*>(editor->controlByTag(tagNamed(tag)));
    ASSERT_EQ(sw->getCount(), 2) << tag;
    sw->selectValue(0);
    EXPECT_EQ(sw->getSelectedIndex(), 0) << tag;
  }
  // The pedal picture is the input page's only shown view besides the resize grip.
  EXPECT_TRUE(editor->pedalView->isShown());
  EXPECT_EQ(editor->pedalView->getParentView(), editor->inputPage);
  expectRect(editor->pedalView->getViewSize(), 238.3125, 97.4085, 459.1875, 211.0224, "pedal");
  dispatch(e, effEditClose);
  // Closing also empties the lookup by tag, so no pointer to a destroyed control can be fetched
  // from it.
  EXPECT_EQ(editor->controlByTag(tagNamed("chan")), nullptr);
}

// A level field rebuilds its inner field when the size changes, so settings made once on the old
// inner field would be lost. The test reads the same settings before and after such a rebuild.
TEST_F(EditorWindowTest, LevelFieldsKeepTheirSettingsAcrossAResize) {
  AEffect* e = create();
  Editor* editor = editorOf(e);
  ASSERT_TRUE(editor->openOffscreen());
  auto* rate = dynamic_cast<InputLevelField*>(editor->rateField);
  ASSERT_TRUE(rate);
  // Fetches the inner field anew on each call. A pointer kept from the first check could refer to
  // the child that the resize replaced.
  auto check = [&](const char* when) {
    VLBasicNumbericTextEdit* inner = rate->getField();
    ASSERT_TRUE(inner) << when;
    EXPECT_FALSE(inner->dragByRange) << when;
    EXPECT_TRUE(inner->curve) << when;
    EXPECT_FLOAT_EQ(inner->exponent, 3.f) << when;
    EXPECT_STREQ(inner->title, "Maximum Change Rate") << when;
    EXPECT_STREQ(inner->unit, "values / second") << when;
    EXPECT_EQ(inner->helpPage, 9) << when;
  };
  check("after open");
  // The frame grows; every view notices at its next draw and the fields build their children
  // again.
  rate->setShown(true);
  editor->getFrame()->setSize(750, 450);
  // The resize alone does not rebuild the children; that waits for the draw, and the field was
  // shown beforehand so that the draw reaches it.
  editor->getFrame()->drawAll();
  // The field is 227.8965 - 176.7465 = 51.15 wide at scale 1, so at 750 / 500 = 1.5 it must be
  // 76.725. The ASSERT proves that the resize reached the field before its settings are checked
  // again.
  ASSERT_NEAR(rate->getWidth(), 1.5 * 51.15, 1e-2);
  check("after the resize");
  dispatch(e, effEditClose);
}

//------------------------------------------------------------------------------------------------
TEST_F(EditorWindowTest, OwnerWindowAsksTheBoxWithItsCurrentInput) {
  AEffect* owner = create();
  ASSERT_TRUE(owner);
  // The box is opened before the window, so the editor finds a device count of 1 when it opens and
  // can send its request at once.
  openBoxes();
  chooseStoredBoxNumber(3);  // from the settings file: names no open box
  currentInput.store(2);
  Editor* editor = editorOf(owner);
  ASSERT_TRUE(editor->openOffscreen());
  // The stored number 3 matches no box when only one is open, and the choice falls back to the
  // first, index 0.
  EXPECT_EQ(highlightedBoxIcon(), 0);
  // One refresh, for the current input + 3.
  ASSERT_EQ(commandsHeard(), std::vector<uint8_t>{uint8_t(CommandCode::Refresh)});
  EXPECT_EQ(box_->written()[0][1], 2 + 3);
  EXPECT_TRUE(object(owner)->editorOpened());
  EXPECT_EQ(activeEditor(), editor);
  EXPECT_TRUE(pumpEnabled.load());
  EXPECT_TRUE(windowOpen.load());
  EXPECT_EQ(hidManager().autoRescan.load(), 1);
  // Boxes are counted already: the notice goes at once.
  EXPECT_EQ(editor->ownerNoticeLabel, nullptr);
  EXPECT_EQ(deviceCountRequest.load(), 1);
  // The box answered; the owner's idle drains the ring.
  EXPECT_GT(box_->pendingReports(), 0u);
  // The test plays the I/O thread here: the answers wait in the box until someone moves them into
  // the ring, and only then has the idle call anything to drain.
  readAnswersIntoRing();
  dispatch(owner, effEditIdle);
  EXPECT_TRUE(hidManager().packetRing.empty());

  dispatch(owner, effEditClose);
  EXPECT_FALSE(pumpEnabled.load());
  EXPECT_FALSE(windowOpen.load());
  EXPECT_FALSE(object(owner)->editorOpened());
  // Close resets the editor's pointers to its views, so that code running afterwards can test them
  // against null.
  EXPECT_EQ(editor->pedalView, nullptr);
  dispatch(owner, effEditClose);  // a second close only finds everything closed
  EXPECT_FALSE(editor->isOpen());
}

// openBoxes is not called, so the box on the bus stays unopened and the count is 0. The window
// still becomes the owner's open window, but it has no icon to highlight (-1) and nobody to send
// to.
TEST_F(EditorWindowTest, OwnerWithoutBoxesShowsTheNoticeAndSendsNothing) {
  AEffect* owner = create();
  Editor* editor = editorOf(owner);
  ASSERT_TRUE(editor->openOffscreen());
  EXPECT_EQ(highlightedBoxIcon(), -1);
  EXPECT_TRUE(commandsHeard().empty());
  EXPECT_TRUE(object(owner)->editorOpened());
  ASSERT_TRUE(editor->ownerNoticeLabel);
  EXPECT_EQ(editor->ownerNoticeLabel->getText(), "      Plug-in MIDI Zandrel");
  ASSERT_TRUE(editor->ownerNoticeManualButton);
  EXPECT_EQ(editor->ownerNoticeManualButton->getTag(), zd::tags::kManual);
  dispatch(owner, effEditClose);
}

// Creation order decides ownership: the first effect owns the boxes and the shared window state,
// and the second may show a window but must not send, drain or change anything shared.
TEST_F(EditorWindowTest, ALaterObjectsWindowTouchesNothing) {
  AEffect* owner = create();
  AEffect* later = create();
  ASSERT_TRUE(owner && later);
  dispatch(later, effMainsChanged, 0, 1);  // the later object learns that it owns nothing
  openBoxes();
  Editor* ownerEditor = editorOf(owner);
  ASSERT_TRUE(ownerEditor->openOffscreen());
  // Drops the refresh sent by the owner's window. Anything the box hears from here on would have
  // come from the later object.
  box_->clearWritten();
  readAnswersIntoRing();
  // 7 is a marker: if the later window wrote its own request, the value would change. The previous
  // count is kept and put back before the owner's window closes.
  const int count = deviceCountRequest.exchange(7);

  Editor* laterEditor = editorOf(later);
  ASSERT_TRUE(laterEditor->openOffscreen());
  // Several idles are run so that work put off to a later idle would show up as well.
  for (int i = 0; i < 3; ++i) dispatch(later, effEditIdle);
  EXPECT_TRUE(commandsHeard().empty());
  // Its notice, without the manual button; the shared state is the owner's.
  ASSERT_TRUE(laterEditor->ownerNoticeLabel);
  EXPECT_EQ(laterEditor->ownerNoticeLabel->getText(), "The plugin version is already running.");
  EXPECT_EQ(laterEditor->ownerNoticeManualButton, nullptr);
  EXPECT_EQ(deviceCountRequest.load(), 7);
  EXPECT_EQ(activeEditor(), ownerEditor);
  EXPECT_FALSE(object(later)->editorOpened());
  // Its idle leaves the reports in the ring for the owner.
  EXPECT_FALSE(hidManager().packetRing.empty());
  dispatch(later, effEditClose);
  // Closing it leaves the owner's window flags alone.
  EXPECT_TRUE(pumpEnabled.load());
  EXPECT_TRUE(windowOpen.load());
  EXPECT_TRUE(object(owner)->editorOpened());
  dispatch(owner, effEditIdle);
  EXPECT_TRUE(hidManager().packetRing.empty());
  deviceCountRequest = count;
  dispatch(owner, effEditClose);
}

// The tree of views: every view's class, tag, shown state and rectangle, depth first.
void describe(CView* view, int depth, std::ostringstream& out) {
  // typeid on the dereferenced view gives its real class, not CView. The names differ between
  // compilers, so the text is fit only for comparing two trees from the same run. One space of
  // indent per level keeps a view moved to another parent from looking the same.
  out << std::string(size_t(depth), ' ') << typeid(*view).name();
  if (auto* c = dynamic_cast<CControl*>(view)) out << " tag " << c->getTag();
  const CRect r = view->getViewSize();
  out << (view->isVisible() ? " shown " : " hidden ") << r.left << ',' << r.top << ',' << r.right
      << ',' << r.bottom << '\n';
  if (auto* container = dynamic_cast<CViewContainer*>(view))
    for (uint32_t i = 0; i < container->getNbViews(); ++i)
      describe(container->getView(i), depth + 1, out);
}

// A view or a tag left over from the first window, or a setting the first opening changed, would
// make the second description differ.
TEST_F(EditorWindowTest, OpenCloseOpenGivesTheSameTree) {
  AEffect* owner = create();
  openBoxes();
  Editor* editor = editorOf(owner);
  auto tree = [&] {
    EXPECT_TRUE(editor->openOffscreen());
    std::ostringstream out;
    describe(editor->getFrame(), 0, out);
    // Counted before the window closes, because closing clears the tags. The count is appended to
    // the text and so catches a registration that has no matching change in the tree.
    const size_t tags = editor->taggedControls().size();
    dispatch(owner, effEditClose);
    return out.str() + std::to_string(tags);
  };
  const std::string first = tree();
  // Two empty trees would also be equal, so a minimum length makes sure that the comparison below
  // says something.
  EXPECT_GT(first.size(), 2000u);
  EXPECT_EQ(tree(), first);
}

TEST_F(EditorWindowTest, TheResizeGripStoresTheNewScale) {
  AEffect* owner = create();
  Editor* editor = editorOf(owner);
  ASSERT_TRUE(editor->openOffscreen());
  ASSERT_TRUE(editor->resizer);
  // The grip asks its host, the editor, which resizes the frame.
  editor->requestWindowSize(750, 450);
  EXPECT_EQ(editor->getFrame()->getWidth(), 750);
  // The new scale is checked only after a draw, since the views take up a changed frame size when
  // they are drawn. 750 / 500 and 450 / 300 both give 1.5.
  editor->getFrame()->drawAll();
  EXPECT_FLOAT_EQ(editor->uiScale, 1.5f);
  EXPECT_FLOAT_EQ(persistedUiScale(), 1.5f);
  // The end of a drag redraws the whole window one idle later: the countdown reaches 0 at the
  // next idle, and the idle after draws the window and rests.
  editor->redrawAfterResize();
  EXPECT_EQ(redrawCountdown.load(), 1);
  dispatch(owner, effEditIdle);
  EXPECT_EQ(redrawCountdown.load(), 0);
  dispatch(owner, effEditIdle);
  EXPECT_EQ(redrawCountdown.load(), -1);
  dispatch(owner, effEditClose);
  // The next opening takes the stored scale.
  ASSERT_TRUE(editor->openOffscreen());
  // 500 x the stored 1.5 is 750, so the scale outlived the window and no size is requested again.
  EXPECT_EQ(editor->getFrame()->getWidth(), 750);
  dispatch(owner, effEditClose);
}

TEST_F(EditorWindowTest, TheFirmwareLabelOpensTheSettingsPanel) {
  AEffect* owner = create();
  Editor* editor = editorOf(owner);
  ASSERT_TRUE(editor->openOffscreen());
  ASSERT_FALSE(editor->settingsPanel);
  // The value is set and the change reported by hand, as a click on the label would do: 1 opens
  // the panel and 0 sends it away.
  editor->firmwareLabel->setValue(1.f);
  editor->valueChanged(editor->firmwareLabel);
  ASSERT_TRUE(editor->settingsPanel);
  EXPECT_EQ(editor->settingsPanel->getParentView(), editor->getFrame());
  EXPECT_TRUE(editor->settingsPanel->built);
  // 6 % of the layout's width, 88.5 % of its height (up to just below the logo), at the bottom
  // left.
  const CRect home = editor->settingsPanel->getHomeRect();
  // 0.06 x 500 = 30 and 0.885 x 300 = 265.5. With the bottom at 300 the top lies at 34.5, just
  // below the logo, which ends at 33.4718.
  EXPECT_NEAR(home.getWidth(), 30, 1e-3);
  EXPECT_NEAR(home.getHeight(), 265.5, 1e-3);
  EXPECT_GE(home.top, editor->logo->getViewSize().bottom);
  EXPECT_NEAR(home.bottom, 300, 1e-3);
  SettingsPanel* panel = editor->settingsPanel;
  editor->firmwareLabel->setValue(0.f);
  editor->valueChanged(editor->firmwareLabel);
  // The same pointer must still be there, because the panel needs to exist while it slides out. It
  // goes away with the window at the latest, as the check after the close shows.
  EXPECT_EQ(editor->settingsPanel, panel);  // kept, sliding out
  dispatch(owner, effEditClose);
  EXPECT_EQ(editor->settingsPanel, nullptr);
}

TEST_F(EditorWindowTest, ClosingTheModePanels) {
  AEffect* owner = create();
  Editor* editor = editorOf(owner);
  ASSERT_TRUE(editor->openOffscreen());
  // With no pop-up open and the choosers hidden, only the first two MODE buttons go off.
  for (VLTextButton* b : editor->modeButtons) b->setValue(1.f);
  editor->closeModePanels();
  EXPECT_EQ(editor->modeButtons[0]->getValue(), 0.f);
  EXPECT_EQ(editor->modeButtons[1]->getValue(), 0.f);
  EXPECT_EQ(editor->modeButtons[2]->getValue(), 1.f);
  // An open tile pop-up leaves the frame.
  auto* popup = new VLContainer(CRect(0, 0, 50, 50), 1.f, nullptr, nullptr);
  editor->getFrame()->addView(popup);
  // Set by hand in place of a real opening. The frame holds the view and the editor only remembers
  // it, so closing has to remove the one and clear the other.
  editor->tilePopup = popup;
  // Counted with the pop-up already added; views - 1 therefore means that exactly the pop-up has
  // left.
  const uint32_t views = editor->getFrame()->getNbViews();
  editor->closeModePanels();
  EXPECT_EQ(editor->tilePopup, nullptr);
  EXPECT_EQ(editor->getFrame()->getNbViews(), views - 1);
  dispatch(owner, effEditClose);
}

//------------------------------------------------------------------------------------------------
TEST_F(EditorWindowTest, FirmwareChannelFromTheWorkersThread) {
  AEffect* owner = create();
  Editor* editor = editorOf(owner);
  // The worker knows the editor only as a HID_Listener. No window is opened in this test, so the
  // calls have to work without one.
  HID_Listener* listener = editor;
  // 255 marks "nothing pending" for the state and the error, and the reader puts it back when it
  // takes a value. The progress uses 0 for this.
  pendingLoaderState = 255;
  pendingFirmwareError = 255;
  firmwareProgressPercent = 0;
  std::thread worker([&] {
    for (int p = 0; p <= 100; ++p) {
      listener->setFirmwareProgress(uint8_t(p));
      listener->setFirmwareState(uint8_t(FirmwareLoaderState::Programming));
    }
    listener->setFirmwareError(uint8_t(FirmwareErrorCode::FileMissing));
  });
  // The GUI thread reads and resets meanwhile, as its idle does.
  for (int i = 0; i < 200; ++i) {
    // exchange reads and resets in one step. With a separate load and store, a value the worker
    // wrote in between would be wiped without being seen.
    const uint8_t progress = firmwareProgressPercent.exchange(0);
    EXPECT_LE(progress, 100);
    pendingLoaderState.exchange(255);
  }
  // The join comes before the final checks so that the worker's last store is certain to be
  // visible, and before the end of the test because the lambda holds references to its locals.
  worker.join();
  EXPECT_EQ(pendingFirmwareError.load(), uint8_t(FirmwareErrorCode::FileMissing));
  // Set again after the join, because the loop above may already have taken the worker's last 100
  // and left 0.
  listener->setFirmwareProgress(100);
  EXPECT_EQ(firmwareProgressPercent.load(), 100);

  // The texts never pass the buffer: at most size - 1 characters and a terminator.
  setCurrentFirmware({2, 9, 4, 6});
  char text[32];
  listener->firmwareVersionText(text, false, sizeof text);
  EXPECT_STREQ(text, "Firmware 2.9.4.6");
  char small[8];
  // The buffer is filled with 'x' so that a missing terminator shows up in the comparison and is
  // not hidden by a zero that happened to be there.
  std::memset(small, 'x', sizeof small);
  listener->firmwareVersionText(small, false, sizeof small);
  // Eight bytes hold seven characters, "Firmwar", and the terminator; the rest of the text is cut
  // off.
  EXPECT_STREQ(small, "Firmwar");
  // The true flag leaves out the word "Firmware" and gives the bare version number.
  listener->firmwareVersionText(text, true, sizeof text);
  EXPECT_STREQ(text, "2.9.4.6");
  listener->programVersionText(text, sizeof text);
  EXPECT_STREQ(text, "Version: 2.9.4 build 6");
  listener->programVersionText(nullptr, 8);  // nothing happens
  listener->latestFirmwareText(text, 9999, sizeof text);
  EXPECT_STREQ(text, "Latest Firmware: 0.0.0.0");
  setCurrentFirmware({1, 0, 0, 0});
}

}  // namespace
