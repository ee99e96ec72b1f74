// End to end with a simulated four-input box on the simulated bus and the HID I/O thread running:
// every code the curve editor reports sends its commands, drags on the curve, the switch-type
// buttons and the gesture switches reach the box's configuration through a stand-in for the
// editor's dispatcher, a switched-off input is covered by the overlay exactly while the box and
// the model say so, and the box's self-test answer fills the result view through the device pump
// and the report decoder, as do its live levels the waveform.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "tests/inputs/curves_fixture.h"
#include "tests/inputs/pumped_views_fixture.h"
#include "ui/inputs/cubic_curve_with_waveform.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/inputs/input_activator.h"
#include "ui/inputs/input_commands.h"
#include "ui/inputs/input_type.h"
#include "ui/inputs/test_result_view.h"

using namespace VSTGUI;
using zd::inputs::CommandTarget;

namespace zd::test {
namespace {

// One command report as the box received it.
struct Sent {
  int code, input, extra;
  float value;
  bool operator==(const Sent& o) const {
    return code == o.code && input == o.input && extra == o.extra && value == o.value;
  }
};
std::ostream& operator<<(std::ostream& os, const Sent& s) {
  return os << "{" << s.code << " in " << s.input << " x " << s.extra << " = " << s.value << "}";
}

// What the editor's dispatcher does with these views' tags, on the current box and input.
class DispatcherStandIn : public IControlListener {
 public:
  void valueChanged(CControl* control) override {
    const CommandTarget target{chosenBox(), currentInput.load()};
    if (control->getTag() == CubicCurve::kTag)
      zd::inputs::sendCurveChange(*static_cast<CubicCurve*>(control), target);
    else if (control->getTag() == GestureSwitches::kTag)
      zd::inputs::sendGestureChange(*static_cast<GestureSwitches*>(control), target);
    else
      zd::inputs::sendSwitchType(*control, target);
  }
};

// The decoder's window with the real curve and result view in place of the fakes.
class CurveWindow : public FakeEditorWindow {
 public:
  class Curve : public CurveEditorView {
   public:
    void setLiveValue(float v) override { view->setLiveValue(v); }
    CubicCurveWithWaveform* view = nullptr;
  };
  class Results : public TestResultTableView {
   public:
    int rowCount() const override { return view->rowCount(); }
    void addRow(const uint8_t row[kRowBytes]) override { view->addRow(row); }
    void redraw() override {
      ++redraws;
      view->redraw();
    }
    TestResultView* view = nullptr;
    int redraws = 0;
  };
  CurveEditorView* curveEditor() override { return realCurve.view ? &realCurve : nullptr; }
  TestResultTableView* testResults() override { return realResults.view ? &realResults : nullptr; }

