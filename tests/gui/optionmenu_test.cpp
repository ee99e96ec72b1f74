// COptionMenu and its list drawn in the frame, driven headless with synthetic mouse and key
// events.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/coptionmenu.h"
#include "platform/gui/vstgui.h"
#include "tests/support/manual_clock.h"

using namespace VSTGUI;

namespace {

// Drives an option menu and its list through the frame's own mouse, wheel and key calls, without a
// window. A click on the menu opens the list as the frame's modal view; later clicks and keys go
// to the list, and a choice closes it and reaches the listener as the menu's value. The fixture's
// menu has entries 0 to 4, of which 2 is a separator and 3 is disabled, and many expected indices
// follow from that. A view beneath everything counts the presses that get past the menu and its
// list.
struct Listener : IControlListener {
  void valueChanged(CControl* c) override { values.push_back(c->getValue()); }
  std::vector<float> values;
};

// A view under the list that must not hear the presses the list takes.
struct Under : CView {
  using CView::CView;
  CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
    ++presses;
    return kMouseEventHandled;
  }
  // Under fills the whole frame, so a press that leaks through at any point shows up here.
  int presses = 0;
};

VstKeyCode vk(uint8 virt) {
  VstKeyCode k;
  k.virt = virt;
  return k;
}

class OptionMenuTest : public ::testing::Test {
 protected:
  // Under goes in first so that it lies below the menu.
  void SetUp() override {
    frame = new CFrame(CRect(0, 0, 400, 300), nullptr);
    under = new Under(CRect(0, 0, 400, 300));
    frame->addView(under);
    menu = new COptionMenu(CRect(20, 20, 120, 40), &listener, 5, nullptr, nullptr,
                           COptionMenu::kCheckStyle);
    menu->addEntry("Control Change");
    menu->addEntry("Note");
    menu->addSeparator();
    // An index of -1 appends; 0 would insert at the front.
    menu->addEntry("Pitch Bend", -1, CMenuItem::kDisabled);
    menu->addEntry("NRPN");
    frame->addView(menu);
  }
  // Closing gives up the frame and its views while the listener and the clock still exist, since
  // members are destroyed only after TearDown.
  void TearDown() override { frame->close(); }

  // Time moves on after the press, so the next one comes clearly later and is not taken for a
  // quick second press.
  void press(CPoint p) {
    frame->onMouseDown(p, kLButton);
    clock.advance(1000);
  }
  void release(CPoint p) { frame->onMouseUp(p, kLButton); }
  void click(CPoint p) {
    press(p);
    release(p);
  }
  // Useful only while the list is open and the entry is in view: an entry scrolled away has an
  // empty rectangle.
  CPoint centreOf(int32 index) {
    CRect r = menu->getPopupEntryRect(index);
    return r.getCenter();
  }
  // Returns 1 when the key was used and -1 when nothing took it.
  int32 key(uint8 virt) {
    VstKeyCode k = vk(virt);
    return frame->onKeyDown(k);
  }

  zd::test::ManualClock clock;
  Listener listener;
  CFrame* frame = nullptr;
  Under* under = nullptr;
  COptionMenu* menu = nullptr;
};

TEST_F(OptionMenuTest, EntriesSeparatorsAndCurrent) {
  EXPECT_EQ(menu->getNbEntries(), 5);
  EXPECT_TRUE(menu->getEntry(2)->isSeparator());
  // Indices outside the list give null.
  EXPECT_EQ(menu->getEntry(5), nullptr);
  EXPECT_EQ(menu->getEntry(-1), nullptr);
  EXPECT_TRUE(menu->setCurrent(4));
  EXPECT_EQ(menu->getCurrentIndex(true), 4);
  EXPECT_EQ(menu->getCurrentIndex(false), 3);  // the separator is not counted
  EXPECT_EQ(menu->getValue(), 4.f);
  // With false the index skips separators; for 1 both ways of counting agree, since the separator
  // comes later.
  EXPECT_TRUE(menu->setCurrent(1, false));
  EXPECT_EQ(menu->getCurrent()->getTitle(), "Note");
  EXPECT_FALSE(menu->setCurrent(2));  // a separator
  EXPECT_FALSE(menu->setCurrent(9));
  menu->setValue(2.f);  // ignored: a separator
  EXPECT_EQ(menu->getCurrentIndex(true), 1);
  EXPECT_TRUE(menu->checkEntryAlone(4));
  EXPECT_TRUE(menu->isCheckEntry(4));
  EXPECT_FALSE(menu->isCheckEntry(0));
  // A separator cannot carry a check.
  EXPECT_FALSE(menu->checkEntry(2, true));
}

