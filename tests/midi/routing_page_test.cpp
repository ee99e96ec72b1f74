// The routing page on an offscreen frame with a recording device port: what it builds for each
// family, model and firmware, the opening commands, the Send-to toggles with their command and
// lines, the resolution selector, the port filter panel opened, switched and closed, the
// controls that report to the editor, and the transpose overlay.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "device/selection.h"
#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/model_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/bent_line.h"
#include "ui/midi/resolution_selector.h"
#include "ui/midi/routing_commands.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/routing_tags.h"
#include "ui/midi/transpose.h"
#include "ui/midi/transpose_overlay.h"
#include "ui/midi/use_loop_back.h"
#include "ui/midi/vl_routing_filter.h"
#include "ui/midi/zd_device_routing_view.h"
#include "ui/midi/zdk_routing.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_ledview.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_text_label.h"

namespace zd::test {
namespace {

using VSTGUI::CPoint;
using VSTGUI::CRect;
using namespace routing_tags;

// The editor's page rect at its design size.
constexpr double kWidth = 465, kHeight = 251;

std::string cmd(int code, int input, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "cmd %d in %d v %g", code, input, value);
  return text;
}

class RoutingPageTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    art.buildAll();
  }

  // Makes a box of the model current with the firmware and builds the page for it.
  void build(int model, FirmwareVersion fw, int configVersion = 12) {
    addCurrentBox(model, 0);
    uint8_t words[8] = {uint8_t(configVersion), 0, uint8_t(model), 0, 0, 0, 0, 0};
    setCurrentStatusWords(words);
    setCurrentFirmware(fw);
    page = new ZDK_Routing(CRect(0, 0, kWidth, kHeight), 1.f, &editor, nullptr);
    page->setArtwork(&art);
    f.add(page);
    f.drawAll();
    panel = page->routingPanel();
    ASSERT_NE(panel, nullptr);
  }
  void click(VSTGUI::CView* v) { clickCentre(f.frame, v); }
  // The centre of a control as a fraction of the page.
  CPoint fractionOf(VSTGUI::CView* v) {
    const CPoint c = v->getViewSize().getCenter();
    return CPoint(c.x / kWidth, c.y / kHeight);
  }

  ToolkitFrame f{kWidth, kHeight};
  SVGPathView art{CRect(0, 0, 1, 1)};
  ControlRecorder editor;
  ZDK_Routing* page = nullptr;
  RoutingPanel* panel = nullptr;
};

TEST_F(RoutingPageTest, OneInputBoxHasTheOlderPageAndTheLoop) {
  build(0, {2, 8, 2, 0});
  EXPECT_EQ(page->titleLabel()->getText(), "MIDI Transformer");
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{cmd(86, 0, 0), cmd(97, 0, 0)}));
  // Rows 0 (the input) and 1 (USB MIDI in): Send-to-Transformer only.
  ASSERT_NE(panel->transformerToggle(0), nullptr);
  EXPECT_EQ(panel->transformerToggle(0)->getTag(), kSendToTransformer);
  EXPECT_NEAR(fractionOf(panel->transformerToggle(0)).x, 0.41, 1e-9);
  ASSERT_NE(panel->transformerToggle(1), nullptr);
  EXPECT_EQ(panel->transformerToggle(1)->getTag(), kSendToTransformer + 1);
  EXPECT_EQ(panel->transformerToggle(2), nullptr);
  for (int r = 0; r < RoutingPanel::kRows; ++r) {
    EXPECT_EQ(panel->usbToggle(r), nullptr);
    EXPECT_EQ(panel->dinToggle(r), nullptr);
  }
  // The input's USB line runs to the USB bus; there is no DIN bus, so no DIN line, and the box's
  // DIN mask (its defaults set bits there) draws nothing.
  ASSERT_NE(panel->usbLine(0), nullptr);
  EXPECT_EQ(panel->dinLine(0), nullptr);
  panel->setDinLineShown(0, true);
  for (int p = 0; p < RoutingPanel::kPorts; ++p) EXPECT_EQ(panel->filterButton(p), nullptr);
  EXPECT_EQ(panel->label(RoutingPanel::kSendToUsbLabel), nullptr);
  EXPECT_NE(panel->label(RoutingPanel::kTransformLabel), nullptr);
  EXPECT_EQ(panel->label(RoutingPanel::kResolutionLabel), nullptr) << "model 0";
  EXPECT_EQ(panel->resolutionSelector(0), nullptr);
  ASSERT_NE(panel->loopButton(), nullptr);
  EXPECT_EQ(panel->loopButton()->getTag(), kLoop);
  EXPECT_NEAR(fractionOf(panel->loopButton()).x, 0.573, 1e-9);
  EXPECT_NEAR(fractionOf(panel->loopButton()).y, 0.72, 1e-9);
  EXPECT_NE(panel->lamp(1), nullptr);
  EXPECT_EQ(panel->lamp(2), nullptr) << "two lamps";
  // The one-channel controls of the older layout, Input Channel disabled until the box says.
  ASSERT_NE(page->oneChannelButton(), nullptr);
  EXPECT_EQ(page->oneChannelButton()->getTag(), kOneChannelOnly);
  ASSERT_NE(page->inputChannelField(), nullptr);
  EXPECT_FALSE(page->inputChannelField()->isEnabled());
  ASSERT_NE(page->outputChannelField(), nullptr);
  ASSERT_NE(page->transposeField(), nullptr);
  EXPECT_FLOAT_EQ(page->transposeField()->getValue(), 0.5f);
}

