// End to end: a simulated three-input box on the simulated bus, the HID I/O thread running, the
// device pump run by hand with the report decoder on a window whose routing page is the real
// page behind its decoder link. The page asks the box for its routing and shows it; the toggles,
// filter panel and editor controls reach the box; the box's routing state, resolution and filter
// masks and its MIDI activity come back into the page.
#include <gtest/gtest.h>

#include <cstring>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/model_sim_fixture.h"
#include "tests/support/pump_fakes.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/report_decoder.h"
#include "ui/editor/routing_page_link.h"
#include "ui/midi/bent_line.h"
#include "ui/midi/resolution_selector.h"
#include "ui/midi/routing_commands.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/vl_routing_filter.h"
#include "ui/midi/zdk_routing.h"
#include "ui/toolkit/vl_ledview.h"

namespace zd::test {
namespace {

using VSTGUI::CRect;

class RoutingWindow : public FakeEditorWindow {
 public:
  RoutingPageView* routingPage() override { return link.page() ? &link : nullptr; }
  RoutingPageLink link;
};

constexpr int kZdx = 2;  // three inputs and DIN ports: rows 0..2 inputs, 3 DIN in, 4 USB in
constexpr int kUnit = 1;

class RoutingEndToEndTest : public SimModelFixture {
 protected:
  void SetUp() override {
    SimModelFixture::SetUp();
    resetEditorState();
    editorOpened = true;
    pumpEnabled = true;
    windowOpen = true;
    art.buildAll();
    links.views = &window;
    links.model = model.get();
    links.host = &host;
    decoder = std::make_unique<ReportDecoder>(links);
    pump = std::make_unique<DevicePump>(hidManager().packetRing, links, decoder.get());
  }
  void TearDown() override {
    SimModelFixture::TearDown();
    resetEditorState();
  }

  bool pumpUntil(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs) {
    return runPumpUntil(*pump, condition, timeoutMs);
  }
  // Plugs the box, runs the I/O thread and pumps until the box is current and its status shown.
  bool plugTheBox() {
    box = plug(kZdx, kUnit, {2, 9, 4, 0});
    startIo();
    return waitFor([] { return deviceCount.load() == 1; }) && pumpUntil([&] {
             return highlightedBoxIcon() == 0 && statusCountdown.load() == -1 &&
                    !window.journal.starting("chooser.status 0").empty();
           });
  }
  // What the editor does to show the routing page. The box's firmware is what the editor's
  // firmware check (not part of this window) stores from the box's status.
  void openRouting() {
    setCurrentFirmware({2, 9, 4, 0});
    page = new ZDK_Routing(CRect(0, 0, 465, 251), 1.f, &editor, nullptr);
    page->setArtwork(&art);
    frame->addView(page);
    window.link.setPage(page);
    panel = page->routingPanel();
  }
  // The reports the box received from index from on, as "code in input extra value".
  std::vector<std::string> receivedSince(size_t from) {
    std::vector<std::string> out;
    const auto w = box->written();
    for (size_t i = from; i < w.size(); ++i) {
      float v;
      std::memcpy(&v, w[i].data() + 4, 4);
      char text[64];
      std::snprintf(text, sizeof text, "%d in %d x %d v %g", w[i][0], w[i][1], w[i][2], double(v));
      out.push_back(text);
    }
    return out;
  }
  std::string cmd(int code, int input, int extra, double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%d in %d x %d v %g", code, input, extra, value);
    return text;
  }
  uint8_t boxMask(int which) { return box->configuration().header()[which] & 0x1F; }
  void click(VSTGUI::CView* v) { clickCentre(frame.get(), v); }

