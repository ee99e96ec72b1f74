// Renders the input views into PNG files beside the test program for people to look at:
// inputs_device_pictures.png (the device picture of every family in every enclosure colour, with
// controllers on its jacks), inputs_pedal_views.png (the pedal view of every kind at rest and
// moved), inputs_kind_picker.png (the picker chosen, hovered, and with a kind beyond its cells)
// and inputs_device_chooser.png (the chooser with two to four boxes).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/inputs/inputs_fixture.h"
#include "tests/support/control_recorder.h"
#include "tests/support/mouse_script.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// Fills a grid of captioned input views, puts them into chosen states and writes the result to a
// PNG. Each test builds its own ToolkitFrame, sized from its cell constants, and gives the views
// the shared catalogue() artwork before setting their state. Where a hover is wanted, a
// MouseScript moves the pointer once the views stand in the frame, just before rendering. The
// checks cover little more than that the PNG was written, so a view that merely looks wrong still
// passes.
const char* const kColourNames[] = {"red", "blue", "green", "yellow", "white", "black", "grey"};
const CColor kBackground(98, 104, 120, 255);

// A line of text.
class Caption : public VLView {
 public:
  Caption(const CRect& r, std::string text) : VLView(r, 1.f), text_(std::move(text)) {}
  void drawContent(CDrawContext* c) override {
    // The draw context keeps the font and colour of whatever was drawn before, so both are set on
    // each draw.
    c->setFont(font_);
    c->setFontColor(CColor(255, 255, 255, 255));
    c->drawString(text_.c_str(), getViewSize(), kLeftText);
  }

 private:
  // Held by value because callers build captions from temporaries, such as the box count joined to
  // a phrase, which are gone before the frame is drawn.
  std::string text_;
  SharedPointer<CFontDesc> font_ = makeOwned<CFontDesc>("Arial", 13);
};

// The "/" is joined to the directory macro by literal concatenation, so ZD_INPUTS_GALLERY_DIR has
// to be defined as a quoted string.
std::string galleryPath(const char* name) { return std::string(ZD_INPUTS_GALLERY_DIR "/") + name; }

class InputsGallery : public InputsTest {};

