// End to end through the device pump and the report decoder: a mode chosen on a three-button
// footswitch and keys set on its slots reach the simulated box; asked for the input again, the
// box's answer comes back through the decoder to the input page, whose key icons take the
// records the box now holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "device/command.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/inputs/inputs_fixture.h"
#include "tests/inputs/pumped_views_fixture.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/inputs/mode_list.h"

using namespace VSTGUI;
using namespace zd::inputs;
using namespace zd::layout;

namespace zd::test {
namespace {

constexpr int kThreeButtonKind = 6;

// The editor window as these tests need it: the three-button footswitch's configuration goes to
// the key icons, as the editor's input page does with it.
class KeysWindow : public FakeEditorWindow {
 public:
  void applyTripleSwitchConfig(const uint8_t* part) override {
    FakeEditorWindow::applyTripleSwitchConfig(part);
    functionTypes = {part[part::kFunction], part[part::kFunction + 1], part[part::kThirdFunction]};
    if (keys) keys->loadRecords(part, true);
    ++configs;
  }
  KeystrokeEditor* keys = nullptr;
  std::array<uint8_t, 3> functionTypes{};
  int configs = 0;
};

class Dispatcher : public IControlListener {
 public:
  void valueChanged(CControl* control) override {
    const int slot = slotOfKeyIconTag(control->getTag());
    if (slot >= 0 && keys) keys->toggle(slot);
    if (auto* chooser = dynamic_cast<VLAnimatedView*>(control))
      sendChosenMode(*chooser, {chosenBox(), currentInput.load()});
  }
  KeystrokeEditor* keys = nullptr;
};

class KeysThroughThePump : public PumpedViewsTest {
 protected:
  void click(const CPoint& frameAt) {
    CPoint p(frameAt);
    frame.frame->onMouseDown(p, CButtonState(kLButton));
    frame.frame->onMouseUp(p, CButtonState(kLButton));
  }
  void click(CView* view) {
    CPoint c = view->getViewSize().getCenter();
    view->localToFrame(c);
    click(c);
  }

  ToolkitFrame frame{900, 600};
  KeysWindow window;
  Dispatcher dispatcher;
};

TEST_F(KeysThroughThePump, ModeAndKeysGoToTheBoxAndComeBackToThePage) {
  auto box = plug(2, 0, {2, 9, 4, 0});
  box->setInputType(0, kThreeButtonKind);
  {
    auto guard = model->lock();
    DeviceModelRecord& r = model->table().records[2 * kUnitCount];
    r.jack(0)[jack::kInputType] = kThreeButtonKind;
    r.bytes[record::kActiveMask] = 0x1F;
  }
  connect(window);
  startIo();
  // The status report makes the box current and tells the lists its firmware and model.
  ASSERT_TRUE(idleUntil([&] {
    return highlightedBoxIcon() == 0 && currentFirmware().patch == 4 && window.configs > 0;
  }));
  currentInput = 0;

  auto* chooser =
      frame.add(new VLAnimatedView(CRect(0, 0, 900, 600), &dispatcher, kModeChooserTag1, 1.f));
  fillModeList(*chooser, 1, kThreeButtonKind, ModeListBox::ofCurrentBox());
  chooser->fadeIn();
  const ModeItem* transpose = nullptr;
  for (const auto& item : chooser->getItems())
    if (std::string(item->name) == "Transpose") transpose = item.get();
  ASSERT_NE(transpose, nullptr);
  EXPECT_EQ(transpose->code, 31u) << "an extended box offers the per-instance Transpose";
  click(transpose->cellRect.getCenter());
  frame.frame->removeView(chooser);

  KeystrokeEditor keys(
      KeystrokeEditor::Setup{frame.frame, &builtCatalogue(), &dispatcher, nullptr, nullptr});
  window.keys = &keys;
  dispatcher.keys = &keys;
  KeyboardIcon* icons[kKeySlots];
  for (int i = 0; i < kKeySlots; ++i) {
    icons[i] = frame.add(new KeyboardIcon(CRect(10 + 110 * i, 10, 110 + 110 * i, 50), &dispatcher,
                                          kKeyIconTags[i], 1.f, &builtCatalogue()));
    keys.setIcon(i, icons[i]);
  }
  const char* picks[kKeySlots] = {"k20", "k26", "k8", "k21", "k23", "k28"};  // Q W E R T Y
  for (int slot = 0; slot < kKeySlots; ++slot) {
    click(icons[slot]);
    click(keys.popup()->capOf(capTag(picks[slot])));
    click(icons[slot]);
  }
  // The page forgets what it showed; the box's answer brings it back.
  for (KeyboardIcon* icon : icons) icon->record = {};
  const int before = window.configs;
  sendDeviceCommand(CommandCode::RefreshInput, 0.f, 0, 0, false, 0);
  // A report the box sent for an earlier command may come first: wait for the one that holds
  // every key.
  const auto pageShowsEveryKey = [&] {
    for (int slot = 0; slot < kKeySlots; ++slot)
      if (icons[slot]->record.key() != usageOfCapId(picks[slot])) return false;
    return window.functionTypes[0] == 31;
  };
  EXPECT_TRUE(idleUntil([&] { return window.configs > before && pageShowsEveryKey(); }));
  EXPECT_EQ(window.functionTypes[0], 31);
  for (int slot = 0; slot < kKeySlots; ++slot)
    EXPECT_EQ(icons[slot]->record.key(), usageOfCapId(picks[slot])) << slot;
}

}  // namespace
}  // namespace zd::test
