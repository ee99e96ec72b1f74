// The plug-in's window as hosts drive it, end to end with simulated boxes: a state the host saved
// restored before or while the window opens, the resize grip, state calls from another thread
// than the window's, and what raises the host's parameter 0 (its cue that the project changed).
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/inputs/input_activator.h"
#include "ui/toolkit/vl_button_and_text.h"
#include "ui/toolkit/vl_ext.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// A state saved by a host: current record 57 (the blue ZDXN4), whose input 3 is inactive, as is
// every input of the red ZDT's record; UI scale 1.1, follow on.
std::vector<uint8_t> savedState() {
  std::ifstream in(std::string(ZD_PLUGIN_TEST_DATA) + "/host-saved-state-record57.bin",
                   std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Shown and not faded out: a dimmed container keeps its children at a practically invisible
// alpha.
bool shownIn(CView* view, bool parentShown) {
  auto* ext = dynamic_cast<VLExt*>(view);
  return parentShown && view->isVisible() && (!ext || ext->isShown());
}

// What the window shows: its pixels (0xAARRGGBB) and its size.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const Picture&) const = default;
};

Picture pictureNow(EditorHarness& h) {
  h.frame()->drawAll();
  Picture p;
  cairo_surface_t* surface = h.frame()->getBackBuffer();
  if (!surface) return p;
  cairo_surface_flush(surface);
  p.width = cairo_image_surface_get_width(surface);
  p.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    p.pixels.insert(p.pixels.end(), row, row + p.width);
  }
  return p;
}

// The picture with the pointer resting in a corner, once the boxes have answered and the window's
// own fades and flashes are over: the same for a quarter of a second and 50 idles (a busy machine
// may hold the test between two idles for longer). Written under the build tree for people to
// look at.
Picture picture(EditorHarness& h, const std::string& name) {
  CPoint corner(1, 1);
  h.frame()->onMouseMoved(corner, CButtonState());
  EXPECT_TRUE(h.settle());
  Picture last;
  auto since = std::chrono::steady_clock::now();
  int idles = 0;
  EXPECT_TRUE(h.idleUntil([&] {
    Picture now = pictureNow(h);
    if (!(now == last)) {
      since = std::chrono::steady_clock::now();
      idles = 0;
    }
    last = std::move(now);
    return ++idles >= 50 &&
           std::chrono::steady_clock::now() - since > std::chrono::milliseconds(250);
  })) << "the picture never held still";
  h.frame()->renderToPNG(std::string(ZD_TEST_OUT) + "/" + name + ".png");
  return last;
}

// Pixels of two pictures that a person would see differ: a channel apart by more than a tenth of
// its range (anti-aliased edges and the glass panels' sheen may differ by a few steps).
int visibleDifferences(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + 1;
  int count = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    for (int shift = 0; shift < 32; shift += 8) {
      const int ca = int(a.pixels[i] >> shift & 0xFF), cb = int(b.pixels[i] >> shift & 0xFF);
      if (std::abs(ca - cb) > 24) {
        ++count;
        break;
      }
    }
  }
  return count;
}

std::string jackTag(int input) { return "j" + std::to_string(input); }

bool overlayShown(EditorHarness& h) {
  return h.editor().activationOverlay != nullptr && h.editor().activationOverlay->isVisible();
}

// The page shows whether its input is active: the ACTIVATE overlay or the "Deactivate" button.
bool activationShown(EditorHarness& h) {
  return overlayShown(h) || h.editor().deactivateButton != nullptr;
}

// The user switches the current input off ("Deactivate") or on again ("ACTIVATE").
void toggleInputActive(EditorHarness& h) {
  ASSERT_TRUE(h.idleUntil([&] { return activationShown(h); }));
  h.click(overlayShown(h) ? "AIN" : "DIN");
}