TEST_F(OptionMenuTest, MouseChoosesAnEntry) {
  click(CPoint(50, 30));
  ASSERT_TRUE(menu->isPopupOpen());
  EXPECT_EQ(frame->getModalView(), menu->getPopupView());
  // The list opens below the menu, as wide as it at least.
  CRect first = menu->getPopupEntryRect(0);
  EXPECT_GE(first.top, 40);
  // The menu is 100 wide; the row may be slightly narrower than the list around it.
  EXPECT_GE(first.getWidth(), 98);

  // Moving over an entry lights it; releasing on it chooses it.
  CPoint p = centreOf(4);
  frame->onMouseMoved(p, 0);
  EXPECT_EQ(menu->getHighlightedIndex(), 4);
  click(centreOf(4));
  EXPECT_FALSE(menu->isPopupOpen());
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(menu->getCurrentIndex(true), 4);
  EXPECT_EQ(menu->getLastResult(), 4);
  // One value, so opening the list and moving over an entry told the listener nothing.
  EXPECT_EQ(listener.values, (std::vector<float>{4.f}));
  EXPECT_EQ(under->presses, 0);
}

TEST_F(OptionMenuTest, DisabledEntriesAndSeparatorsAreNotChosen) {
  click(CPoint(50, 30));
  click(centreOf(3));  // disabled
  click(centreOf(2));  // separator
  // Neither click chose anything, and neither counted as a press outside the list.
  EXPECT_TRUE(menu->isPopupOpen());
  EXPECT_TRUE(listener.values.empty());
}

TEST_F(OptionMenuTest, KeysMoveTheHighlightAndChoose) {
  // The listener is not told of this: the test ends with a single value, the one from the Return
  // key.
  menu->setCurrent(1);
  click(CPoint(50, 30));
  EXPECT_EQ(menu->getHighlightedIndex(), 1);  // starts on the current entry
  key(VKEY_DOWN);                             // over the separator and the disabled entry
  EXPECT_EQ(menu->getHighlightedIndex(), 4);
  key(VKEY_DOWN);  // stays on the last
  EXPECT_EQ(menu->getHighlightedIndex(), 4);
  key(VKEY_HOME);
  EXPECT_EQ(menu->getHighlightedIndex(), 0);
  key(VKEY_UP);
  EXPECT_EQ(menu->getHighlightedIndex(), 0);
  key(VKEY_END);
  key(VKEY_UP);
  // Up from 4 passes over the disabled entry 3 and the separator 2.
  EXPECT_EQ(menu->getHighlightedIndex(), 1);
  EXPECT_EQ(key(VKEY_RETURN), 1);
  EXPECT_FALSE(menu->isPopupOpen());
  // Choosing the entry that was already current still notifies.
  EXPECT_EQ(listener.values, (std::vector<float>{1.f}));
}

