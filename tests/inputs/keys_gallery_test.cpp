// Renders the views of the key slots and mode choosers into PNG files beside the test program for
// people to look at: inputs_mode_choosers.png and inputs_mode_choosers_first_box.png (the chooser
// of a rocker pedal and of a footswitch on a new box and on a first-generation box),
// inputs_keystroke_editor.png (the pop-up keyboard with a key and modifiers lit) and
// inputs_keyboard_icons.png (the key icons in their states, with the Transformer instance buttons).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "tests/inputs/inputs_fixture.h"
#include "tests/support/toolkit_gallery.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/inputs/instance_selector.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/mode_list.h"

using namespace VSTGUI;
using namespace zd::inputs;

namespace zd::test {
namespace {

// Builds small scenes from the real views, moves their animations on by ticking the manual clock,
// and writes each scene to a picture. Every scene has a frame of its own sized to its contents;
// the fixture adds the open box and the shared artwork catalogue. The mode choosers also read a
// box status through a callback, which is installed before they are built and taken out after each
// test. Few values are asserted beyond the files being written, since the pictures are judged by
// eye.
const CColor kBackground(98, 104, 120, 255);

std::string galleryPath(const char* name) { return std::string(ZD_INPUTS_GALLERY_DIR "/") + name; }

// Kept at namespace scope because the callback takes no arguments and has nowhere else to find it.
// Byte 0 is the configuration version, which each chooser render overwrites.
std::array<uint8_t, 4> galleryStatus{12, 0, 2, 0};
std::array<uint8_t, 4> statusForGallery() { return galleryStatus; }

class KeysGallery : public InputsTest {
 protected:
  void TearDown() override {
    // The source is shared by all choosers, so it would otherwise stay installed for later tests
    // in this program.
    VLAnimatedView::setDeviceStatusSource(nullptr);
    InputsTest::TearDown();
  }
};

// The panels of one render share the box status the choosers' column count reads.
void renderChoosers(
    const char* file, uint8_t configVersion,
    std::initializer_list<std::tuple<const char*, int, ModeListBox, uint8_t>> panels,
    SVGPathView& catalogue) {
  galleryStatus[0] = configVersion;
  VLAnimatedView::setDeviceStatusSource(&statusForGallery);
  constexpr double kW = 560, kH = 330, kGap = 20;
  // Two panels give 2 * 580 + 20 = 1180 wide and 330 + 40 + 12 = 382 high.
  ToolkitFrame f(double(panels.size()) * (kW + kGap) + kGap, kH + 2 * kGap + 12);
  f.frame->setBackgroundColor(kBackground);
  double x = kGap;
  for (const auto& [name, kind, box, selected] : panels) {
    auto* chooser =
        new VLAnimatedView(CRect(x, kGap, x + kW, kGap + kH), nullptr, kModeChooserTag1, 1.f);
    chooser->catalogue = &catalogue;
    fillModeList(*chooser, 1, kind, box);
    chooser->setAnimationMode(selected);
    place(f, chooser, name);
    chooser->fadeIn();
    x += kW + kGap;
  }
  f.drawAll();
  // Fading in only starts the animation; without these ticks the picture would catch the panels
  // part way.
  for (int t = 0; t < 20; ++t) f.tick(VLAnimatedView::kFadePeriodMs);
  settle(f);
  f.drawAll();
  // A failed assertion returns from this helper alone, so the calling test still goes on to its
  // next render.
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath(file)));
}

TEST_F(KeysGallery, ModeChoosers) {
  ModeListBox newBox;
  newBox.gates = ~0u;
  newBox.extended = true;
  newBox.keys = true;
  newBox.sysEx = true;
  ModeListBox firstBox;
  // Only the three lowest gate bits are set, and the other flags keep their defaults.
  firstBox.gates = 0x7;  // up to 2.6
  renderChoosers("inputs_mode_choosers.png", 12,
                 {{"rocker pedal, new box", 0, newBox, 11}, {"footswitch, new box", 3, newBox, 22}},
                 catalogue());
  renderChoosers("inputs_mode_choosers_first_box.png", 10,
                 {{"rocker pedal, first-generation box", 0, firstBox, 1},
                  {"footswitch, first-generation box", 3, firstBox, 16}},
                 catalogue());
  // The render above left version 10 behind; this puts back the starting value for later tests.
  galleryStatus[0] = 12;
}

