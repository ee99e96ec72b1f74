// The routing page of every family, at zoom 2, with a routing as a box reports it (some rows to
// USB, some to DIN, some to the Transformer), the lamps flashing, and for the three-input box
// also with the port filter panel open. Written into PNG files beside the test binary
// (routing_model_<m>.png, routing_filter_2.png) for people to look at, and probed.
#include <gtest/gtest.h>

#include <string>

#include "device/selection.h"
#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/model_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/resolution_selector.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/vl_routing_filter.h"
#include "ui/midi/zdk_routing.h"

namespace zd::test {
namespace {

using VSTGUI::CColor;
using VSTGUI::CRect;

constexpr double kWidth = 465, kHeight = 251, kZoom = 2;

struct RoutingGallery {
  explicit RoutingGallery(int model) : f(kWidth, kHeight) {
    resetDeviceSelection();
    // A blue box (unit 1) of the model: the pictures take its enclosure colour.
    setDevicePort(&port);
    port.addBox(model, 1);
    deviceCount = 1;
    chooseCurrentDevice(0);
    uint8_t words[8] = {12, 0, uint8_t(model | (1 << 4)), 0, 0, 0, 0, 0};
    setCurrentStatusWords(words);
    setCurrentFirmware({2, 9, 4, 0});
    art.buildAll();
    f.frame->setBackgroundColor(CColor(24, 26, 30, 255));
    page = new ZDK_Routing(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr);
    page->setArtwork(&art);
    f.add(page);
    f.drawAll();
    f.resize(kWidth * kZoom, kHeight * kZoom);
    f.drawAll();
    panel = page->routingPanel();
    // The box's routing: row r to USB when r is even, to DIN when r is 1 or 2 (drawn only
    // where the box has DIN ports), every other row to the Transformer.
    for (int r = 0; r < RoutingPanel::kRows; ++r) {
      const bool usb = r % 2 == 0, din = r == 1 || r == 2;
      if (auto* t = panel->usbToggle(r)) t->setValue(usb ? 1.f : 0.f);
      if (auto* t = panel->dinToggle(r)) t->setValue(din ? 1.f : 0.f);
      panel->setUsbLineShown(r, usb);
      panel->setDinLineShown(r, din);
      if (auto* t = panel->transformerToggle(r)) t->setValue(r % 2 ? 1.f : 0.f);
    }
    for (int j = 0; j < 4; ++j) panel->setResolution(j, j);
    panel->flashLamp(0, VSTGUI::kGreenCColor);
    panel->flashLamp(3, VSTGUI::kGreenCColor);
    for (int t = 0; t < 5; ++t) {
      f.idle();
      f.tick(10);
    }
    f.drawAll();
  }
  ~RoutingGallery() {
    setDevicePort(nullptr);
    resetDeviceSelection();
  }
  CColor at(double fx, double fy) {
    return f.pixel(int(fx * kWidth * kZoom), int(fy * kHeight * kZoom));
  }
  void write(const std::string& name) {
    ASSERT_TRUE(f.frame->renderToPNG(std::string(ZD_MIDI_GALLERY_DIR) + "/" + name));
  }

  FakeDevicePort port;
  ToolkitFrame f;
  SVGPathView art{CRect(0, 0, 1, 1)};
  ControlRecorder editor;
  ZDK_Routing* page;
  RoutingPanel* panel;
};

bool reddish(const CColor& c) { return c.red > 150 && c.green < 90 && c.blue < 90; }

TEST(RoutingGallery, EveryFamilyWithItsRouting) {
  for (int model : {0, 1, 2, 8, 10}) {
    SCOPED_TRACE(model);
    RoutingGallery g(model);
    g.write("routing_model_" + std::to_string(model) + ".png");
    ZD_Device_Measurements m;
    m.setModel(model);
    // Input 0's wire above its Transformer toggle, and the USB output bus below the filters.
    EXPECT_TRUE(reddish(g.at(m.inputX(0), 0.52))) << "input wire";
    EXPECT_TRUE(reddish(g.at(m.usbOutBusX(), 0.6))) << "USB output bus";
    // Row 0 goes to USB: its line runs across at the bus's height.
    const double across = (m.inputX(0) + m.usbOutBusX()) / 2;
    EXPECT_TRUE(reddish(g.at(across, 0.775))) << "row 0's USB line";
  }
}

TEST(RoutingGallery, ThreeInputBoxWithTheFilterPanelOpen) {
  RoutingGallery g(2);
  g.panel->setFilterMask(2, 0x4403);
  clickCentre(g.f.frame, g.panel->filterButton(2));
  ASSERT_NE(g.panel->filterPanel(), nullptr);
  g.f.drawAll();
  g.f.drawAll();
  g.write("routing_filter_2.png");
  // The panel's dark background over the lower part, left of its check boxes' icons.
  const CColor back = g.at(0.5, 0.985);
  EXPECT_TRUE(near(back, CColor(38, 38, 38, 255), 8));
  // The DIN output bus still shows above the panel.
  EXPECT_TRUE(reddish(g.at(0.765, 0.45)));
}

}  // namespace
}  // namespace zd::test