TEST_F(OptionMenuTest, EscapeAndAPressOutsideDismiss) {
  click(CPoint(50, 30));
  EXPECT_EQ(key(VKEY_ESCAPE), 1);
  EXPECT_FALSE(menu->isPopupOpen());
  // -1 stands for a list closed without a choice.
  EXPECT_EQ(menu->getLastResult(), -1);

  click(CPoint(50, 30));
  ASSERT_TRUE(menu->isPopupOpen());
  // Outside both the menu and its list.
  click(CPoint(350, 280));
  EXPECT_FALSE(menu->isPopupOpen());
  EXPECT_EQ(under->presses, 0);  // the press that closed the list went no further
  EXPECT_TRUE(listener.values.empty());
  // Keys reach the frame's views again.
  EXPECT_EQ(key(VKEY_DOWN), -1);
}

TEST_F(OptionMenuTest, MultipleCheckStyleTogglesChecks) {
  menu->setStyle(COptionMenu::kMultipleCheckStyle);
  click(CPoint(50, 30));
  click(centreOf(1));
  EXPECT_TRUE(menu->isCheckEntry(1));
  // The first choice closed the list, so it has to be opened again.
  click(CPoint(50, 30));
  click(centreOf(1));
  EXPECT_FALSE(menu->isCheckEntry(1));
  // Taking a check away notifies just as setting one does.
  EXPECT_EQ(listener.values.size(), 2u);
}

TEST_F(OptionMenuTest, ALongListFitsTheFrameAndScrolls) {
  auto* notes = new COptionMenu(CRect(200, 250, 300, 270), &listener, 6);
  // Far more rows than a frame 300 units high can show, which forces the list to scroll.
  for (int i = 0; i < 128; ++i) notes->addEntry("Note " + std::to_string(i));
  frame->addView(notes);
  click(CPoint(250, 260));
  ASSERT_TRUE(notes->isPopupOpen());
  CRect list = notes->getPopupView()->getViewSize();
  EXPECT_GE(list.top, 0);
  EXPECT_LE(list.bottom, 300);
  EXPECT_TRUE(notes->getPopupEntryRect(127).isEmpty());  // scrolled out of view

  // End scrolls to the last entry, which can then be clicked.
  key(VKEY_END);
  ASSERT_FALSE(notes->getPopupEntryRect(127).isEmpty());
  EXPECT_TRUE(notes->getPopupEntryRect(0).isEmpty());
  click(notes->getPopupEntryRect(127).getCenter());
  EXPECT_EQ(notes->getCurrentIndex(), 127);

  // The wheel scrolls too.
  click(CPoint(250, 260));
  // The list reopened with entry 127 current, so it is brought back to the top before the wheel is
  // tried.
  key(VKEY_HOME);
  CPoint inside = notes->getPopupView()->getViewSize().getCenter();
  frame->onWheel(inside, kMouseWheelAxisY, -3.f, 0);
  EXPECT_TRUE(notes->getPopupEntryRect(0).isEmpty());
  // Further up than the 3 steps down, so the scroll has to stop at the first entry.
  frame->onWheel(inside, kMouseWheelAxisY, 10.f, 0);
  EXPECT_FALSE(notes->getPopupEntryRect(0).isEmpty());
}

TEST_F(OptionMenuTest, ListOpensAboveWhenThereIsNoRoomBelow) {
  // Leaves only 10 units between the menu and the frame's bottom edge.
  menu->setViewSize(CRect(20, 270, 120, 290));
  click(CPoint(50, 280));
  ASSERT_TRUE(menu->isPopupOpen());
  // At or above the menu's top edge, so the list does not cover the menu.
  EXPECT_LE(menu->getPopupView()->getViewSize().bottom, 270);
}