//------------------------------------------------------------------------------------------------
// A restored state: the input page that the window first shows is the page that a click on
// another jack and back shows (the ACTIVATE overlay over the inactive input, the function band,
// the fields of its mode, the SENSE tab), whether the host restored the state before the boxes
// were found or later, before it opened the window. Fifty windows in a row, in five batches of
// ten (each batch a test of its own, so that a slow sanitizer build stays within a test's time).
class RestoredStateTest : public ::testing::TestWithParam<int> {};

TEST_P(RestoredStateTest, ShowsTheInputPageOfItsCurrentInput) {
  enum class When { BeforeResume, WhileClosed };
  const std::vector<uint8_t> state = savedState();
  ASSERT_EQ(state.size(), 201164u);
  for (int run = GetParam() * 10; run < GetParam() * 10 + 10; ++run) {
    const When when = When(run % 2);
    SCOPED_TRACE("run " + std::to_string(run) + ", restored " +
                 (when == When::BeforeResume ? "before the resume"
                                             : "after the boxes were found, the window closed"));
    EditorHarness::Options options;
    if (when == When::BeforeResume) options.restoredState = state;
    EditorHarness h(options);
    h.plug(1, 0);  // ZDT red: record 7
    h.plug(8, 1);  // ZDXN4 blue: record 57
    ASSERT_TRUE(h.start());
    if (when == When::WhileClosed) {
      h.closeWindow();
      std::vector<uint8_t> chunk = state;
      h.effect()->dispatcher(h.effect(), effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
      ASSERT_TRUE(h.openWindow());
    }
    ASSERT_TRUE(h.settle());
    // Every input of both records is inactive: the page of the current input is covered.
    ASSERT_TRUE(h.idleUntil([&] { return overlayShown(h); }));
    const Picture first = picture(h, "restored_first");
    const int input = currentInput.load();
    ASSERT_GE(input, 0);
    ASSERT_LT(input, 4);

    h.click(jackTag(input == 1 ? 2 : 1).c_str());
    ASSERT_TRUE(h.settle());
    h.click(jackTag(input).c_str());
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(h.idleUntil([&] { return overlayShown(h); }));
    EXPECT_EQ(currentInput.load(), input);
    const Picture then = picture(h, "restored_after_jack_round_trip");
    ASSERT_FALSE(first.pixels.empty());
    // A missing overlay, band or field changes a tenth of the window and more; the glass panels'
    // sheen may differ in a few hundred pixels.
    ASSERT_LT(visibleDifferences(first, then), first.width * first.height / 100)
        << "see restored_first.png and restored_after_jack_round_trip.png in " << ZD_TEST_OUT;
  }
}

INSTANTIATE_TEST_SUITE_P(PluginSession, RestoredStateTest, ::testing::Range(0, 5));

//------------------------------------------------------------------------------------------------
// The size of every caption relative to its view, for the captions shown.
void captionSizes(CView* view, bool parentShown, std::map<std::string, double>& out) {
  if (!shownIn(view, parentShown)) return;
  if (auto* b = dynamic_cast<VLButtonAndText*>(view);
      b && b->getText()[0] && b->labelFont && view->getViewSize().getHeight() > 0)
    out[std::string(b->getText()) + " (tag " + std::to_string(b->getTag()) + ")"] =
        b->labelFont->getSize() / view->getViewSize().getHeight();
  if (auto* container = dynamic_cast<CViewContainer*>(view))
    for (uint32_t i = 0; i < container->getNbViews(); ++i)
      captionSizes(container->getView(i), true, out);
}

std::map<std::string, double> captionSizes(EditorHarness& h) {
  h.frame()->drawAll();
  std::map<std::string, double> out;
  captionSizes(h.frame(), true, out);
  return out;
}

// After the grip resized the window, every caption (the ACTIVATE overlay's among them) has the
// size it has in the window opened at that scale; closing and opening again keeps it so.
TEST(PluginSession, EveryCaptionFollowsTheResizeGrip) {
  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
  ASSERT_TRUE(h.startWithOneBox(box));
  ASSERT_TRUE(h.idleUntil([&] { return activationShown(h); }));
  if (!overlayShown(h)) h.click("DIN");  // "Deactivate": the overlay comes over the input
  ASSERT_TRUE(h.idleUntil([&] { return overlayShown(h); }));
  ASSERT_TRUE(h.settle());
  const std::map<std::string, double> atOne = captionSizes(h);
  const std::string activate = "ACTIVATE (tag " + std::to_string(InputActivator::kButtonTag) + ")";
  ASSERT_TRUE(atOne.count(activate));

  // The grip asks the editor for the window size, as a drag does.
  h.editor().requestWindowSize(750, 450);
  h.editor().redrawAfterResize();
  h.idle();
  ASSERT_EQ(h.frame()->getWidth(), 750);
  EXPECT_FLOAT_EQ(persistedUiScale(), 1.5f);
  const std::map<std::string, double> resized = captionSizes(h);

  h.closeWindow();
  ASSERT_TRUE(h.openWindow());
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(h.idleUntil([&] { return overlayShown(h); }));
  ASSERT_EQ(h.frame()->getWidth(), 750);
  const std::map<std::string, double> reopened = captionSizes(h);
  ASSERT_TRUE(resized.count(activate) && reopened.count(activate));
  const std::string png = std::string(ZD_TEST_OUT) + "/grip_then_reopen.png";
  h.frame()->renderToPNG(png);

  int compared = 0;
  for (const auto& [caption, size] : reopened) {
    if (!resized.count(caption) || !atOne.count(caption)) continue;
    ++compared;
    EXPECT_NEAR(resized.at(caption), size, 0.01 * size) << caption << " after the grip";
    EXPECT_NEAR(atOne.at(caption), size, 0.01 * size) << caption << " at scale 1";
  }
  EXPECT_GE(compared, 5);
}

//------------------------------------------------------------------------------------------------
// The host saves and restores the state on its GUI thread while its X11 thread idles the open
// window (and the I/O thread reads the boxes): nothing races, and every restore round trips.
TEST(PluginSession, StateCallsFromAnotherThreadWhileTheWindowIdles) {
  EditorHarness h;
  std::shared_ptr<sim::SimBox> box;
  ASSERT_TRUE(h.startWithOneBox(box));
  AEffect* effect = h.effect();
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  std::thread host([&] {
    for (int i = 0; i < 30; ++i) {
      void* data = nullptr;
      const intptr_t size = effect->dispatcher(effect, effGetChunk, 0, 0, &data, 0.f);
      if (size <= 0 || !data) {
        ++mismatches;
        continue;
      }
      std::vector<uint8_t> chunk(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      effect->dispatcher(effect, effSetChunk, 0, intptr_t(chunk.size()), chunk.data(), 0.f);
    }
    done = true;
  });
  h.idleUntil([&] { return done.load(); }, 120000);
  host.join();
  EXPECT_EQ(mismatches.load(), 0);
  ASSERT_TRUE(h.settle());
  // The window still answers: a click on another jack reaches the box.
  box->clearWritten();
  h.click("j2");
  EXPECT_TRUE(h.waitForCommand(*box, CommandCode::SelectInput));
}

//------------------------------------------------------------------------------------------------
// Parameter 0 rises for what the user changes, and not for the window following the pedal that
// the user touches on another box or input.
class ParameterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    first = h.plug(1, 0, {2, 9, 4, 0});
    second = h.plug(1, 1, {2, 9, 4, 0});
    ASSERT_TRUE(h.start());
    ASSERT_TRUE(h.settle());
    h.setValue("esl", float(EditorHarness::deviceOf(*first)) / 127.f);
    ASSERT_TRUE(h.settle());
    appSettings().autoFollow = true;
  }
  float parameter() { return h.plugin().getParameter(0); }
  // The other box reports a press on its input, asking to be followed, until the window follows
  // (a status report on its way holds the follow off for a while).
  bool pressOn(sim::SimBox& box, int box_, int input) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStateWaitMs);
    while (std::chrono::steady_clock::now() < end) {
      holdOffTimer().start(0);
      box.sendLiveEvents({{input, 0, 127, 0x01 | 0x08}});
      if (h.idleUntil([&] { return highlightedBoxIcon() == box_ && currentInput.load() == input; },
                      1000))
        return true;
    }
    return false;
  }

  EditorHarness h;
  std::shared_ptr<sim::SimBox> first, second;
};

