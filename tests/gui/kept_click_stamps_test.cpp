// The rest of a click that a view kept (keepRestOfClick), timed by the window system's stamps:
// a later press at the same place is a click of its own once the double-click interval has passed,
// also when the stamps wrapped at 2^32 ms in between.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/gui_frame_fixture.h"

using namespace VSTGUI;
using zd::test::OffscreenFrame;
using zd::test::RecordingView;
using Log = std::vector<std::string>;

namespace {

// A view that answers a press as a question's button does: the rest of that click is its own.
class KeepingView : public RecordingView {
 public:
  using RecordingView::RecordingView;
  CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
    RecordingView::onMouseDown(where, buttons);
    getFrame()->keepRestOfClick();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
  }
};

// The kept click's press and a later press are compared by the distance of their stamps modulo
// their wrap: a later click across the wrap is a click of its own, not the rest of the kept one.
TEST(KeptClickStamps, ALaterClickAcrossTheWrapIsAClickOfItsOwn) {
  struct Case {
    const char* name;
    uint32_t kept, later;  // the presses' stamps
  };
  const Case cases[] = {
      {"a minute later", 1000000u, 1060000u},
      {"a minute later across the wrap", 0xFFFFFF00u, 0x0000EB60u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Log log;
    OffscreenFrame frame(100, 100);
    auto* beneath = new RecordingView(CRect(0, 0, 100, 100), "beneath", &log);
    auto* keeping = new KeepingView(CRect(0, 0, 100, 100), "keeping", &log);
    frame->addView(beneath);
    frame->addView(keeping);
    frame->platformOnMouseDown(CPoint(50, 50), kLButton, c.kept);
    frame->platformOnMouseUp(CPoint(50, 50), kLButton);
    frame->removeView(keeping);  // the answered view went
    frame->platformOnMouseDown(CPoint(50, 50), kLButton, c.later);
    frame->platformOnMouseUp(CPoint(50, 50), kLButton);
    Log presses;
    for (const std::string& e : log)
      if (e.find(":enter") == std::string::npos) presses.push_back(e);
    EXPECT_EQ(presses, (Log{"keeping:down", "beneath:down", "beneath:up"}));
  }
}

}  // namespace
