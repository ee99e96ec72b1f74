// The key slots: the pop-up keyboard with its caps, what every click sends and leaves in the key
// icon and the model, opening, switching and closing the pop-up, the icons' records from a jack
// part, and how the icons paint.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "device/model_layout.h"
#include "tests/inputs/inputs_fixture.h"
#include "tests/support/model_fixture.h"
#include "ui/artwork/catalogue.h"
#include "ui/inputs/keyboard_icon.h"
#include "ui/inputs/keyboard_view.h"
#include "ui/inputs/keystroke_editor.h"
#include "ui/toolkit/vl_close_button.h"

using namespace VSTGUI;
using namespace zd::inputs;

namespace zd::test {
namespace {

constexpr int kThreeButtonKind = 6;

// The editor's dispatcher for the key icons and the pop-up's close cross.
class KeyDispatcher : public IControlListener {
 public:
  void valueChanged(CControl* control) override {
    ++reports;
    if (control->getTag() == kKeyboardCloseTag && editor) editor->closeFromButton();
    const int slot = slotOfKeyIconTag(control->getTag());
    if (slot >= 0 && editor) editor->toggle(slot);
  }
  KeystrokeEditor* editor = nullptr;
  int reports = 0;
};

class KeystrokeTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    addCurrentBox(2, 0, 1);  // three inputs; input 1 is current
    {
      auto guard = model->lock();
      recordOf(2, 0).jack(1)[layout::jack::kInputType] = kThreeButtonKind;
    }
    model->selectCurrentJack();
    deviceCount = 1;
    editor = std::make_unique<KeystrokeEditor>(
        KeystrokeEditor::Setup{frame.frame, &builtCatalogue(), &dispatcher, nullptr, nullptr});
    dispatcher.editor = editor.get();
    for (int i = 0; i < kKeySlots; ++i) {
      icons[i] = frame.add(new KeyboardIcon(CRect(10 + 110 * i, 10, 110 + 110 * i, 50), &dispatcher,
                                            kKeyIconTags[i], 1.f, &builtCatalogue()));
      editor->setIcon(i, icons[i]);
    }
    frame.drawAll();
    port.clearWritten();
  }
  void TearDown() override {
    editor.reset();
    ModelFixture::TearDown();
  }

  // A click through the frame at the centre of a view of the frame or of the pop-up.
  void click(CView* view) {
    CRect r = view->getViewSize();
    CPoint c = r.getCenter();
    view->localToFrame(c);
    MouseClick(c);
  }
  void MouseClick(CPoint p) {
    frame.frame->onMouseDown(p, CButtonState(kLButton));
    frame.frame->onMouseUp(p, CButtonState(kLButton));
  }
  KeyboardButton* cap(const char* id) {
    KeyboardView* p = editor->popup();
    return p ? p->capOf(capTag(id)) : nullptr;
  }
  bool lit(const char* id) {
    KeyboardButton* c = cap(id);
    return c && c->getValue() > 0.5f;
  }
  KeystrokeRecord slotInModel(int slot) {
    auto guard = model->lock();
    const uint8_t* part = recordOf(2, 0).part(1, 3);
    return KeystrokeRecord::fromBytes(part + keySlotOffset(slot));
  }

  ToolkitFrame frame{900, 600};
  KeyDispatcher dispatcher;
  std::unique_ptr<KeystrokeEditor> editor;
  KeyboardIcon* icons[kKeySlots] = {};
};

TEST_F(KeystrokeTest, PopupLaysOutEveryCapFromTheDrawing) {
  click(icons[0]);
  KeyboardView* p = editor->popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->getViewSize(),
            VLDrawTools::scaleRect(CRect(0, 0, 900, 600), 0.995, 0.585, kAlignBottomCenter));
  ASSERT_TRUE(p->capsBuilt());
  ASSERT_EQ(p->caps().size(), 104u);
  ASSERT_NE(p->closeButton(), nullptr);
  EXPECT_EQ(p->closeButton()->getTag(), kKeyboardCloseTag);

  VLPathContainer& drawing = builtCatalogue().svg_keyboard;
  const CRect plan = drawing.getBounds(nullptr);
  const double s = p->getWidth() / plan.getWidth();
  for (size_t i = 0; i < p->caps().size(); ++i) {
    const KeyCap& c = keyCaps()[i];
    const KeyboardButton* b = p->caps()[i];
    EXPECT_EQ(b->getTag(), capTag(c.id)) << c.id;
    const ArtworkElement* e = drawing.findElement(c.id, 0);
    ASSERT_NE(e, nullptr) << c.id;
    const CRect k = e->path->getBoundingBox();
    EXPECT_NEAR(b->getViewSize().left, s * k.left, 1e-3) << c.id;
    EXPECT_NEAR(b->getViewSize().getWidth(), s * k.getWidth(), 1e-3) << c.id;
    EXPECT_GT(b->getViewSize().getHeight(), 0) << c.id;
    EXPECT_LE(b->getViewSize().bottom, p->getHeight()) << c.id;
  }
  EXPECT_STREQ(cap("k93")->getText(), "5");
  EXPECT_STREQ(cap("k72")->getSecondCaption(), " Break");
  EXPECT_STREQ(cap("k49")->getText(), "|");
  EXPECT_STREQ(cap("k49")->getSecondCaption(), "\\");
  EXPECT_EQ(capTag("k83"), charTag("k83"));
  EXPECT_EQ(cap("k50"), nullptr);
  EXPECT_TRUE(port.written().empty()) << "opening sends nothing";
}