TEST_F(InputsGallery, DevicePicturesOfEveryFamilyAndColour) {
  struct Family {
    const char* name;
    uint8_t model;
    // Controller kind per jack. The last entry of the three-input family is filler for a hidden
    // jack, and the one-input family's entries are not used at all.
    int kinds[4];
  };
  // The three larger families together cover kinds 0 to 8, so every colour row shows all of them.
  const Family families[] = {{"ZD (1 input)", 0, {0, 0, 0, 0}},
                             {"ZDT (4 inputs)", 1, {0, 1, 2, 3}},
                             {"ZDX (3 inputs)", 2, {4, 5, 6, 0}},
                             {"ZDXN4 (4 inputs)", 8, {7, 8, 3, 2}}};
  constexpr double kTitleW = 70, kCellW = 400, kCellH = 120, kHeaderH = 26;
  // One title column and four families across, one header and seven colours down: 70 + 4 * 400 =
  // 1670 by 26 + 7 * 120 = 866.
  ToolkitFrame f(kTitleW + 4 * kCellW, kHeaderH + 7 * kCellH);
  f.frame->setBackgroundColor(kBackground);
  ControlRecorder listener;
  for (int c = 0; c < 4; ++c)
    f.add(new Caption(CRect(kTitleW + c * kCellW + 8, 2, kTitleW + (c + 1) * kCellW, kHeaderH),
                      families[c].name));
  for (int row = 0; row < 7; ++row) {
    const double y = kHeaderH + row * kCellH;
    f.add(new Caption(CRect(6, y, kTitleW, y + kCellH), kColourNames[row]));
    for (int c = 0; c < 4; ++c) {
      const Family& fam = families[c];
      const double x = kTitleW + c * kCellW;
      auto* device =
          new ZandrelDevice(CRect(x + 5, y + 5, x + kCellW - 5, y + kCellH - 5), nullptr);
      device->setArtwork(&catalogue());
      f.add(device);
      // The colour goes in the high four bits and the model in the low four: row 5 with model 8
      // gives 0x58. Version 12 matters, since below 10 white and black are exchanged and rows 4
      // and 5 would no longer match kColourNames.
      const uint8_t w1[4] = {12, 0, uint8_t((row << 4) | fam.model), 0}, w2[4] = {};
      device->setDeviceInfo(w1, w2);
      for (int j = 0; j < 4; ++j) {
        // The single jack shows another kind in every row.
        const int kind = fam.model == 0 ? row : fam.kinds[j];
        device->setJackPedalKind(j, kind);
        device->setJackPedalShown(j, true);
        // Steps through 0, 0.5 and 1 so that neighbouring jacks differ: row 1, jack 1 gives 2 % 3
        // / 2 = 1, and its second value is then 0.
        const float v = float((row + j) % 3) / 2.f;
        device->setJackValues(j, v, 1.f - v, 0, true);
        device->setJackValue(j, 2, v, false);
      }
      // All pictures share currentInput, but selectJack updates a picture's own jack flags even
      // when that input is already current. The one-input family picks its only visible jack in
      // rows 0 and 4.
      device->selectJack(row % 4 == 0 && fam.model == 0 ? 0 : 1);
      if (row == 0) device->setJackValues(2, 0.9f, -1.f, 1, true);  // a glowing jack
    }
  }
  MouseScript mouse{f.frame};
  // Lands at (1070, 206), the middle of the three-input family's cell in the blue row.
  mouse.move(kTitleW + 2 * kCellW + kCellW / 2, kHeaderH + kCellH * 1.5);  // hover one jack
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_device_pictures.png")));
}

TEST_F(InputsGallery, PedalViewOfEveryKindAtTwoValues) {
  constexpr double kW = 280, kH = 190, kTitleH = 22;
  ToolkitFrame f(2 * kW + 30, 9 * (kH + kTitleH) + 10);
  f.frame->setBackgroundColor(kBackground);
  const char* names[] = {"continuous pedal",    "sustain pedal", "hi-hat pedal",
                         "footswitch",          "soft pot",      "encoder",
                         "three-button switch", "triple pedal",  "dual-button switch"};
  // The kind number also indexes names, so the two must keep the same order.
  for (int kind = 0; kind < 9; ++kind) {
    for (int v = 0; v < 2; ++v) {
      const double x = 10 + v * (kW + 10), y = 5 + kind * (kH + kTitleH);
      f.add(new Caption(CRect(x, y, x + kW, y + kTitleH),
                        std::string(names[kind]) + (v ? ", moved" : ", at rest")));
      const CRect r(x, y + kTitleH, x + kW, y + kTitleH + kH - 4);
      auto* ped = new Ped(r, 1.f, true);
      ped->setArtwork(&catalogue());
      ped->setBackColour(CColor(217, 217, 217, 255));
      f.add(ped);
      ped->place(r);
      ped->setPedalKind(kind);
      ped->setValue3Shown(true);
      const float value = v ? 1.f : 0.f;
      // These three kinds are shown as one position on a scale of 0 to 127; the others get
      // separate values for their parts.
      if (kind == 0 || kind == 2 || kind == 4) {
        ped->setDisplayMinima(0.f, -1.f);
        ped->setDisplayMaxima(127.f, -1.f);
        ped->setValues(v ? 0.8f : 0.f, -1.f, false);
        ped->setLivePositions(v ? 0.8f : 0.f, -1.f, true);
      } else {
        // The first two values are opposites: at rest they are 0 and 1, moved they are 1 and 0.
        // The third follows the first.
        ped->setValueTexts(v, v ? 0 : 1, true, true);
        ped->setValueText(2, v, true);
        ped->setLivePositions(value, v ? 0.f : 1.f, true);
        ped->setLivePosition(2, value, true);
      }
      if (kind == 3 && v) ped->setValueText(3, 127, false);  // a value with a second line
    }
  }
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_pedal_views.png")));
}