TEST_F(KeysGallery, KeystrokeEditor) {
  ToolkitFrame f(1000, 640);
  f.frame->setBackgroundColor(kBackground);
  auto* icon =
      f.add(new KeyboardIcon(CRect(20, 20, 200, 75), nullptr, kKeyIconTags[2], 1.f, &catalogue()));
  // Filled in before the pop-up opens, so that it has a key and two modifiers to show.
  icon->record.bytes = {0, kModLeftCtrl | kModLeftShift, 4, 0};
  // Declared after the frame, so it is destroyed first, while the frame it points to still exists.
  KeystrokeEditor keys(KeystrokeEditor::Setup{f.frame, &catalogue(), nullptr, nullptr, nullptr});
  keys.setIcon(2, icon);
  // Called directly because the icon has no listener here that could turn a click into a toggle.
  keys.toggle(2);
  ASSERT_NE(keys.popup(), nullptr);
  icon->setValue(1.f);
  settle(f);
  f.drawAll();
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_keystroke_editor.png")));
}

TEST_F(KeysGallery, KeyboardIconsAndInstanceButtons) {
  constexpr double kW = 170, kH = 52, kGap = 16;
  ToolkitFrame f(4 * (kW + kGap) + kGap, 3 * (kH + 2 * kGap) + 80);
  f.frame->setBackgroundColor(kBackground);
  const struct {
    const char* name;
    KeystrokeRecord record;
    bool open, hovered, flash;
  } icons[] = {
      {"bare", {}, false, false, false},
      {"A", {{0, 0, 4, 0}}, false, false, false},
      {"left Alt+Shift, F5", {{0, 0x06, 62, 0}}, false, false, false},
      {"right Alt+Shift, Space", {{0, 0x60, 44, 0}}, false, false, false},
      {"hovered", {{0, 0x01, 29, 0}}, false, true, false},
      {"open", {{0, 0x08, 40, 0}}, true, false, false},
      {"open and hovered", {{0, 0x10, 82, 0}}, true, true, false},
      {"flashing", {{0, 0x01, 6, 0}}, false, false, true},
      {"key 50: none lit", {{0, 0x80, 50, 0}}, false, false, false},
  };
  std::vector<KeyboardIcon*> flashing, hovered;
  for (size_t i = 0; i < std::size(icons); ++i) {
    // Four icons to a row: the ninth, index 8, lands in column 0 of row 2, at x = 16 and y = 16 +
    // 2 * 84 = 184.
    const double x = kGap + double(i % 4) * (kW + kGap), y = kGap + double(i / 4) * (kH + 2 * kGap);
    auto* icon = place(
        f,
        new KeyboardIcon(CRect(x, y, x + kW, y + kH), nullptr, kKeyIconTags[0], 1.f, &catalogue()),
        icons[i].name);
    icon->record = icons[i].record;
    if (icons[i].open) icon->setValue(1.f);
    if (icons[i].hovered) {
      icon->setHovered(true);
      hovered.push_back(icon);
    }
    if (icons[i].flash) {
      icon->flashRequest = true;
      flashing.push_back(icon);
    }
  }
  for (int s = 0; s < 3; ++s) {
    // The three rows of icons take 3 * 84 = 252, so the buttons start at y = 262 and end at 302,
    // inside the frame's 332.
    const double x = kGap + s * 80, y = 3 * (kH + 2 * kGap) + 10;
    auto* selector = place(
        f, new InstanceSelector(CRect(x, y, x + 60, y + 40), nullptr, kInstanceTag1, 1.f, nullptr),
        s == 0   ? "1st"
        : s == 1 ? "2nd"
                 : "3rd");
    selector->setSelection(s);
  }
  f.drawAll();
  // The flash halfway up.
  for (int t = 0; t < 5; ++t) f.tick(KeyboardIcon::kFlashPeriodMs);
  // Checked after the ticks: the requested flash must be under way, and the hover state must have
  // outlasted them, or the picture would not show what its captions say.
  for (KeyboardIcon* icon : flashing) EXPECT_GT(icon->pulseLevel, 0.f);
  for (KeyboardIcon* icon : hovered) EXPECT_TRUE(icon->isHovered());
  f.drawAll();
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_keyboard_icons.png")));
}

}  // namespace
}  // namespace zd::test