// Every key and modifier cap, on every slot of a three-button footswitch: the record the click
// makes, the command and extra byte of the slot, the current input, the icon and the model.
TEST_F(KeystrokeTest, EveryCapOnEverySlotSendsItsRecord) {
  const struct {
    const char* id;
    uint8_t bit;
  } modifiers[] = {{"m1", 0x01},  {"m4", 0x02},  {"m2", 0x04},  {"m8", 0x08}, {"m10", 0x10},
                   {"m40", 0x20}, {"m20", 0x40}, {"m80", 0x80}, {"m9", 0x00}};
  const struct {
    uint8_t code, extra;
  } commands[kKeySlots] = {{35, 0}, {36, 1}, {37, 2}, {38, 3}, {35, 4}, {35, 5}};
  for (int slot = 0; slot < kKeySlots; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    // Bytes 0 and 3 are the box's and travel unchanged.
    icons[slot]->record.bytes = {uint8_t(0xA0 + slot), 0, 0, 0x3C};
    click(icons[slot]);
    ASSERT_NE(editor->popup(), nullptr);
    ASSERT_EQ(editor->popup()->slot(), slot);
    KeystrokeRecord expected = icons[slot]->record;
    auto check = [&](const std::string& what) {
      const auto w = port.written();
      ASSERT_EQ(w.size(), 1u) << what;
      EXPECT_EQ(w[0].bytes[0], commands[slot].code) << what;
      EXPECT_EQ(w[0].bytes[1], 1) << what << ": the current input";
      EXPECT_EQ(w[0].bytes[2], commands[slot].extra) << what;
      EXPECT_EQ(std::memcmp(w[0].bytes.data() + 4, expected.bytes.data(), 4), 0) << what;
      EXPECT_EQ(icons[slot]->record, expected) << what;
      EXPECT_EQ(slotInModel(slot), expected) << what;
      port.clearWritten();
    };
    for (const KeyCap& c : keyCaps()) {
      const int usage = usageOfCapId(c.id);
      if (usage < 0) continue;
      click(cap(c.id));
      expected.bytes[2] = uint8_t(usage);
      check(std::string(c.id) + " on");
      EXPECT_TRUE(lit(c.id));
      click(cap(c.id));
      expected.bytes[2] = 0;
      check(std::string(c.id) + " off");
    }
    for (const auto& m : modifiers) {
      click(cap(m.id));
      expected.bytes[1] = uint8_t(expected.bytes[1] | m.bit);
      check(std::string(m.id) + " on");
      EXPECT_TRUE(lit(m.id));
    }
    EXPECT_EQ(expected.bytes[1], 0xFF);
    for (const auto& m : modifiers) {
      click(cap(m.id));
      expected.bytes[1] = uint8_t(expected.bytes[1] & ~m.bit);
      check(std::string(m.id) + " off");
    }
    click(icons[slot]);  // closes
    ASSERT_EQ(editor->popup(), nullptr);
  }
  // Writing slots 4 and 5 left slot 0 alone: each slot holds its own record.
  for (int slot = 0; slot < kKeySlots; ++slot)
    EXPECT_EQ(slotInModel(slot).bytes[0], 0xA0 + slot) << slot;
}

TEST_F(KeystrokeTest, OneKeyIsLitAtATime) {
  click(icons[2]);
  click(cap("k4"));  // A
  port.clearWritten();
  click(cap("k5"));  // B
  EXPECT_FALSE(lit("k4"));
  EXPECT_TRUE(lit("k5"));
  EXPECT_EQ(editor->popup()->record().key(), 5);
  ASSERT_EQ(port.written().size(), 1u);
  EXPECT_EQ(port.written()[0].bytes[6], 5);
}