TEST_F(InputsGallery, KindPickerStates) {
  constexpr double kW = 720, kH = 110, kTitleH = 22;
  ToolkitFrame f(kW + 20, 3 * (kH + kTitleH) + 10);
  f.frame->setBackgroundColor(kBackground);
  const char* titles[] = {"continuous pedal chosen", "hi-hat chosen, pointer over the first cell",
                          "three-button switch chosen elsewhere: no cell"};
  // The picker's value is the kind divided by 127, so 6 / 127 chooses kind 6, for which it has no
  // cell.
  const float values[] = {0.f, 2.f / 127.f, 6.f / 127.f};
  PedSelector* hovered = nullptr;
  for (int i = 0; i < 3; ++i) {
    const double y = 5 + i * (kH + kTitleH);
    f.add(new Caption(CRect(10, y, kW, y + kTitleH), titles[i]));
    auto* picker =
        f.add(new PedSelector(CRect(10, y + kTitleH, 10 + kW, y + kTitleH + kH - 4), nullptr));
    picker->setArtwork(&catalogue());
    picker->setValue(values[i]);
    if (i == 1) hovered = picker;
  }
  // Drawn before the cell's rectangle is read and the pointer moved; the hover check below fails
  // if the pointer misses the first cell.
  f.drawAll();
  MouseScript mouse{f.frame};
  const CPoint over = hovered->hitRect(0).getCenter();
  mouse.move(over.x, over.y);
  EXPECT_EQ(hovered->getHoverIndex(), 0);
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_kind_picker.png")));
}

TEST_F(InputsGallery, DeviceChooserWithTwoToFourBoxes) {
  constexpr double kW = 720, kH = 90, kTitleH = 22;
  ToolkitFrame f(kW + 20, 3 * (kH + kTitleH) + 10);
  f.frame->setBackgroundColor(kBackground);
  // Row n - 2 holds the model bytes for n boxes. Shorter rows are padded with zeros, which the
  // loop over n never reads.
  const uint8_t boxes[][4] = {{0x11, 0x52}, {0x02, 0x41, 0x68}, {0x30, 0x21, 0x12, 0x48}};
  for (int n = 2; n <= 4; ++n) {
    const double y = 5 + (n - 2) * (kH + kTitleH);
    f.add(
        new Caption(CRect(10, y, kW, y + kTitleH), std::to_string(n) + " boxes, the second chosen" +
                                                       (n == 4 ? ", pointer over the first" : "")));
    auto* chooser = new ZanSelector(CRect(10, y + kTitleH, 10 + kW, y + kTitleH + kH - 4), nullptr);
    chooser->setArtwork(&catalogue());
    f.add(chooser);
    chooser->setDeviceCount(n);
    for (int b = 0; b < n; ++b) {
      const uint8_t w1[4] = {12, 0, boxes[n - 2][b], 0}, w2[4] = {};
      // The icon takes the whole model byte, not just the colour bits, and the same byte goes into
      // the status word so that both describe one box.
      chooser->deviceIcon(b)->setColour(boxes[n - 2][b]);
      chooser->keepDeviceStatus(b, w1, w2);
    }
    // Devices count from zero, so 1 is the second box, as the caption says.
    chooser->setSelectedDevice(1, false);
    // This is the last round, so all three choosers are already in the frame when it is drawn and
    // the pointer placed.
    if (n == 4) {
      f.drawAll();
      MouseScript mouse{f.frame};
      const CPoint c = chooser->icon(0)->getViewSize().getCenter();
      mouse.move(c.x, c.y);
    }
  }
  ASSERT_TRUE(f.frame->renderToPNG(galleryPath("inputs_device_chooser.png")));
}

}  // namespace
}  // namespace zd::test
