// The MIDI monitor page as it sits in the editor window, beside the activity lights: a full list
// of every kind of row, the filter pop-up open with two kinds flashing, written at zoom 1 and 2
// into PNG files beside the test binary (monitor_page_1.png, monitor_page_2.png, and the list
// alone, monitor_list_2.png) for people to look at, and probed.
#include <gtest/gtest.h>

#include <string>

#include "tests/midi/monitor_rig.h"
#include "tests/support/control_recorder.h"
#include "tests/support/gui_frame_fixture.h"
#include "tests/support/toolkit_frame.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/midi_activity.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/vl_filter_options.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/vl_midi_monitor_view.h"

namespace zd::test {
namespace {

using VSTGUI::CColor;
using VSTGUI::CRect;

// The editor's design size and its page rect (0.93 x 0.83712 of the window, bottom-right).
constexpr double kWindowWidth = 500, kWindowHeight = 300;
const CRect kPage(kWindowWidth * 0.07, kWindowHeight*(1 - 0.83712), kWindowWidth, kWindowHeight);

struct MonitorGallery {
  explicit MonitorGallery(double zoom) : f(kWindowWidth, kWindowHeight) {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(false);  // every sample row shows
    art.buildAll();
    f.frame->setBackgroundColor(CColor(24, 26, 30, 255));
    lights = f.add(new MIDIActivity(CRect(10, 12, 110, 36), 1.f, &editor, nullptr));
    page = new VL_MIDI_Monitor(kPage, 1.f, &editor, nullptr);
    page->setArtwork(&art);
    f.add(page);
    f.drawAll();  // the design geometry
    if (zoom != 1) {
      f.resize(kWindowWidth * zoom, kWindowHeight * zoom);
      f.drawAll();
      f.drawAll();
    }
    const auto rows = sampleMonitorRows();
    for (int i = 0; i < 2000; ++i) page->addMessage(rows[size_t(i) % rows.size()]);
    clickCentre(f.frame, page->configureButton());
    page->filterOptions()->setArtwork(&art);
    page->filterOptions()->checkBox(kKindControlChange)->triggerFlash();
    page->filterOptions()->checkBox(kKindNoteOn)->triggerFlash();
    lights->lamp(MidiPort::UsbIn)->flash(0x00FF00FFu);
    lights->lamp(MidiPort::DinOut)->flash(0xD9D9D9FFu);
    for (int t = 0; t < 5; ++t) {  // the flashes rise
      f.idle();
      f.tick(10);
    }
    f.drawAll();
  }
  ~MonitorGallery() {
    monitorFilterMask = kDefaultMonitorFilterMask;
    setMonitorFilterOn(true);
  }
  CColor at(double x, double y, double zoom) { return f.pixel(int(x * zoom), int(y * zoom)); }

  ToolkitFrame f;
  SVGPathView art{CRect(0, 0, 1, 1)};
  ControlRecorder editor;
  MIDIActivity* lights;
  VL_MIDI_Monitor* page;
};

void probe(MonitorGallery& g, double zoom) {
  const VL_MIDI_MonitorView& list = *g.page->list();
  EXPECT_EQ(list.getCount(), 1000);
  EXPECT_EQ(list.getFirstVisible(), 985);
  const CRect body(kPage.left, kPage.top + 0.08 * kPage.getHeight(), kPage.right, kPage.bottom);
  // Between the second value and the source columns only the rows' backgrounds show.
  const double gapX = body.left + 0.545 * body.getWidth();
  const double rowH = body.getHeight() / 15;
  const CColor plain = g.at(gapX, body.top + rowH * 0.5, zoom);
  EXPECT_TRUE(near(plain, CColor(80, 80, 80, 255), 12)) << "grey list, faint row";
  const CColor newest = g.at(gapX, body.top + rowH * 14.5, zoom);
  EXPECT_GT(newest.red, plain.red + 10) << "the newest row is highlighted";
  // The scroll knob at the bottom of its strip.
  const CColor knob =
      g.at(body.right - 0.025 * body.getWidth(), body.bottom - 0.025 * body.getWidth(), zoom);
  EXPECT_TRUE(near(knob, CColor(127, 127, 127, 255), 10));
  // The pop-up over the left quarter of the list: darker than the list.
  const CColor popup = g.at(body.left + 0.2 * body.getWidth(), body.bottom - 2, zoom);
  EXPECT_TRUE(near(popup, CColor(38, 38, 38, 255), 6));
  // The first light flashes green.
  const CColor light = g.at(10 + 20, 24, zoom);
  EXPECT_GT(light.green, light.blue + 40);
}

TEST(MonitorGallery, AFullListAndTheFilterPopUpAtZoomOneAndTwo) {
  {
    MonitorGallery g(1);
    ASSERT_TRUE(g.f.frame->renderToPNG(std::string(ZD_MIDI_GALLERY_DIR) + "/monitor_page_1.png"));
    probe(g, 1);
  }
  {
    MonitorGallery g(2);
    ASSERT_TRUE(g.f.frame->renderToPNG(std::string(ZD_MIDI_GALLERY_DIR) + "/monitor_page_2.png"));
    probe(g, 2);
    // The pop-up closed: the type names show.
    clickCentre(g.f.frame, g.page->configureButton());
    EXPECT_EQ(g.page->filterOptions(), nullptr);
    g.f.drawAll();
    ASSERT_TRUE(g.f.frame->renderToPNG(std::string(ZD_MIDI_GALLERY_DIR) + "/monitor_list_2.png"));
  }
}

}  // namespace
}  // namespace zd::test