TEST_F(KeystrokeTest, RecordsWithoutACapAndTheMetaCap) {
  icons[1]->record.bytes = {0, 0x41, 50, 0};
  click(icons[1]);
  for (KeyboardButton* b : editor->popup()->caps()) {
    const bool modifierLit = b->getTag() == capTag("m1") || b->getTag() == capTag("m20");
    EXPECT_EQ(b->getValue() > 0.5f, modifierLit) << b->getText();
  }
  // A modifier click sends the unknown key unchanged.
  click(cap("m8"));
  ASSERT_EQ(port.written().size(), 1u);
  EXPECT_EQ(port.written()[0].bytes[5], 0x49);
  EXPECT_EQ(port.written()[0].bytes[6], 50);
  port.clearWritten();
  // Meta lights only itself and resends the record as it is.
  click(cap("m9"));
  EXPECT_TRUE(lit("m9"));
  ASSERT_EQ(port.written().size(), 1u);
  EXPECT_EQ(port.written()[0].bytes[5], 0x49);
  // Showing the record again leaves Meta dark.
  editor->popup()->loadKeystroke(editor->popup()->record(), 1);
  EXPECT_FALSE(lit("m9"));
  EXPECT_TRUE(lit("m8"));
}

TEST_F(KeystrokeTest, OpenSwitchAndClose) {
  icons[0]->record.bytes = {0, 0, 4, 0};
  icons[1]->record.bytes = {0, 0x02, 22, 0};
  click(icons[0]);
  KeyboardView* p = editor->popup();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(icons[0]->getValue(), 1.f);
  click(cap("k5"));
  port.clearWritten();

  // Another icon switches the open pop-up: icon 0 keeps the record and goes off.
  click(icons[1]);
  EXPECT_EQ(editor->popup(), p);
  EXPECT_EQ(p->slot(), 1);
  EXPECT_EQ(icons[0]->getValue(), 0.f);
  EXPECT_EQ(icons[0]->record.key(), 5);
  EXPECT_EQ(icons[1]->getValue(), 1.f);
  EXPECT_TRUE(lit("k22"));
  EXPECT_TRUE(lit("m4"));
  EXPECT_FALSE(lit("k5"));

  // The same icon again closes it.
  click(icons[1]);
  EXPECT_EQ(editor->popup(), nullptr);
  EXPECT_EQ(icons[1]->getValue(), 0.f);
  EXPECT_EQ(frame.frame->getNbViews(), size_t(kKeySlots));
  EXPECT_TRUE(port.written().empty()) << "switching and closing send nothing";

  // The close cross gives the record back too.
  click(icons[3]);
  click(cap("k40"));
  {
    // Only the cross at the top right takes the mouse.
    VLCloseButton* cross = editor->popup()->closeButton();
    CPoint c = cross->getCloseRect().getCenter();
    cross->localToFrame(c);
    MouseClick(c);
  }
  EXPECT_EQ(editor->popup(), nullptr);
  EXPECT_EQ(icons[3]->record.key(), 40);
  EXPECT_EQ(icons[3]->getValue(), 0.f);

  // Hiding takes it away and switches the first four icons off.
  click(icons[4]);
  icons[0]->setValue(1.f);
  editor->hide();
  EXPECT_EQ(editor->popup(), nullptr);
  EXPECT_EQ(icons[0]->getValue(), 0.f);
  EXPECT_EQ(frame.frame->getNbViews(), size_t(kKeySlots));
}

TEST_F(KeystrokeTest, ResizingRebuildsTheCapsWithTheSameState) {
  icons[5]->record.bytes = {0, 0x30, 44, 0};
  click(icons[5]);
  KeyboardView* p = editor->popup();
  const double widthBefore = cap("k44")->getViewSize().getWidth();
  p->setViewRect(CRect(0, 100, 600, 400), true, true);
  EXPECT_EQ(p->caps().size(), 104u);
  // The caps follow the new width.
  EXPECT_NEAR(cap("k44")->getViewSize().getWidth(), widthBefore * 600 / (0.995 * 900), 1e-3);
  EXPECT_TRUE(lit("k44"));
  EXPECT_TRUE(lit("m10"));
  EXPECT_TRUE(lit("m40"));
  EXPECT_EQ(p->slot(), 5);
  frame.drawAll();
}

