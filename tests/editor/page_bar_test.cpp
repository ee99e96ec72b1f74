// The page bar and the settings panel, offscreen: what they build with and without the artwork
// catalogue, where their buttons go, what is lit and what a rebuild after a resize keeps.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/settings.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/settings_panel.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_bug_report_button.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_led_button.h"
#include "ui/toolkit/vl_manual_button.h"
#include "ui/toolkit/vl_panel.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;

namespace {

class PageBarTest : public ::testing::Test {
 protected:
  void SetUp() override { appSettings().autoFollow = true; }
  // The bar at the window's left 7 % below the header, at base unit u.
  PageBar* makeBar(float u, SVGPathView* catalogue) {
    auto* bar = new PageBar(CRect(0, 48.864 * u, 35 * u, 300 * u), u, nullptr);
    bar->artwork = catalogue;
    bar->tipManager = tips;
    frame.add(bar);
    return bar;
  }
  zd::test::ToolkitFrame frame{500, 300};
  SVGPathView* catalogue = frame.add(new SVGPathView(CRect(0, 0, 1, 1)));
  VLTipMan* tips = frame.add(new VLTipMan(CRect(0, 0, 1, 1), 1.f));
};

TEST_F(PageBarTest, WithoutCatalogueOnlyTheBackground) {
  PageBar* bar = makeBar(1.f, nullptr);
  ASSERT_EQ(bar->getNbViews(), 1);
  EXPECT_EQ(bar->getView(0), bar->background);
  EXPECT_EQ(bar->inputEditorTab, nullptr);
  EXPECT_EQ(bar->autoSelectButton, nullptr);
}

TEST_F(PageBarTest, TabsFromTheTopWithTheInputEditorLit) {
  appSettings().autoFollow = false;
  PageBar* bar = makeBar(1.f, catalogue);
  ASSERT_EQ(bar->getNbViews(), 8);
  // Cells of ratio 1.15 at the bar's width, h = 35 / 1.15; a tab takes 90 % of its cell.
  const double h = 35 / 1.15;
  struct Tab {
    CView* view;
    int32_t tag;
    double cellTop;  // in cells
  };
  const Tab tabs[] = {
      {bar->inputEditorTab, zd::tags::kInputEditorTab, 0},
      {bar->routingTab, zd::tags::kRoutingTab, 1},
      {bar->transformerTab, zd::tags::kTransformerTab, 2},
      {bar->snapshotsTab, zd::tags::kSnapshotsTab, 3},
      // The auto-select button lies 1.1 cells below the Snapshot Manager.
      {bar->autoSelectButton, zd::tags::kAutoSelect, 4.1},
      {bar->appSettingsTab, zd::tags::kAppSettingsTab, 5.1},
      {bar->manualButton, zd::tags::kManual, 6.1},
  };
  for (const Tab& t : tabs) {
    ASSERT_TRUE(t.view);
    auto* control = dynamic_cast<CControl*>(t.view);
    EXPECT_EQ(control->getTag(), t.tag);
    const CRect r = t.view->getViewSize();
    EXPECT_NEAR(r.top, t.cellTop * h + 0.05 * h, 1e-6) << t.tag;
    EXPECT_NEAR(r.getHeight(), 0.9 * h, 1e-6) << t.tag;
    EXPECT_NEAR(r.getWidth(), 0.9 * 35, 1e-6) << t.tag;
    // Only the Input Editor tab is lit; the auto-select button shows the follow flag (off).
    EXPECT_EQ(control->getValue(), t.tag == zd::tags::kInputEditorTab ? 1.f : 0.f) << t.tag;
  }
  EXPECT_TRUE(bar->transformerTab->hasHelp());
  EXPECT_EQ(bar->routingTab->helpPage, 20);
  EXPECT_TRUE(bar->manualButton->momentary);
  EXPECT_FALSE(bar->manualButton->latching);
  EXPECT_TRUE(bar->snapshotsTab->latching);
}

TEST_F(PageBarTest, ARebuildLightsTheInputEditorAgainAndKeepsTheHelp) {
  PageBar* bar = makeBar(1.5f, catalogue);
  // At UI scale 1.5 the tabs take the scale, the manual button only the zoom.
  EXPECT_FLOAT_EQ(bar->routingTab->getBaseUnit(), 1.5f);
  EXPECT_FLOAT_EQ(bar->manualButton->getBaseUnit(), 1.f);
  bar->routingTab->setValue(1.f);
  bar->inputEditorTab->setValue(0.f);
  bar->setViewRect(CRect(0, 80, 60, 500), true, true);
  ASSERT_TRUE(bar->inputEditorTab);
  EXPECT_EQ(bar->inputEditorTab->getValue(), 1.f);
  EXPECT_EQ(bar->routingTab->getValue(), 0.f);
  EXPECT_EQ(bar->appSettingsTab->helpPage, 27);
  EXPECT_EQ(bar->autoSelectButton->getValue(), 1.f);  // the follow flag
}

// The tabs the box's firmware or model leaves without a page stay disabled when the bar is built
// again for another size.
TEST_F(PageBarTest, ARebuildKeepsTheDisabledTabs) {
  PageBar* bar = makeBar(1.f, catalogue);
  bar->setTabsEnabled(false, false);
  bar->setTransformerTabEnabled(false);
  bar->setViewRect(CRect(0, 80, 60, 500), true, true);
  ASSERT_TRUE(bar->routingTab && bar->transformerTab && bar->snapshotsTab);
  EXPECT_FALSE(bar->routingTab->isEnabled());
  EXPECT_FALSE(bar->transformerTab->isEnabled());
  EXPECT_FALSE(bar->snapshotsTab->isEnabled());
  EXPECT_TRUE(bar->inputEditorTab->isEnabled());
}

TEST_F(PageBarTest, SettingsPanelButtonsAndGaps) {
  auto* panel = new SettingsPanel(CRect(0, 18, 30, 300), 1.f, nullptr, tips);
  frame.add(panel);
  ASSERT_TRUE(panel->built);
  const double s = 0.8 * 30;
  struct Button {
    CControl* view;
    int32_t tag;
    double top;  // in sides
  };
  const Button buttons[] = {
      {panel->ledButton, zd::tags::kLed, 0.5},
      {panel->autoSelectButton, zd::tags::kAutoSelect, 2},
      {panel->firmwareButton, zd::tags::kFirmwareButton, 3.5},
      {panel->manualButton, zd::tags::kManual, 4.5},
      {panel->bugReportButton, zd::tags::kBugReport, 5.5},
  };
  for (const Button& b : buttons) {
    ASSERT_TRUE(b.view);
    EXPECT_EQ(b.view->getTag(), b.tag);
    const CRect r = b.view->getViewSize();
    EXPECT_NEAR(r.top, b.top * s, 1e-6) << b.tag;
    EXPECT_NEAR(r.getWidth(), s, 1e-6) << b.tag;
    EXPECT_NEAR(r.getHeight(), s, 1e-6) << b.tag;
  }
  EXPECT_STREQ(panel->bugReportButton->title, "Report a Bug");
  EXPECT_FALSE(panel->bugReportButton->hasTip());
  // Both auto-select buttons show the one follow flag.
  EXPECT_EQ(panel->autoSelectButton->getValue(), 1.f);
  EXPECT_NEAR(panel->background->getViewSize().getWidth(), s, 1e-6);
}

// The settings panel's auto-select button shows as the page bar's does: its glyph in the same
// colours, lit when on and faint when off (a button with no colours of its own draws nothing).
TEST_F(PageBarTest, SettingsPanelAutoSelectIsDrawnAsThePageBars) {
  PageBar* bar = makeBar(1.f, catalogue);
  auto* panel = frame.add(new SettingsPanel(CRect(100, 18, 130, 300), 1.f, nullptr, tips));
  ASSERT_TRUE(bar->autoSelectButton && panel->autoSelectButton);
  // The brightest pixel of the button (its glyph's stroke, as red + green + blue) and how far it
  // stands out of the darkest (the background behind the glyph).
  struct Look {
    int brightest = 0;
    int contrast = 0;
  };
  auto look = [&](CControl* button) {
    CRect r = button->getViewSize();
    CPoint topLeft = r.getTopLeft();
    r.moveTo(button->localToFrame(topLeft));
    frame.drawAll();
    int best = 0, darkest = 3 * 255;
    for (int y = int(r.top); y < int(r.bottom); ++y)
      for (int x = int(r.left); x < int(r.right); ++x) {
        const CColor c = frame.pixel(x, y);
        best = std::max(best, c.red + c.green + c.blue);
        darkest = std::min(darkest, c.red + c.green + c.blue);
      }
    return Look{best, best - darkest};
  };
  bar->autoSelectButton->setValue(1.f);
  panel->autoSelectButton->setValue(1.f);
  const Look barOn = look(bar->autoSelectButton), panelOn = look(panel->autoSelectButton);
  EXPECT_GT(panelOn.contrast, 3 * 120);
  EXPECT_NEAR(panelOn.brightest, barOn.brightest, 3 * 20);
  panel->autoSelectButton->setValue(0.f);
  const Look panelOff = look(panel->autoSelectButton);
  EXPECT_GT(panelOff.contrast, 3 * 20);  // white at a fifth over the black panel
  EXPECT_LT(panelOff.brightest, panelOn.brightest - 3 * 60);
}

}  // namespace