TEST_F(RoutingPageTest, Model10WithCurrentFirmwareHasEveryRowAndFilter) {
  build(10, {2, 9, 4, 0});
  EXPECT_EQ(page->titleLabel()->getText(), "MIDI ROUTING");
  EXPECT_EQ(page->outputChannelField(), nullptr);
  EXPECT_EQ(page->oneChannelButton(), nullptr);
  for (int r = 0; r < RoutingPanel::kRows; ++r) {
    ASSERT_NE(panel->usbToggle(r), nullptr) << r;
    EXPECT_EQ(panel->usbToggle(r)->getTag(), kSendToUsb + r);
    EXPECT_EQ(panel->dinToggle(r)->getTag(), kSendToDin + r);
    EXPECT_EQ(panel->transformerToggle(r)->getTag(), kSendToTransformer + r);
    EXPECT_FALSE(panel->usbLine(r)->isShown());
  }
  EXPECT_EQ(panel->usbToggle(5)->getTag(), charTag("USG"));
  EXPECT_EQ(panel->dinToggle(5)->getTag(), charTag("DIS"));
  // The DIN MIDI in row at dinInX, the USB MIDI in row at usbInX.
  EXPECT_NEAR(fractionOf(panel->usbToggle(4)).x, 0.5825, 1e-9);
  EXPECT_NEAR(fractionOf(panel->usbToggle(5)).x, 0.692, 1e-9);
  for (int j = 0; j < 4; ++j) {
    ASSERT_NE(panel->resolutionSelector(j), nullptr);
    EXPECT_EQ(panel->resolutionSelector(j)->getTag(), kMaxResolution + j);
    EXPECT_EQ(panel->resolutionSelector(j)->getSelection(), 1);
    EXPECT_NEAR(fractionOf(panel->resolutionSelector(j)).y, 0.17, 1e-9);
    EXPECT_EQ(panel->resolutionSelector(j)->helpPage, 20);
  }
  EXPECT_NE(panel->label(RoutingPanel::kResolutionLabel), nullptr);
  for (int p = 0; p < RoutingPanel::kPorts; ++p) {
    ASSERT_NE(panel->filterButton(p), nullptr);
    EXPECT_EQ(panel->filterButton(p)->getTag(), kFilterButton + p);
    EXPECT_TRUE(panel->filterButton(p)->isEnabled());
    EXPECT_NE(panel->lamp(p), nullptr);
  }
  EXPECT_EQ(panel->loopButton(), nullptr);
}