  Curve realCurve;
  Results realResults;
};

class CloseRecorder : public TestResultsHost {
 public:
  void closeTestResults() override { ++closes; }
  int closes = 0;
};

class InputCommandsEndToEnd : public PumpedViewsTest {
 protected:
  void SetUp() override {
    PumpedViewsTest::SetUp();
    box = plug(1, 0);  // a red four-input box
    startIo();
    ASSERT_TRUE(waitFor([] { return deviceCount.load() == 1; }));
    connect(window);
    // The opening's refresh, pushes and answers are over once the window takes nothing and the
    // box's writes stay as they are over two passes of the I/O loop (each ends in a wait), the
    // loop waiting, and a tenth of a second.
    HID_Platform& hid = hidManager();
    size_t seen = 0;
    uint64_t passes = hid.ioLoopWaits();
    auto since = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor([&] {
      const int taken = pump->deviceIdlePump();
      const size_t now = box->written().size();
      if (now != seen || taken > 0) {
        seen = now;
        passes = hid.ioLoopWaits();
        since = std::chrono::steady_clock::now();
        return false;
      }
      return now > 0 && hid.ioLoopWaits() >= passes + 2 && hid.ioLoopWaiting() &&
             std::chrono::steady_clock::now() - since >= std::chrono::milliseconds(100);
    }));
    box->clearWritten();
    chooseCurrentDevice(0);
    currentInput = 2;
  }
  // The command reports the box received since the last look.
  std::vector<Sent> sent() {
    std::vector<Sent> out;
    for (const auto& w : box->written())
      if (w.size() >= 8 && w[3] == 1)
        out.push_back({w[0], w[1], w[2], le::bitsFloat(le::get32(w.data() + 4))});
    box->clearWritten();
    return out;
  }
  // The 16-bit field of the box's current part of an input.
  int boxField(int input, size_t field) {
    const DeviceModelRecord c = box->configuration();
    const uint8_t* jack = c.jack(size_t(input));
    const uint8_t* part = jack + layout::jack::partOffset(
                                     size_t(partIndexOfInputType(jack[layout::jack::kInputType])));
    return le::get16(part + field);
  }
  std::shared_ptr<sim::SimBox> box;
  CurveWindow window;
};

TEST_F(InputCommandsEndToEnd, EveryCurveCodeSendsItsCommandsAndNoOtherCodeSendsAny) {
  auto curve = owned(new CubicCurve(CRect(0, 0, 100, 100), nullptr));
  curve->setMinimumLevel(0.25f);
  curve->setMaximumLevel(0.75f);
  curve->setHandle1(0.125f, 0.375f);
  curve->setHandle2(0.625f, 0.875f);
  const CommandTarget target{devicePort().addressOfDevice(0), 2};
  struct Case {
    int code;
    bool curveOn;
    std::vector<Sent> expected;
  } cases[] = {
      {1, false, {{24, 2, 0, 0.25f}}},
      {2, false, {{25, 2, 0, 0.75f}}},
      {4, false, {{30, 2, 0, 0.625f}, {31, 2, 0, 0.875f}}},
      {8, false, {{28, 2, 0, 0.125f}, {29, 2, 0, 0.375f}}},
      {16, true, {{6, 2, 0, 1.f}}},
      {16, false, {{6, 2, 0, 0.f}}},
      {6, false, {{6, 2, 0, 1.f}, {6, 2, 0, 0.f}}},
      {0, true, {}},
      {3, true, {}},
      {5, true, {}},
      {7, true, {}},
      {9, true, {}},
      {15, true, {}},
      {17, true, {}},
  };
  for (const Case& c : cases) {
    curve->setAltMode(c.curveOn);
    curve->setValue(float(c.code) / 127.f);
    EXPECT_EQ(zd::inputs::sendCurveChange(*curve, target), !c.expected.empty()) << c.code;
    EXPECT_EQ(sent(), c.expected) << "code " << c.code;
  }
}

TEST_F(InputCommandsEndToEnd, CurveDragsReachTheBox) {
  ToolkitFrame frame(300, 300);
  DispatcherStandIn dispatcher;
  Gestures mouse{frame};
  auto* curve = frame.add(new CubicCurveWithWaveform(CRect(50, 50, 250, 250), &dispatcher));
  frame.idle();
  const CRect plot = curve->plotRect();

  // A click beside the curve switches it on: the box's ONLY-127 flag of input 2 follows.
  mouse.click(CPoint(plot.getCenter().x + 20, plot.getCenter().y));
  EXPECT_EQ(sent(), (std::vector<Sent>{{6, 2, 0, 1.f}}));
  const auto flags = [&] {
    const DeviceModelRecord c = box->configuration();
    const uint8_t* jack = c.jack(2);
    return jack[layout::jack::partOffset(size_t(partIndexOfInputType(jack[2]))) +
                layout::part::kFlags];
  };
  EXPECT_NE(flags() & layout::part::kFlagOnly127, 0);

  // The minimum dragged up into the middle's snap band lands on exactly half.
  const CPoint bottom(plot.getCenter().x, plot.bottom);
  mouse.press(bottom);
  mouse.dragTo(bottom - CPoint(0, plot.getHeight() * 0.495));
  mouse.release(bottom);
  EXPECT_EQ(sent().back(), (Sent{24, 2, 0, 0.5f}));
  EXPECT_NEAR(boxField(2, layout::part::kMinimum), 32767.5, 1.);

  // Handle 2 dragged far to the right and down: x pinned to 1, y to 0.
  frame.idle();
  const CPoint h2 = curve->handlePoint(plot, 2);
  mouse.press(h2);
  mouse.dragTo(h2 + CPoint(500, 500));
  mouse.release(h2);
  const auto last = sent();
  ASSERT_GE(last.size(), 2u);
  EXPECT_EQ(last[last.size() - 2], (Sent{30, 2, 0, 1.f}));
  EXPECT_EQ(last.back(), (Sent{31, 2, 0, 0.f}));
  // The box keeps its curve points a hundredth away from the edges.
  EXPECT_NEAR(boxField(2, layout::part::kCurve2X), 0.99 * 65535, 1.);
  EXPECT_NEAR(boxField(2, layout::part::kCurve2Y), 0.01 * 65535, 1.);

  // A double-click on the maximum sends its default.
  mouse.doubleClick(CPoint(plot.getCenter().x, plot.top));
  EXPECT_EQ(sent().back(), (Sent{25, 2, 0, 1.f}));
  EXPECT_EQ(boxField(2, layout::part::kMaximum), 65535);
}

TEST_F(InputCommandsEndToEnd, SwitchTypesAndGestureSwitchesReachTheBox) {
  ToolkitFrame frame(400, 300);
  DispatcherStandIn dispatcher;
  Gestures mouse{frame};
  const int32_t tags[] = {InputType::kTag1, InputType::kTag2, InputType::kTag3};
  for (int i = 0; i < 3; ++i)
    frame.add(new InputType(CRect(10 + 50 * i, 10, 50 + 50 * i, 40), &dispatcher, tags[i], 12.f,
                            1.f, nullptr));
  for (int i = 0; i < 3; ++i) mouse.click(CPoint(30 + 50 * i, 25));  // each to momentary
  mouse.click(CPoint(30, 25));                                       // the first back to latch
  EXPECT_EQ(sent(), (std::vector<Sent>{
                        {12, 2, 0, 1.f}, {13, 2, 0, 1.f}, {12, 2, 2, 1.f}, {12, 2, 0, 0.f}}));

  auto* gestures = frame.add(new GestureSwitches(CRect(300, 50, 340, 250), &dispatcher));
  gestures->setValue(0.5f);
  frame.idle();
  mouse.press(CPoint(320, 150));
  mouse.dragTo(CPoint(320, 147));
  mouse.release(CPoint(320, 147));
  mouse.click(CPoint(320, 55));   // "Switch 1"
  mouse.click(CPoint(320, 245));  // "Switch 2"
  EXPECT_EQ(sent(), (std::vector<Sent>{
                        {59, 2, 0, 0.505f}, {61, 2, 0, 1.f / 65535.f}, {61, 2, 0, 2.f / 65535.f}}));
}

TEST_F(InputCommandsEndToEnd, TheOverlayCoversAnInputExactlyWhileItIsSwitchedOff) {
  ToolkitFrame frame(400, 300);
  auto* page = frame.add(new CViewContainer(CRect(0, 0, 400, 300)));
  const InputActivator::Placement where{page, CRect(0, 0, 400, 300), 1.f, nullptr, nullptr};
  InputActivator* overlay = nullptr;
  const int record = int(settingsIndexOfDevice(0));
  auto mask = [&] {
    auto guard = model->lock();
    return model->table().records[size_t(record)].bytes[layout::record::kActiveMask];
  };
  ASSERT_EQ(mask(), 0);  // a box's inputs start switched off in the model
  for (int round = 0; round < 2; ++round) {
    model->toggleInputActive(devicePort().addressOfDevice(0),
                             2);  // what 'AIN' asks of the model: on, then off again
    ASSERT_TRUE(
        waitFor([&] { return box->configuration().bytes[layout::record::kActiveMask] == mask(); }));
    for (int input = 0; input < 4; ++input) {
      currentInput = input;
      overlay = InputActivator::cover(overlay, InputActivator::coversInput(mask(), input), where);
      EXPECT_EQ(overlay != nullptr, input != 2 || round == 1) << input;
    }
  }
}

TEST_F(InputCommandsEndToEnd, TheSelfTestAnswerFillsTheResultView) {
  ToolkitFrame frame(600, 600);
  CloseRecorder host;
  auto* view = frame.add(new TestResultView(CRect(0, 0, 600, 600), nullptr, &host));
  window.realResults.view = view;

  zd::inputs::sendStartSelfTest();
  EXPECT_EQ(sent(), (std::vector<Sent>{{119, 0, 0, 0.f}}));

  // The box answers with 41 rows: the first has a label of 32 letters and no terminator.
  for (int i = 0; i < 41; ++i) {
    RowBytes row;
    if (i == 0)
      std::memset(row.b.data(), 'L', 32);
    else
      row.label(("row " + std::to_string(i)).c_str());
    row.value(i).kind(1).flags(TestResultRow::kHasResult | TestResultRow::kVerdictKnown);
    sim::Report r(64, 0);
    r[0] = uint8_t(ReportId::TestResult);
    std::copy(row.b.begin(), row.b.end(), r.begin() + 4);
    box->queueReport(r);
  }
  ASSERT_TRUE(idleUntil([&] { return window.realResults.redraws == 41; }));
  EXPECT_EQ(view->rowCount(), 40);
  EXPECT_EQ(std::string(view->row(0)->label), std::string(31, 'L'));
  EXPECT_EQ(view->row(1)->value, 1);
  EXPECT_STREQ(view->row(39)->label, "row 39");

  Gestures mouse{frame};
  mouse.click(CPoint(300, 300));
  EXPECT_EQ(host.closes, 1);
}

TEST_F(InputCommandsEndToEnd, LiveLevelsFromTheBoxScrollTheWaveform) {
  ToolkitFrame frame(300, 300);
  auto* curve = frame.add(new CubicCurveWithWaveform(CRect(50, 50, 250, 250), nullptr));
  window.realCurve.view = curve;
  const float levels[] = {0.25f, 0.5f, 0.75f};
  for (float level : levels) {
    sim::Report r(64, 0);
    r[0] = uint8_t(ReportId::InputState);
    r[1] = 2;  // the current input
    r[2] = 7;  // three float levels; the second is the waveform's
    le::put32(r.data() + 8, le::floatBits(level));
    box->queueReport(r);
    ASSERT_TRUE(idleUntil([&] { return curve->liveValue() == level; }));
    curve->addSample(curve->liveValue());  // the editor's idle
  }
  ASSERT_EQ(curve->sampleCount(), 3);
  EXPECT_EQ(curve->sample(0), 0.75f);
  EXPECT_EQ(curve->sample(2), 0.25f);
}

}  // namespace
}  // namespace zd::test