TEST_F(KeystrokeTest, IconsTakeTheRecordsOfAJackPart) {
  uint8_t part[layout::part::kSize] = {};
  for (int slot = 0; slot < kKeySlots; ++slot) {
    const uint8_t bytes[4] = {uint8_t(slot), 0x01, uint8_t(4 + slot), 0x7F};
    std::memcpy(part + keySlotOffset(slot), bytes, 4);
    icons[slot]->setValue(1.f);
  }
  editor->loadRecords(part, false);
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(icons[slot]->record.key(), 4 + slot) << slot;
    EXPECT_EQ(icons[slot]->record.bytes[3], 0x7F) << slot;
    EXPECT_EQ(icons[slot]->getValue(), 0.f) << slot;
  }
  EXPECT_EQ(icons[4]->record.key(), 0);
  EXPECT_EQ(icons[4]->getValue(), 1.f);
  editor->loadRecords(part, true);
  EXPECT_EQ(icons[4]->record.key(), 8);
  EXPECT_EQ(icons[5]->record.key(), 9);
  EXPECT_EQ(keySlotOffset(4), 0x18u);
  EXPECT_EQ(keySlotOffset(5), 0x1Cu);
  EXPECT_EQ(keySlotOffset(3), 0x2Cu);
}

TEST_F(KeystrokeTest, IconLightsItsKeyAndModifiers) {
  const CRect r(0, 0, 400, 121);
  auto paint = [&](const KeystrokeRecord& rec) {
    KeyboardIcon icon(r, nullptr, kKeyIconTags[0], 1.f, &builtCatalogue());
    icon.record = rec;
    return render(400, 121, [&](CDrawContext* c) { icon.paint(c, r); });
  };
  // Where the drawing puts an element, in the render.
  VLPathContainer& drawing = builtCatalogue().svg_keyboard;
  const CRect plan = drawing.getBounds(nullptr);
  const double s = std::min(r.getWidth() / plan.getWidth(), r.getHeight() / plan.getHeight());
  const double dx = (r.getWidth() - s * plan.getWidth()) / 2,
               dy = (r.getHeight() - s * plan.getHeight()) / 2;
  // Pixels inside an element's box tinted toward a colour channel.
  auto tinted = [&](COffscreenContext* c, const char* id, int channel) {
    const CRect k = drawing.findElement(id, 0)->path->getBoundingBox();
    int n = 0;
    for (int y = int(dy + s * k.top) + 1; y < int(dy + s * k.bottom) - 1; ++y)
      for (int x = int(dx + s * k.left) + 1; x < int(dx + s * k.right) - 1; ++x) {
        const CColor p = c->getBitmap()->getPixel(x, y);
        const int g[3] = {p.red, p.green, p.blue};
        n += g[channel] > g[(channel + 1) % 3] + 40 && g[channel] > g[(channel + 2) % 3] + 40;
      }
    return n;
  };
  constexpr int kGreen = 1, kBlue = 2;
  auto bare = paint({});
  auto lit = paint({{0, 0x06, 4, 0}});
  EXPECT_EQ(tinted(bare, "k4", kGreen), 0);
  EXPECT_GT(tinted(lit, "k4", kGreen), 10);
  for (const char* id : {"m4", "m2"}) {
    EXPECT_EQ(tinted(bare, id, kBlue), 0) << id;
    EXPECT_GT(tinted(lit, id, kBlue), 10) << id;
  }
  for (const char* id : {"m40", "m20", "m1", "k5"}) {
    EXPECT_EQ(tinted(lit, id, kBlue), 0) << id;
    EXPECT_EQ(tinted(lit, id, kGreen), 0) << id;
  }
  auto right = paint({{0, 0x60, 0, 0}});
  EXPECT_GT(tinted(right, "m40", kBlue), 10);
  EXPECT_GT(tinted(right, "m20", kBlue), 10);
  EXPECT_EQ(tinted(right, "m4", kBlue), 0);
  // A key the keyboard has no cap for lights nothing.
  EXPECT_EQ(differingPixels(paint({{0, 0, 50, 0}}), bare), 0);
}

TEST_F(KeystrokeTest, AFlashRequestStartsTheIconsFlash) {
  editor->flashKey(2);
  EXPECT_TRUE(icons[2]->flashRequest);
  frame.idle();
  EXPECT_FALSE(icons[2]->flashRequest);
  EXPECT_TRUE(icons[2]->isPulsing());
  frame.tick(30);
  EXPECT_GT(icons[2]->pulseLevel, 0.f);
  editor->flashKey(9);  // no such slot
}

}  // namespace
}  // namespace zd::test