  OffscreenFrame frame{500, 300};
  SVGPathView art{CRect(0, 0, 1, 1)};
  RoutingWindow window;
  ControlRecorder editor;
  DecoderLinks links;
  std::unique_ptr<ReportDecoder> decoder;
  std::unique_ptr<DevicePump> pump;
  std::shared_ptr<sim::SimBox> box;
  ZDK_Routing* page = nullptr;
  RoutingPanel* panel = nullptr;
};

TEST_F(RoutingEndToEndTest, TheBoxsRoutingIsShownAndChangedOnTheBox) {
  ASSERT_TRUE(plugTheBox());
  // The box routes row 0 to both outputs, row 1 to DIN, row 3 (DIN MIDI in) to USB.
  const int bits[5] = {3, 2, 0, 1, 0};
  for (int row = 0; row < 5; ++row)
    sendDeviceCommand(CommandCode::SetRouting, bits[row] / 127.f, 0, uint8_t(row), true, 0);
  ASSERT_TRUE(waitFor([&] { return boxMask(0) == 0x09 && boxMask(1) == 0x03; }));

  size_t from = box->written().size();
  openRouting();
  ASSERT_TRUE(waitFor([&] { return box->written().size() >= from + 2; }));
  EXPECT_EQ(receivedSince(from), (std::vector<std::string>{cmd(86, 0, 0, 0), cmd(97, 0, 0, 0)}));

  // Before the box's answer is shown every toggle is off: the USB In filter button and its
  // check boxes send no routing command, which would clear row 0 on the box.
  from = box->written().size();
  click(panel->filterButton(0));
  ASSERT_NE(panel->filterPanel(), nullptr);
  click(panel->filterPanel()->checkBox(1));  // MIDI Clock
  ASSERT_TRUE(waitFor([&] { return box->written().size() >= from + 1; }));
  EXPECT_EQ(receivedSince(from), (std::vector<std::string>{cmd(122, 0, 1, 1)}));
  EXPECT_EQ(boxMask(0), 0x09);
  EXPECT_EQ(boxMask(1), 0x03);

  // The box's model header arrives: toggles and lines as the box routes.
  ASSERT_TRUE(pumpUntil([&] { return panel->usbToggle(0)->getValue() == 1.f; }));
  for (int row = 0; row < 5; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(panel->usbToggle(row)->getValue(), (bits[row] & 1) ? 1.f : 0.f);
    EXPECT_EQ(panel->dinToggle(row)->getValue(), (bits[row] & 2) ? 1.f : 0.f);
    EXPECT_EQ(panel->usbLine(row)->isShown(), (bits[row] & 1) != 0);
    EXPECT_EQ(panel->dinLine(row)->isShown(), (bits[row] & 2) != 0);
  }
  // Now a check box restates row 0 as the box has it.
  from = box->written().size();
  click(panel->filterPanel()->checkBox(10));  // Control Change
  ASSERT_TRUE(waitFor([&] { return box->written().size() >= from + 2; }));
  EXPECT_EQ(receivedSince(from),
            (std::vector<std::string>{cmd(122, 0, 10, 1), cmd(85, 0, 0, 3 / 127.)}));
  EXPECT_EQ(panel->filterMask(0), 0x0402u);
  EXPECT_EQ(boxMask(0), 0x09);
  EXPECT_EQ(boxMask(1), 0x03);

  // Row 2 to USB: the box and the model route it, its line shows.
  click(panel->filterButton(0));  // closes the panel over the toggles
  ASSERT_EQ(panel->filterPanel(), nullptr);
  from = box->written().size();
  click(panel->usbToggle(2));
  ASSERT_TRUE(waitFor([&] { return boxMask(0) == 0x0D; }));
  EXPECT_EQ(receivedSince(from).back(), cmd(85, 2, 0, 1 / 127.));
  EXPECT_TRUE(panel->usbLine(2)->isShown());
  EXPECT_EQ(recordCopy(kZdx, kUnit).header()[0] & 0x04, 0x04) << "mirrored into the model";

  // The editor's controls: Send to Transformer and Max Resolution.
  const float sending = panel->transformerToggle(1)->getValue() > 0.5f ? 0.f : 1.f;
  click(panel->transformerToggle(1));
  const int selection = panel->resolutionSelector(0)->getSelection();  // as the box reported
  click(panel->resolutionSelector(0));
  from = box->written().size();
  for (const ControlRecorder::Report& r : editor.reports) {
    r.control->setValue(r.value);
    sendRoutingControl(r.control);
  }
  ASSERT_TRUE(waitFor([&] { return box->written().size() >= from + 2; }));
  EXPECT_EQ(receivedSince(from),
            (std::vector<std::string>{cmd(83, 1, 0, sending),
                                      cmd(104, 0, 0, ((selection + 1) % 4) / 255.)}));

  // The box's routing state: Transformer sources, resolutions and filter masks.
  sim::Report state(64, 0);
  state[0] = uint8_t(ReportId::RoutingState);
  state[4] = 0x05;
  state[9] = 0;
  state[10] = 3;
  state[11] = 2;
  state[12] = 7;
  state[24] = 0x00;  // slot 2: Note On / Off filtered
  state[25] = 0x40;
  box->queueReport(state);
  ASSERT_TRUE(pumpUntil([&] { return panel->filterMask(2) == 0x4000u; }));
  EXPECT_EQ(panel->transformerToggle(0)->getValue(), 1.f);
  EXPECT_EQ(panel->transformerToggle(1)->getValue(), 0.f);
  EXPECT_EQ(panel->transformerToggle(2)->getValue(), 1.f);
  EXPECT_EQ(panel->resolutionSelector(0)->getSelection(), 0);
  EXPECT_EQ(panel->resolutionSelector(1)->getSelection(), 3);
  EXPECT_EQ(panel->resolutionSelector(2)->getSelection(), 2);
  EXPECT_EQ(panel->filterMask(0), 0u);
  stopIo();
}

TEST_F(RoutingEndToEndTest, ActivityFlashesTheLampAndFilterButtonOfItsPort) {
  ASSERT_TRUE(plugTheBox());
  openRouting();
  ASSERT_NE(panel->filterButton(3), nullptr) << "built for the box's family";
  // Byte 4: the port's activity bit (and its second bit); byte 5: its filter bit. The lamps and
  // filter buttons are numbered 0 USB in, 1 USB out, 2 DIN in, 3 DIN out.
  const struct {
    uint8_t activity, second, filtered;
    int port;
  } cases[] = {
      {0x20, 0x02, 0x01, 0}, {0x40, 0x04, 0x04, 1}, {0x10, 0x01, 0x02, 2}, {0x80, 0x08, 0x08, 3}};
  for (const auto& c : cases) {
    for (uint8_t bit : {c.activity, c.second}) {
      SCOPED_TRACE(testing::Message() << "port " << c.port << " bit " << int(bit));
      for (int p = 0; p < 4; ++p) {
        panel->lamp(p)->triggered = false;
        panel->filterButton(p)->getFlash().triggered = false;
      }
      sim::Report activity(64, 0);
      activity[0] = uint8_t(ReportId::MidiActivity);
      activity[4] = bit;
      activity[5] = c.filtered;
      box->queueReport(activity);
      ASSERT_TRUE(pumpUntil([&] { return panel->lamp(c.port)->triggered; }));
      for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(panel->lamp(p)->triggered, p == c.port) << "lamp " << p;
        EXPECT_EQ(panel->filterButton(p)->getFlash().triggered, p == c.port) << "filter " << p;
      }
      EXPECT_EQ(panel->lamp(c.port)->getColour(), VSTGUI::CColor(0, 255, 0, 255));
    }
  }
  stopIo();
}

}  // namespace
}  // namespace zd::test