TEST_F(ParameterTest, FollowingTouchedPedalsLeavesItAlone) {
  const int other = EditorHarness::deviceOf(*second);
  const float before = parameter();
  ASSERT_TRUE(pressOn(*second, other, 2));  // another box
  ASSERT_TRUE(h.settle());
  ASSERT_TRUE(pressOn(*second, other, 1));  // another input of it
  ASSERT_TRUE(h.settle());
  EXPECT_EQ(parameter(), before);
  // The model still follows: the box's record holds the input now shown.
  EXPECT_EQ(ownerModel()->currentInputOfDevice(other), 1);
}

TEST_F(ParameterTest, EditsRaiseIt) {
  struct Edit {
    const char* what;
    std::function<void(EditorHarness&)> act;
  };
  const Edit edits[] = {
      {"the CC number", [](EditorHarness& h) { h.setValue("cc", 20 / 127.f); }},
      {"ACTIVATE or Deactivate", [](EditorHarness& h) { toggleInputActive(h); }},
  };
  for (const Edit& edit : edits) {
    const float before = parameter();
    edit.act(h);
    ASSERT_TRUE(h.settle());
    EXPECT_NE(parameter(), before) << edit.what;
  }
}

// While the snapshot manager or the routing page is open (the user may be typing a name or a
// number there), a touched pedal on another box or input changes nothing and the page stays. The
// latest touch is followed once the page has closed.
TEST_F(ParameterTest, NoFollowWhileTheSnapshotOrRoutingPageIsOpen) {
  struct Page {
    const char* name;
    int page;
  };
  for (const Page& p : {Page{"snapshots", kSnapshotPage}, Page{"routing", kRoutingPage}}) {
    pageRequest = p.page;
    ASSERT_TRUE(h.idleUntil([&] { return h.editor().pageView(p.page) != nullptr; })) << p.name;
    ASSERT_TRUE(h.settle());
    const int device = highlightedBoxIcon(), input = currentInput.load();
    // Both touches are on an input not shown: the round before may have left either box shown.
    const int otherInput = (input + 1) % 4;
    const int secondInput = device == EditorHarness::deviceOf(*second) ? otherInput : 2;
    const int firstInput = device == EditorHarness::deviceOf(*first) ? otherInput : 2;
    for (int press = 0; press < 5; ++press) {
      holdOffTimer().start(0);
      second->sendLiveEvents({{secondInput, 0, 127, 0x01 | 0x08}});
      first->sendLiveEvents({{firstInput, 0, 127, 0x01 | 0x08}});
      ASSERT_TRUE(h.settle());
    }
    EXPECT_EQ(highlightedBoxIcon(), device) << p.name;
    EXPECT_EQ(currentInput.load(), input) << p.name;
    EXPECT_NE(h.editor().pageView(p.page), nullptr) << p.name;
    pageRequest = kInputEditorPage;
    ASSERT_TRUE(h.idleUntil([&] { return h.editor().pageView(p.page) == nullptr; })) << p.name;
    // The two boxes' presses come in either order: one of them is the latest.
    ASSERT_TRUE(h.idleUntil([&] {
      return highlightedBoxIcon() != device || currentInput.load() != input;
    })) << p.name
        << ": the latest touch was not followed once the page closed";
    ASSERT_TRUE(h.settle());
  }
}

}  // namespace
}  // namespace zd::test
