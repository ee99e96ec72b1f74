// The Transformer page with three rules set (instance 2 shown) and the SysEx message editor with
// an error, as they sit in the editor window, written into PNG files beside the test binary
// (transformer_page_1.png, transformer_page_2.png, sysex_editor_error.png) for people to look at,
// and probed.
#include <gtest/gtest.h>

#include <string>

#include "device/model_layout.h"
#include "tests/midi/transformer_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/model_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "tests/support/toolkit_gallery.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/zd_sysex_editor.h"
#include "ui/midi/zd_sysex_text_edit.h"
#include "ui/midi/zd_sysex_view.h"
#include "ui/toolkit/vl_text_label.h"

namespace zd::test {
namespace {

using VSTGUI::CColor;
using VSTGUI::CRect;

constexpr int kZdxn4 = 8;

class TransformerGallery : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    addCurrentBox(kZdxn4, 1);
    art.buildAll();
    f.frame->setBackgroundColor(CColor(24, 26, 30, 255));
  }
  ToolkitFrame f{500, 300};
  SVGPathView art{CRect(0, 0, 1, 1)};
  ControlRecorder editor;
};

TEST_F(TransformerGallery, PageWithThreeRules) {
  // Three rules: notes on channel 3 transposed up an octave; CC 7 duplicated to channel 2 with
  // the value inverted; program changes deleted (off).
  const uint8_t rules[3][8] = {{0x90, 0x03, 0xFF, 0x80, 0x00, 0x01, 0xC8, 0x7F},
                               {0xB0, 0xFF, 0x07, 0x89, 0xB0, 0x82, 0x3C, 0xFF},
                               {0xC0, 0xFF, 0xFF, 0x02, 0x00, 0x01, 0x3C, 0x7F}};
  uint8_t* at = recordOf(kZdxn4, 1).header() + zd::layout::header::kTransformerSlots;
  for (int i = 0; i < 3; ++i) std::copy(rules[i], rules[i] + 8, at + 8 * i);
  for (double zoom : {1., 2.}) {
    auto* page = new ZDK_Transformer(kTransformerPageRect, 1.f, &editor, &art, nullptr);
    page->setDeviceModel(model.get());
    f.add(page);
    uint8_t state[64] = {0x92};
    for (int i = 0; i < 3; ++i) std::copy(rules[i], rules[i] + 8, state + 4 + 8 * i);
    page->takeTransformerState(state, sizeof state);
    press(*page, page->instanceButton(1));
    page->sourceButton(4)->setValue(1.f);
    page->sourceButton(0)->setValue(1.f);
    settle(f);
    if (zoom != 1) {
      f.resize(500 * zoom, 300 * zoom);
      settle(f);
    }
    const std::string name = "/transformer_page_" + std::to_string(int(zoom)) + ".png";
    ASSERT_TRUE(f.frame->renderToPNG(std::string(ZD_MIDI_GALLERY_DIR) + name));
    // The output type opener carries the green fill of a chosen type.
    EXPECT_STREQ(page->outputTypeOpener()->getShownName(), "Control Change");
    EXPECT_STREQ(page->value2Field()->getField()->displayOverride, "Inv");
    f.frame->removeView(page, true);
    f.resize(500, 300);
  }
}

TEST_F(TransformerGallery, SysExEditorWithError) {
  auto* button = f.add(new ZD_SysEx_View(CRect(20, 20, 180, 40), &editor, 's', 1.f, 9.f));
  const uint8_t stored[] = {0x43, 0x10, 0x4C};
  button->setMessage(stored, 3);
  auto* popup = f.add(new ZD_SysEx_Editor(CRect(0, 80, 500, 300), 1.f, &editor));
  popup->setMessage(stored, 3);
  popup->getField()->setText("F0 43 90 4C 1");
  popup->validateAndSubmit();
  f.drawAll();
  settle(f);
  f.drawAll();
  ASSERT_TRUE(f.frame->renderToPNG(std::string(ZD_MIDI_GALLERY_DIR) + "/sysex_editor_error.png"));
  EXPECT_EQ(std::string(popup->getErrorLabel()->getText()),
            "Error: Number of characters must be even");
  EXPECT_STREQ(button->getCaption(), "F043104CF7");
}

}  // namespace
}  // namespace zd::test