TEST_F(RoutingPageTest, FirmwareGatesWhatIsOffered) {
  struct {
    int model;
    FirmwareVersion fw;
    int configVersion;
    std::vector<int> opening;
    bool filtersEnabled, resolution, oneChannel, transpose;
  } cases[] = {
      {10, {2, 9, 3, 9}, 12, {86, 97}, false, true, false, false},
      {2, {2, 7, 0, 0}, 12, {86, 88, 89, 91}, false, false, false, false},
      {2, {2, 7, 0, 1}, 12, {86, 97}, false, false, false, false},
      // Configuration version 10: the older page, whatever the model.
      {2, {2, 6, 0, 1}, 10, {86, 88, 89, 91}, false, false, true, true},
      {1, {2, 6, 0, 0}, 12, {86, 88, 89, 91}, false, false, false, true},
      {1, {2, 5, 9, 9}, 12, {86, 88, 89, 91}, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "model " << c.model << " configuration " << c.configVersion
                                    << " firmware " << int(c.fw.major) << "." << int(c.fw.minor)
                                    << "." << int(c.fw.patch) << "." << int(c.fw.build));
    port.clearBoxes();
    port.clearWritten();
    build(c.model, c.fw, c.configVersion);
    std::vector<std::string> opening;
    for (int code : c.opening) opening.push_back(cmd(code, 0, 0));
    EXPECT_EQ(port.describeWritten(), opening);
    if (VLSVG_Button* b = panel->filterButton(2)) {
      EXPECT_EQ(b->isEnabled(), c.filtersEnabled);
      if (!c.filtersEnabled) {
        EXPECT_STREQ(b->unavailableText, "Must update firmware first!");
      }
    }
    EXPECT_EQ(panel->resolutionSelector(0) != nullptr, c.resolution);
    EXPECT_EQ(page->oneChannelButton() != nullptr, c.oneChannel);
    EXPECT_EQ(page->inputChannelField() != nullptr, c.oneChannel);
    EXPECT_EQ(page->transposeField() != nullptr, c.transpose);
    f.frame->removeView(page, true);
  }
}

TEST_F(RoutingPageTest, UnknownModelGetsTheExtrasOnTheLeftEdge) {
  build(13, {2, 9, 4, 0});
  ASSERT_NE(panel->transformerToggle(0), nullptr);
  EXPECT_EQ(panel->transformerToggle(0)->getTag(), kSendToTransformer);
  EXPECT_NEAR(fractionOf(panel->transformerToggle(0)).x, 0, 1e-9);
  ASSERT_NE(panel->loopButton(), nullptr);
  EXPECT_EQ(panel->usbToggle(0), nullptr);
  EXPECT_EQ(panel->label(RoutingPanel::kTransformLabel) != nullptr, true);
  EXPECT_EQ(panel->label(RoutingPanel::kSendToUsbLabel), nullptr);
  for (int k = 0; k < 4; ++k) {
    ASSERT_NE(panel->lamp(k), nullptr);
    EXPECT_EQ(panel->lamp(k)->getViewSize().getWidth(), 0);
  }
}

TEST_F(RoutingPageTest, SendToggleSendsItsRowAndShowsItsLine) {
  build(2, {2, 9, 4, 0});
  port.clearWritten();
  click(panel->dinToggle(2));
  click(panel->usbToggle(2));
  EXPECT_TRUE(panel->usbLine(2)->isShown());
  EXPECT_TRUE(panel->dinLine(2)->isShown());
  EXPECT_FALSE(panel->usbLine(1)->isShown());
  click(panel->usbToggle(2));
  EXPECT_FALSE(panel->usbLine(2)->isShown());
  EXPECT_EQ(
      port.describeWritten(),
      (std::vector<std::string>{cmd(85, 2, 2 / 127.), cmd(85, 2, 3 / 127.), cmd(85, 2, 2 / 127.)}));
  // Mirrored into the model: bit 2 of the DIN mask set, of the USB mask clear.
  const DeviceModelRecord& record = recordOf(2, 0);
  EXPECT_EQ(record.header()[0] & 0x04, 0);
  EXPECT_EQ(record.header()[1] & 0x04, 0x04);
  EXPECT_TRUE(editor.reports.empty()) << "the toggles report to the panel only";
}

TEST_F(RoutingPageTest, ControlsOfTheEditorSendTheirCommands) {
  build(6, {2, 9, 4, 0});  // four inputs, no DIN ports, resolution selectors
  click(panel->transformerToggle(4));
  click(panel->loopButton());
  click(panel->resolutionSelector(2));
  ASSERT_EQ(editor.reports.size(), 3u);
  port.clearWritten();
  for (const ControlRecorder::Report& r : editor.reports) {
    r.control->setValue(r.value);
    EXPECT_TRUE(sendRoutingControl(r.control));
  }
  EXPECT_EQ(port.describeWritten(),
            (std::vector<std::string>{cmd(83, 4, 1), cmd(82, 0, 1), cmd(104, 2, 2 / 255.)}));
}