TEST_F(OptionMenuTest, TheListIsDrawnOnTopWithTheCurrentEntryChecked) {
  under->setVisible(false);
  frame->setBackgroundColor(kBlackCColor);
  menu->setCurrent(1);
  click(CPoint(50, 30));
  frame->drawAll();
  cairo_surface_t* s = frame->getBackBuffer();
  // cairo may still hold back drawing; the surface must be flushed before its memory is read
  // directly.
  cairo_surface_flush(s);
  auto pixel = [&](CCoord x, CCoord y) {
    // The stride is in bytes, so the row is found on the byte pointer before the cast to 32-bit
    // pixels.
    auto* row = reinterpret_cast<uint32_t*>(
        cairo_image_surface_get_data(s) + static_cast<int>(y) * cairo_image_surface_get_stride(s));
    // Drops the top byte, which carries no colour.
    return row[static_cast<int>(x)] & 0xffffff;
  };
  // Counts every pixel that differs from the plain background, so the soft edges of a glyph count
  // too.
  auto inkIn = [&](CRect r, uint32_t back) {
    int n = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.bottom); ++y)
      for (int x = static_cast<int>(r.left); x < static_cast<int>(r.right); ++x)
        n += pixel(x, y) != back;
    return n;
  };
  CRect row0 = menu->getPopupEntryRect(0);
  CRect row1 = menu->getPopupEntryRect(1);  // highlighted (the current entry)
  // Close to the row's top right corner, clear of the tick and the title, so this is the plain row
  // colour.
  EXPECT_EQ(pixel(row1.right - 3, row1.top + 2), 0x3388eeu);
  EXPECT_EQ(pixel(row0.right - 3, row0.top + 2), 0xf4f4f4u);
  // The check column: a tick for the current entry only.
  CRect check0(row0.left, row0.top, row0.left + row0.getHeight() - 2, row0.bottom);
  CRect check1(row1.left, row1.top, row1.left + row1.getHeight() - 2, row1.bottom);
  EXPECT_EQ(inkIn(check0, 0xf4f4f4), 0);
  EXPECT_GT(inkIn(check1, 0x3388ee), 0);
  // Titles are drawn.
  CRect text0(check0.right, row0.top, row0.right, row0.bottom);
  EXPECT_GT(inkIn(text0, 0xf4f4f4), 0);
}

TEST_F(OptionMenuTest, RemovingTheMenuClosesItsList) {
  click(CPoint(50, 30));
  ASSERT_TRUE(menu->isPopupOpen());
  // The menu pointer is dead from here on; only the frame may be asked.
  frame->removeView(menu);
  EXPECT_EQ(frame->getModalView(), nullptr);
  // Under alone is left: the list went along with the menu.
  EXPECT_EQ(frame->getNbViews(), 1u);
  EXPECT_EQ(key(VKEY_ESCAPE), -1);
}

// The open list lays out the entries it was opened with: a change of the entries closes it.
TEST_F(OptionMenuTest, AddingAnEntryWhileTheListIsOpenClosesIt) {
  click(CPoint(50, 30));
  ASSERT_TRUE(menu->isPopupOpen());
  menu->addEntry("Aftertouch");
  // Inserted at the front, so the entries before it move up by one and Aftertouch goes from 5 to
  // 6.
  menu->addEntry("Program", 0);
  EXPECT_FALSE(menu->isPopupOpen());
  EXPECT_EQ(frame->getModalView(), nullptr);
  frame->drawAll();
  ASSERT_TRUE(menu->popup());
  // Seven entries now, so 6 is the last, and the reopened list must have a row for it.
  EXPECT_EQ(menu->getPopupEntryRect(6).isEmpty(), false);
  frame->drawAll();
  EXPECT_EQ(key(VKEY_END), 1);
  EXPECT_EQ(key(VKEY_RETURN), 1);
  EXPECT_EQ(menu->getCurrent()->getTitle(), "Aftertouch");
}

TEST_F(OptionMenuTest, AMenuWithoutChoosableEntriesDoesNotOpen) {
  auto* empty = new COptionMenu(CRect(200, 20, 300, 40), &listener, 7);
  empty->addSeparator();
  // A title is only a heading. Together with the separator it leaves nothing to choose, so popup
  // refuses.
  empty->addEntry("Title", -1, CMenuItem::kTitle);
  frame->addView(empty);
  EXPECT_FALSE(empty->popup());
  EXPECT_FALSE(empty->isPopupOpen());
}

}  // namespace
