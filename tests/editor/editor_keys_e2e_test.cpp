// The key icons, the pop-up keyboard and the mode choosers of the input page, end to end: a
// click on a key icon opens the pop-up on its slot, a click on a cap reaches the box as the
// slot's key command, the close cross puts the pop-up away, and a click on a mode tile changes
// the box's function byte.
#include <gtest/gtest.h>

#include <cstring>

#include "device/command.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/support/editor_harness.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/editor/editor.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/toolkit/vl_close_button.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

bool sameConfiguration(const DeviceModelRecord& a, const DeviceModelRecord& b) {
  return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// A click at a view's centre, in frame coordinates.
void clickView(CFrame& frame, CView& view) {
  CPoint p = view.getViewSize().getCenter();
  view.localToFrame(p);
  frame.onMouseDown(p, CButtonState(kLButton));
  frame.onMouseUp(p, CButtonState(kLButton));
}

class EditorKeysTest : public ::testing::Test {
 protected:
  void startWithOneBox() {
    ASSERT_TRUE(h.startWithOneBox(box));
    ASSERT_NE(h.editor().keystrokeEditor(), nullptr);
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
};

TEST_F(EditorKeysTest, ThePopupIsWhollyInTheWindowOnAnOpaqueBackground) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  h.setValue("kbi0", 1.f);
  KeyboardView* popup = h.editor().keystrokeEditor()->popup();
  ASSERT_NE(popup, nullptr);
  h.idle();
  ASSERT_FALSE(popup->caps().empty());
  // The whole keyboard lies in the window, every cap inside the pop-up.
  const CRect& r = popup->getViewSize();
  EXPECT_LE(r.bottom, h.frame()->getHeight());
  for (const auto* cap : popup->caps()) {
    const CRect& c = cap->getViewSize();
    EXPECT_LE(c.bottom, r.getHeight()) << cap->getTag();
    EXPECT_LE(c.right, r.getWidth()) << cap->getTag();
  }
  // Between the caps the pop-up is its own dark background, not the page under it.
  EXPECT_EQ(popup->getBackgroundColor().alpha, 255);
  h.frame()->drawAll();
  cairo_surface_t* s = h.frame()->getBackBuffer();
  cairo_surface_flush(s);
  const CRect first = popup->caps().front()->getViewSize();
  const int x = int(r.left + first.left - 2), y = int(r.top + first.top + first.getHeight() / 2);
  const auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const CColor between = unpremultiply(reinterpret_cast<const uint32_t*>(row)[x]);
  EXPECT_EQ(between, popup->getBackgroundColor());
}

TEST_F(EditorKeysTest, AKeyIconOpensThePopupAndACapReachesTheBox) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  inputs::KeystrokeEditor& keys = *e.keystrokeEditor();
  ASSERT_EQ(keys.popup(), nullptr);

  h.setValue("kbi0", 1.f);
  KeyboardView* popup = keys.popup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isAttached());
  EXPECT_EQ(popup->slot(), 0);
  // Another icon switches the open pop-up to its slot; the first icon goes off.
  h.setValue("kbi1", 1.f);
  ASSERT_EQ(keys.popup(), popup);
  EXPECT_EQ(popup->slot(), 1);
  EXPECT_EQ(e.keyIcons[0]->getValue(), 0.f);

  h.idle();  // the caps are built once the pop-up is drawn
  ASSERT_FALSE(popup->caps().empty());
  const DeviceModelRecord before = box->configuration();
  box->clearWritten();
  clickView(*h.frame(), *popup->caps().front());
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetKeystrokeSlot1));
  ASSERT_TRUE(h.settle());
  EXPECT_FALSE(sameConfiguration(before, box->configuration()));

  // A click on the close cross puts the pop-up away and leaves the edited record in the icon.
  ASSERT_NE(popup->closeButton(), nullptr);
  const inputs::KeystrokeRecord edited = popup->record();
  CPoint cross = popup->closeButton()->getMouseableArea().getCenter();
  popup->closeButton()->localToFrame(cross);
  h.frame()->onMouseDown(cross, CButtonState(kLButton));
  h.frame()->onMouseUp(cross, CButtonState(kLButton));
  EXPECT_EQ(keys.popup(), nullptr);
  EXPECT_EQ(e.keyIcons[1]->record, edited);
  EXPECT_EQ(e.keyIcons[1]->getValue(), 0.f);

  // The same icon twice closes it again; closing the window with the pop-up open is clean.
  h.setValue("kbi2", 1.f);
  h.setValue("kbi2", 1.f);
  EXPECT_EQ(keys.popup(), nullptr);
  h.setValue("kbi3", 1.f);
  ASSERT_NE(keys.popup(), nullptr);
  h.closeWindow();
  ASSERT_TRUE(h.openWindow());
  EXPECT_EQ(h.editor().keystrokeEditor()->popup(), nullptr);
}

TEST_F(EditorKeysTest, AModeTileChangesTheBoxsFunctionByte) {
  ASSERT_NO_FATAL_FAILURE(startWithOneBox());
  Editor& e = h.editor();
  VLAnimatedView* chooser = e.modeChooser1;
  ASSERT_NE(chooser, nullptr);
  // The idle filled the chooser for the input's pedal kind.
  ASSERT_FALSE(chooser->getItems().empty());

  h.setValue("xyz", 1.f);  // the MODE button opens the chooser
  ASSERT_TRUE(h.idleUntil([&] { return chooser->getFadeLevel() >= 1.f; }));
  // Whether any sub-input of input 0 carries the code as its function type.
  auto carried = [](const DeviceModelRecord& r, uint32_t code) {
    const uint8_t* jack = r.jack(0);
    bool found = false;
    for (size_t p = 0; p < layout::jack::kPartCount; ++p)
      for (size_t field : {layout::part::kFunction, layout::part::kFunction + 1})
        found = found || jack[layout::jack::partOffset(p) + field] == code;
    return found;
  };
  const DeviceModelRecord before = box->configuration();
  const ModeItem* pick = nullptr;
  for (const auto& item : chooser->getItems())
    if (!carried(before, item->code) && item->cellRect.getWidth() > 0) {
      pick = item.get();
      break;
    }
  ASSERT_NE(pick, nullptr);
  const CPoint cell = pick->cellRect.getCenter();
  const CPoint centre = chooser->getViewSize().getCenter();
  box->clearWritten();
  h.click("mod1", cell.x - centre.x, cell.y - centre.y);
  ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetFunctionType));
  ASSERT_TRUE(h.settle());
  const auto sent = EditorHarness::commands(*box, CommandCode::SetFunctionType);
  float value = 0;
  std::memcpy(&value, sent.back().data() + 4, sizeof value);
  EXPECT_FLOAT_EQ(value, float(pick->code) / 127.f);
  // Input 0 now carries the picked function type.
  EXPECT_TRUE(carried(box->configuration(), pick->code));
}

}  // namespace
}  // namespace zd::test