TEST_F(RoutingPageTest, ResolutionSelectorStepsAndWraps) {
  build(5, {2, 9, 4, 0});
  ResolutionSelector* s = panel->resolutionSelector(0);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->onText, "125 values / second");
  click(s);
  EXPECT_EQ(s->getSelection(), 2);
  EXPECT_FLOAT_EQ(s->getValue(), 2 / 255.f);
  EXPECT_STREQ(s->onText, "250 values / second");
  ASSERT_EQ(editor.reports.size(), 1u) << "one report per press";
  click(s);
  click(s);
  EXPECT_EQ(s->getSelection(), 0) << "3 wraps to 0";
  EXPECT_FLOAT_EQ(editor.reports.back().value, 0.f);
  // The box reports a selection outside the rates: kept, the tip text stays, a press wraps.
  s->setSelection(5);
  EXPECT_EQ(s->getSelection(), 5);
  EXPECT_STREQ(s->onText, "50 values / second");
  click(s);
  EXPECT_EQ(s->getSelection(), 0);
}

TEST_F(RoutingPageTest, FilterPanelOpensSwitchesAndCloses) {
  build(10, {2, 9, 4, 0});
  for (int r = 0; r < RoutingPanel::kRows; ++r) panel->noteRowReported(r);
  panel->setFilterMask(1, 0x0401);  // Active Sensing and Control Change
  panel->setFilterMask(2, 0xFFFF);
  port.clearWritten();

  click(panel->filterButton(1));  // "USB out Filter"
  VL_Routing_Filter* filter = panel->filterPanel();
  ASSERT_NE(filter, nullptr);
  f.drawAll();
  EXPECT_EQ(filter->port, 1);
  EXPECT_EQ(filter->titleLabel()->getText(), "USB MIDI out - Messages to filter");
  EXPECT_FLOAT_EQ(filter->checkBox(0)->getValue(), 1.f);
  EXPECT_FLOAT_EQ(filter->checkBox(10)->getValue(), 1.f);
  EXPECT_FLOAT_EQ(filter->checkBox(14)->getValue(), 0.f);
  EXPECT_FLOAT_EQ(panel->filterButton(1)->getValue(), 1.f);
  // The panel covers the lower 44 % of the routing panel, slightly inset.
  const CRect r = filter->getViewSize();
  EXPECT_NEAR(r.getHeight(), kHeight * 0.44 * 0.94, 1e-9);
  EXPECT_NEAR(r.bottom, kHeight - kHeight * 0.44 * 0.03, 1e-9);
  EXPECT_NEAR(r.left, kWidth * 0.005, 1e-9);
  // The filter button restates row 0 as it stands.
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{cmd(85, 0, 0)}));

  port.clearWritten();
  click(panel->filterButton(2));  // "DIN In Filter": the same panel, port 2
  EXPECT_EQ(panel->filterPanel(), filter);
  f.drawAll();
  EXPECT_EQ(filter->port, 2);
  EXPECT_FLOAT_EQ(panel->filterButton(1)->getValue(), 0.f);
  EXPECT_FLOAT_EQ(panel->filterButton(2)->getValue(), 1.f);
  EXPECT_EQ(filter->titleLabel()->getText(), "DIN MIDI in - Messages to filter");
  for (const VL_Routing_Filter::Kind& k : VL_Routing_Filter::kKindTable)
    EXPECT_FLOAT_EQ(filter->checkBox(k.bit)->getValue(), 1.f) << k.caption;
  EXPECT_EQ(std::string(filter->checkBox(11)->getText()), "After Touch");
  EXPECT_STREQ(filter->checkBox(11)->elementId, filter->checkBox(12)->elementId);

  // Switching "Note On / Off" off: 122 for port 2, bit 14, then the row of port 2 restated.
  port.clearWritten();
  click(filter->checkBox(14));
  EXPECT_EQ(filter->mask, 0xBFFFu) << "only its bit cleared";
  EXPECT_EQ(panel->filterMask(2), 0xBFFFu);
  const auto written = port.written();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].code(), 122);
  EXPECT_EQ(written[0].bytes[1], 2);
  EXPECT_EQ(written[0].bytes[2], 14);
  EXPECT_EQ(written[0].value(), 0.f);
  EXPECT_EQ(written[1].describe(), cmd(85, 2, 0));
  click(filter->checkBox(14));
  EXPECT_EQ(panel->filterMask(2), 0xFFFFu);
  EXPECT_EQ(port.written()[2].value(), 1.f);

  // The open port's button again: closed, its button off.
  click(panel->filterButton(2));
  EXPECT_EQ(panel->filterPanel(), nullptr);
  for (int p = 0; p < RoutingPanel::kPorts; ++p)
    EXPECT_FLOAT_EQ(panel->filterButton(p)->getValue(), 0.f) << p;
  // Reopened, it shows the port's last state.
  click(panel->filterButton(2));
  ASSERT_NE(panel->filterPanel(), nullptr);
  EXPECT_EQ(panel->filterPanel()->mask, 0xFFFFu);
}

TEST_F(RoutingPageTest, RestatingAnUnreportedRowSendsNothing) {
  build(2, {2, 9, 4, 0});
  port.clearWritten();
  click(panel->filterButton(2));  // would restate row 0
  ASSERT_NE(panel->filterPanel(), nullptr);
  click(panel->filterPanel()->checkBox(14));  // would restate row 2
  EXPECT_EQ(port.describeWritten().size(), 1u);
  EXPECT_EQ(port.written()[0].code(), 122) << "the filter change itself goes out";
  // Once the user set row 2's toggle its state is known, and a check box restates it.
  click(panel->filterButton(2));  // closes the panel, which covers the toggles
  ASSERT_EQ(panel->filterPanel(), nullptr);
  click(panel->usbToggle(2));
  click(panel->filterButton(2));
  port.clearWritten();
  click(panel->filterPanel()->checkBox(10));
  ASSERT_EQ(port.written().size(), 2u);
  EXPECT_EQ(port.written()[1].describe(), cmd(85, 2, 1 / 127.));
}

TEST_F(RoutingPageTest, AReportedMaskShowsAtTheNextOpening) {
  build(2, {2, 9, 4, 0});
  click(panel->filterButton(3));
  ASSERT_NE(panel->filterPanel(), nullptr);
  // The open panel keeps what it shows (a report may predate the user's last change).
  panel->setFilterMask(3, 1u << 8);
  EXPECT_FLOAT_EQ(panel->filterPanel()->checkBox(8)->getValue(), 0.f);
  click(panel->filterButton(3));
  click(panel->filterButton(3));
  ASSERT_NE(panel->filterPanel(), nullptr);
  EXPECT_FLOAT_EQ(panel->filterPanel()->checkBox(8)->getValue(), 1.f);
  // Numbers outside the slots are ignored.
  panel->setFilterMask(6, 1);
  panel->setFilterMask(-1, 1);
  panel->setResolution(4, 2);
  panel->setUsbLineShown(6, true);
  panel->noteRowReported(-1);
  panel->flashLamp(7, VSTGUI::kGreenCColor);
  EXPECT_EQ(panel->filterMask(3), 1u << 8);
}

TEST_F(RoutingPageTest, ARebuildStartsAfresh) {
  build(2, {2, 9, 4, 0});
  panel->noteRowReported(0);
  click(panel->filterButton(0));
  ASSERT_NE(panel->filterPanel(), nullptr);
  port.clearWritten();
  page->setViewRect(CRect(0, 0, kWidth, kHeight - 20), true, true);
  f.drawAll();
  panel = page->routingPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->filterPanel(), nullptr);
  EXPECT_FALSE(panel->rowReported(0));
  EXPECT_EQ(port.describeWritten(), (std::vector<std::string>{cmd(86, 0, 0), cmd(97, 0, 0)}))
      << "the opening commands again";
}

TEST_F(RoutingPageTest, TransposeOverlayIsShownOnce) {
  ToolkitFrame g(200, 100);
  TransposeOverlay overlay;
  TransposeOverlay::Placement place;
  place.parent = g.frame;
  place.rect = CRect(0, 16, 200, 100);
  place.listener = &editor;
  place.artwork = &art;
  overlay.hide();  // nothing shown: nothing happens
  EXPECT_EQ(overlay.view(), nullptr);
  overlay.apply(1, place);
  Transpose* shown = overlay.view();
  ASSERT_NE(shown, nullptr);
  overlay.apply(5, place);
  EXPECT_EQ(overlay.view(), shown);
  EXPECT_EQ(g.frame->getNbViews(), 1);
  EXPECT_EQ(shown->getTag(), kTransposeOverlay);
  g.drawAll();
  // Darkened over the lower part, the window's top untouched.
  EXPECT_LT(g.pixel(5, 95).red, 60);
  // A click is reported and leaves it in place; it sends nothing.
  clickCentre(g.frame, shown);
  ASSERT_EQ(editor.reports.size(), 1u);
  EXPECT_EQ(editor.reports[0].tag, kTransposeOverlay);
  port.clearWritten();
  EXPECT_TRUE(sendRoutingControl(shown));
  EXPECT_TRUE(port.written().empty());
  EXPECT_EQ(overlay.view(), shown);
  overlay.apply(0, place);
  EXPECT_EQ(overlay.view(), nullptr);
  EXPECT_EQ(g.frame->getNbViews(), 0);
}

}  // namespace
}  // namespace zd::test
