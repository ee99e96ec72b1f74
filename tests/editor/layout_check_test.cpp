// The layout check: every page and overlay of the editor window, for one box of each family and
// every pedal kind on the input page, at zoom 1, 1.5 and 2, drawn offscreen with the box on the
// simulated bus, then looked at (LayoutInspector): no text cut by the view that draws it, no
// shown sibling views whose texts or mouse areas lie under one another unless the pair is in the
// table of intended overlaps below, and no view sticking out of its parent or the window.
// Each finding is printed as scene / family / zoom / the two views.
//
// With ZD_LAYOUT_PNGS set, every scene is also written as layout_<family>_<zoom>_<scene>.png
// beside the test binary, for people to look at.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "device/command.h"
#include "device/selection.h"
#include "sim/sim_box.h"
#include "tests/editor/layout_inspector.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/settings_panel.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/vl_midi_monitor.h"
#include "ui/midi/zdk_routing.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/midi/zdk_transformer.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// Overlaps that the window means: pop-ups and notices over the page, and what lies under them.
// A row names the view on top and the one under it (a tag as written in the window, or a
// class); "*" stands for any view. Add a row with its reason when a new overlay is meant.
constexpr IntendedOverlap kIntendedOverlaps[] = {
    // Pop-ups, notices and overlays: they are laid over the window on purpose.
    {"InputActivator", "*",
     "the activation overlay covers an input (or the box's routing) that the plug-in does not "
     "configure; its ACTIVATE button is the way on"},
    {"AboutBox", "*", "the About panel opens over the window and closes with a click"},
    {"CrashNotice", "*", "the notice of an interrupted update covers the window until closed"},
    {"Transpose", "*", "the box asks for its transpose picture over the window"},
    {"MovableTextLabel", "*", "the plug-in mode notice covers the window of a second instance"},
    {"VLTileSelector", "*", "the MORE pop-up grid opens over the input page"},
    {"TestResultView", "*", "the self-test results cover the window until clicked away"},
    {"TrickyMovableTextLabel", "*", "the startup notice covers the window until a box answers"},
    {"man", "TrickyMovableTextLabel", "the startup notice's \"Open Manual\" button is on it"},
    {"ReplugNotice", "*", "the re-plug notice covers the window until the boxes change"},
    {"ConfirmName", "*", "the snapshot name entry opens over the snapshot page"},
    {"KeyboardView", "*", "the key-stroke pop-up opens over the lower input page"},
    {"ZD_SysEx_Editor", "*", "the SysEx pop-up opens over the lower input page"},
    {"VLTipMan", "*", "a tool tip floats over whatever the pointer is on"},
    {"SettingsPanel", "PageBar", "the settings strip slides in over the page bar"},
    {"FirmwareUpdater", "PageBar",
     "the firmware page takes the whole window below the header; its cross closes it"},
    // Pages over the input page, which stays built beneath them, and over the firmware label
    // that sits in the input page's first band.
    {"ZD_Options", "InputPage", "the options page lies over the input page"},
    {"ZD_Options", "vers", "the options page covers the input page's band"},
    {"ZDK_Transformer", "InputPage", "the Transformer page lies over the input page"},
    {"ZDK_Transformer", "vers", "the Transformer page covers the input page's band"},
    {"VL_MIDI_Monitor", "InputPage", "the monitor page lies over the input page"},
    {"VL_MIDI_Monitor", "vers", "the monitor page covers the input page's band"},
    {"ZDK_Routing", "InputPage", "the routing page lies over the input page"},
    {"ZDK_Routing", "vers", "the routing page covers the input page's band"},
    {"PresetManager", "InputPage", "the snapshot page lies over the input page"},
    {"PresetManager", "vers", "the snapshot page covers the input page's band"},
    {"FirmwareUpdater", "InputPage", "the firmware page lies over the input page"},
    // The activation overlay stays under the pages that do not configure the box.
    {"FirmwareUpdater", "InputActivator", "the firmware page lies over the activation overlay"},
    {"PresetManager", "InputActivator", "the snapshot page lies over the activation overlay"},
    {"VL_MIDI_Monitor", "InputActivator", "the monitor page lies over the activation overlay"},
    {"ZD_Options", "InputActivator", "the options page lies over the activation overlay"},
    {"FirmwareUpdater", "vers", "the firmware page covers the input page's band"},
    // The input page's own arrangement.
    {"uid", "xyz", "'+ / -' stands on MODE's right end, which its caption leaves free"},
    {"uie", "xyz", "the sustain pedal's '+ / -' stands on MODE's right end"},
    {"uie", "xyz2", "'+ / -' stands on MODE's right end, which its caption leaves free"},
    {"uif", "xyz3", "'+ / -' stands on MODE's right end, which its caption leaves free"},
    {"tf1", "xyz", "the instance button stands on MODE's right end"},
    {"tf2", "xyz2", "the instance button stands on MODE's right end"},
    {"tf3", "xyz3", "the instance button stands on MODE's right end"},
    {"auto", "sel",
     "SENSE sits at the pedal chooser band's left end, beside the chooser's pictures"},
    {"MORE", "sel",
     "MORE sits at the pedal chooser band's right end, beside the chooser's pictures"},
    {"rst", "sel", "RESET sits at the pedal chooser band's right end, as MORE does"},
    {"vers", "sel",
     "the firmware label sits in the chooser band's top margin, above the chooser's pictures"},
    {"smth", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"SRC", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"dead", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"ssty", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"SCAN", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"SQZ", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"HHT", "curv", "the side fields stand on the curve's right margin, clear of its labels"},
    {"SCAN", "VLTextLabel", "a level field takes the clicks of its whole view, title included"},
    {"SQZ", "VLTextLabel", "a level field takes the clicks of its whole view, title included"},
    {"HHT", "VLTextLabel", "a level field takes the clicks of its whole view, title included"},
    {"smth", "VLTextLabel", "a level field takes the clicks of its whole view, title included"},
    {"SRC", "VLTextLabel", "a level field takes the clicks of its whole view, title included"},
};

// A name matches when the pattern is "*", the whole name, or one of its words (a tag in
// quotes counts as the tag).
bool matches(const char* pattern, const std::string& name) {
  const std::string p = pattern;
  if (p == "*" || name == p) return true;
  std::istringstream words(name);
  for (std::string w; words >> w;) {
    if (w.size() > 2 && w.front() == '\'' && w.back() == '\'') w = w.substr(1, w.size() - 2);
    if (w == p) return true;
  }
  return false;
}

bool intended(const LayoutFinding& f) {
  if (f.kind != LayoutFinding::Kind::Overlap) return false;
  // The innermost views, or the siblings (before " > "): a pop-up covers all that lies under it.
  auto sibling = [](const std::string& s) { return s.substr(0, s.find(" > ")); };
  for (const IntendedOverlap& row : kIntendedOverlaps) {
    const bool upper = matches(row.upper, f.firstLeaf) || matches(row.upper, sibling(f.first));
    const bool lower = matches(row.lower, f.secondLeaf) || matches(row.lower, sibling(f.second));
    if (upper && lower) return true;
  }
  return false;
}

struct Family {
  const char* name;
  int model;
};
constexpr Family kFamilies[] = {{"ZD", 0}, {"ZDT", 1}, {"ZDX", 2}, {"ZDXN4", 8}};
constexpr float kZooms[] = {1.f, 1.5f, 2.f};
constexpr int kPedalKinds = 10;

// One thing to look at: how it is brought up, and how the window goes back to the plain input
// page afterwards.
struct Scene {
  std::string name;
  std::function<void(EditorHarness&)> show;
  std::function<void(EditorHarness&)> hide;
};

void showPage(EditorHarness& h, int page) {
  h.editor().requestPage(page);
  h.idle();
}

void backToInputPage(EditorHarness& h) { showPage(h, kInputEditorPage); }

// A left click at the view's centre, through the frame.
void clickView(EditorHarness& h, CView* view) {
  if (!view) return;
  CPoint p = view->getViewSize().getCenter();
  view->localToFrame(p);
  h.frame()->onMouseDown(p, kLButton);
  h.frame()->onMouseUp(p, kLButton);
}

// Idles long enough for slides, fades and the artwork's lazy build to end.
void settleScene(EditorHarness& h);

// The box of the window under check: the scenes that show what the box's own events draw send
// them from it.
sim::SimBox* sceneBox = nullptr;

// A command to the box's first input, sub-input extra, as the editor sends it.
void sendToBox(CommandCode code, float value, int extra = 0) {
  sendDeviceCommand(code, value, highlightedBoxIcon(), 0, false, uint8_t(extra));
}

// The box's first input with a controller whose every switch sends a dual CC with TOGGLE on;
// its page shows what the box reports for it.
void configureToggling(EditorHarness& h, int kind, bool dualCc) {
  sendToBox(CommandCode::SetInputType, float(kind) / 127.f);
  h.settle();
  for (int sub = 0; sub < 3; ++sub) {
    sendToBox(CommandCode::SetFunctionType, (dualCc ? 9.f : 1.f) / 127.f, sub);
    sendToBox(CommandCode::SetToggle, dualCc ? 1.f : 0.f, sub);
  }
  h.editor().selectInput(0.f);
  h.settle();
}

// The switches of a kind that send a dual CC: the sub-inputs a press names.
std::vector<int> switchesOf(int kind) {
  switch (kind) {
    case 1: return {0};
    case 5: return {1};  // the encoder's push; its turn is no switch
    case 6: return {0, 1, 2};
    case 7: return {1, 2};  // the piano pedals' switches, after their treadle
    default: return {0, 1};
  }
}

std::vector<Scene> scenes() {
  std::vector<Scene> out;
  for (int kind = 0; kind < kPedalKinds; ++kind)
    out.push_back({"input kind " + std::to_string(kind),
                   [kind](EditorHarness& h) {
                     h.editor().showInputConfiguration(kind, {1, 1, 1});
                   },
                   [](EditorHarness&) {}});
  // Input page modes with views of their own.
  struct Mode {
    const char* name;
    int kind;
    SubInputTypes types;
  };
  const Mode modes[] = {
      {"key strokes", 3, {14, 14, 14}},        {"dual key strokes", 3, {15, 15, 15}},
      {"three-button SysEx", 6, {57, 57, 57}}, {"piano pedals SysEx", 7, {57, 57, 57}},
      {"CC with switches", 0, {45, 1, 1}},     {"Transformer on/off", 3, {22, 22, 22}},
      {"transport", 6, {56, 56, 56}},          {"NRPN", 0, {49, 1, 1}},
      {"hi-hat mode", 2, {10, 1, 1}},          {"ribbon note mode", 4, {47, 1, 1}},
  };
  for (const Mode& m : modes)
    out.push_back({m.name,
                   [m](EditorHarness& h) { h.editor().showInputConfiguration(m.kind, m.types); },
                   [](EditorHarness& h) {
                     h.editor().showInputConfiguration(0, {1, 1, 1});
                   }});
  // Every switch kind with its switches pressed, each sending a dual CC with TOGGLE on: on a box
  // of the extended line each number has its second line beside it.
  for (int kind : {1, 3, 5, 6, 7, 8})
    out.push_back({"pressed toggling dual CC kind " + std::to_string(kind),
                   [kind](EditorHarness& h) {
                     configureToggling(h, kind, true);
                     if (!sceneBox) return;
                     std::vector<sim::LiveEvent> presses;
                     for (int sub : switchesOf(kind)) presses.push_back({0, sub, 3, 1});
                     sceneBox->sendLiveEvents(presses);
                     h.settle();
                   },
                   [](EditorHarness& h) {
                     configureToggling(h, 0, false);
                     h.editor().showInputConfiguration(0, {1, 1, 1});
                   }});
  const char* pageNames[] = {"",        "routing",  "Transformer", "snapshots",
                             "monitor", "firmware", "options"};
  for (int page = kRoutingPage; page < kEditorPageCount; ++page)
    out.push_back({pageNames[page],
                   [page](EditorHarness& h) {
                     showPage(h, page);
                     // The routing and Transformer pages configure the box itself: activated.
                     if (page == kRoutingPage || page == kTransformerPage)
                       h.editor().setInputActiveFromButton(true);
                   },
                   backToInputPage});
  out.push_back({"MORE pop-up", [](EditorHarness& h) { h.editor().showMoreSelector(true); },
                 [](EditorHarness& h) { h.editor().showMoreSelector(false); }});
  out.push_back({"activation overlay",
                 [](EditorHarness& h) { h.editor().showActivationOverlay(true); },
                 [](EditorHarness& h) { h.editor().setInputActiveFromButton(true); }});
  out.push_back({"transpose", [](EditorHarness& h) { h.editor().showTranspose(true); },
                 [](EditorHarness& h) { h.editor().showTranspose(false); }});
  out.push_back({"plug-in mode notice",
                 [](EditorHarness& h) { h.editor().showPluginModeNotice(true); },
                 [](EditorHarness& h) { h.editor().showPluginModeNotice(false); }});
  out.push_back({"about", [](EditorHarness& h) { h.editor().showAboutBox(true); },
                 [](EditorHarness& h) { h.editor().showAboutBox(false); }});
  out.push_back({"crash notice", [](EditorHarness& h) { h.editor().showCrashNotice(true); },
                 [](EditorHarness& h) { h.editor().showCrashNotice(false); }});
  out.push_back({"settings panel", [](EditorHarness& h) { h.editor().showSettingsPanel(true); },
                 [](EditorHarness& h) { h.editor().showSettingsPanel(false); }});
  // Pop-ups that the pages open.
  out.push_back({"key-stroke pop-up",
                 [](EditorHarness& h) {
                   h.editor().showInputConfiguration(3, {14, 14, 14});
                   h.idle();
                   h.setValue("kbi0", 1.f);
                 },
                 [](EditorHarness& h) {
                   h.editor().hideKeyboardView();
                   h.editor().showInputConfiguration(0, {1, 1, 1});
                 }});
  out.push_back({"SysEx pop-up",
                 [](EditorHarness& h) {
                   h.editor().showInputConfiguration(6, {57, 57, 57});
                   h.idle();
                   h.click("sysx");
                 },
                 [](EditorHarness& h) {
                   h.click("sysx");
                   h.editor().showInputConfiguration(0, {1, 1, 1});
                 }});
  for (int port = 0; port < 4; ++port)
    out.push_back({"routing filter panel " + std::to_string(port),
                   [port](EditorHarness& h) {
                     showPage(h, kRoutingPage);
                     h.editor().setInputActiveFromButton(true);
                     h.idle();
                     if (ZDK_Routing* page = h.editor().routingPage)
                       if (RoutingPanel* panel = page->routingPanel()) panel->openFilterPanel(port);
                   },
                   backToInputPage});
  // The Transformer's two type pop-ups, each opened by its button as the user opens it.
  for (const bool output : {false, true})
    out.push_back({output ? "Transformer output types" : "Transformer match types",
                   [output](EditorHarness& h) {
                     showPage(h, kTransformerPage);
                     h.editor().setInputActiveFromButton(true);
                     h.idle();
                     if (ZDK_Transformer* page = h.editor().transformerPage)
                       clickView(h, output ? page->outputTypeOpener() : page->matchTypeOpener());
                   },
                   backToInputPage});
  out.push_back({"monitor filter options",
                 [](EditorHarness& h) {
                   showPage(h, kMonitorPage);
                   if (VL_MIDI_Monitor* page = h.editor().monitorPage)
                     clickView(h, page->configureButton());
                 },
                 backToInputPage});
  out.push_back({"snapshot name entry",
                 [](EditorHarness& h) {
                   showPage(h, kSnapshotPage);
                   h.click("svcf");
                 },
                 [](EditorHarness& h) {
                   h.click("cncl");
                   backToInputPage(h);
                 }});
  out.push_back({"firmware page from the settings panel",
                 [](EditorHarness& h) {
                   h.editor().showSettingsPanel(true);
                   settleScene(h);
                   h.click("fw");
                 },
                 [](EditorHarness& h) {
                   h.editor().showFirmwarePage(false, 0);
                   h.editor().showSettingsPanel(false);
                 }});
  out.push_back({"test results", [](EditorHarness& h) { h.editor().testResultsRequest = 1; },
                 [](EditorHarness& h) { h.editor().testResultsRequest = -1; }});
  out.push_back({"re-plug notice", [](EditorHarness& h) { h.editor().showReplugNotice(true); },
                 [](EditorHarness& h) { h.editor().showReplugNotice(false); }});
  out.push_back({"startup notice", [](EditorHarness& h) { h.editor().showStartupNotice(true); },
                 [](EditorHarness& h) { h.editor().showStartupNotice(false); }});
  return out;
}

void settleScene(EditorHarness& h) {
  // Until nothing is left to draw for a few idles in a row (fades, slides and the artwork's lazy
  // build have ended), at least a tenth of a second (at most kStateWaitMs).
  const auto start = std::chrono::steady_clock::now();
  auto moving = [&h] {
    const SettingsPanel* strip = h.editor().settingsPanel;
    return strip && strip->getDirection() != 0;
  };
  int quiet = 0;
  for (;;) {
    h.idle();
    quiet = h.frame()->hasDirtyRegion() || moving() ? 0 : quiet + 1;
    const auto spent = std::chrono::steady_clock::now() - start;
    if ((spent > std::chrono::milliseconds(100) && quiet >= 3) ||
        spent > std::chrono::milliseconds(kStateWaitMs))
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::string zoomText(float zoom) {
  std::ostringstream s;
  s << zoom;
  return s.str();
}

std::string fileName(const std::string& family, float zoom, const std::string& scene) {
  std::string name = "layout_" + family + "_" + zoomText(zoom) + "_" + scene + ".png";
  for (char& c : name)
    if (c == ' ' || c == '/' || c == '-') c = '_';
  return name;
}

// Every scene for one box at every zoom: the findings, each as scene / family / zoom / what.
std::vector<std::string> check(const Family& family, FirmwareVersion firmware,
                               const std::vector<Scene>& scenes) {
  const bool pictures = std::getenv("ZD_LAYOUT_PNGS") != nullptr;
  std::vector<std::string> findings;
  for (float zoom : kZooms) {
    EditorHarness h(EditorHarness::Options{zoom, false, {}});
    const std::shared_ptr<sim::SimBox> box = h.plug(family.model, 1, firmware);
    if (!h.start() || !h.settle()) {
      findings.push_back(std::string("the window did not open for ") + family.name);
      return findings;
    }
    sceneBox = box.get();
    Editor& editor = h.editor();
    // The plug-in configures the input: its page shows, with the "Deactivate" button.
    editor.setInputActiveFromButton(true);
    settleScene(h);
    LayoutInspector inspector(h.frame(), [&editor](const CView* view) -> std::string {
      if (view == editor.inputPage) return "InputPage";
      if (view == static_cast<const CView*>(editor.replugNotice())) return "ReplugNotice";
      for (const auto& [tag, control] : editor.taggedControls())
        if (control == view && tag > 0) return LayoutInspector::tagText(tag);
      return {};
    });
    for (const Scene& scene : scenes) {
      scene.show(h);
      settleScene(h);
      for (const LayoutFinding& f : inspector.inspect())
        if (!intended(f))
          findings.push_back(scene.name + " / " + family.name + " / " + zoomText(zoom) + " / " +
                             LayoutInspector::describe(f));
      if (pictures)
        h.frame()->renderToPNG(std::string(ZD_LAYOUT_PNG_DIR) + "/" +
                               fileName(family.name, zoom, scene.name));
      scene.hide(h);
      settleScene(h);
    }
    sceneBox = nullptr;
  }
  return findings;
}

std::string listed(const std::vector<std::string>& findings) {
  std::ostringstream all;
  all << findings.size() << " findings:\n";
  for (const std::string& line : findings) all << line << "\n";
  return all.str();
}

class LayoutCheck : public ::testing::TestWithParam<Family> {};

TEST_P(LayoutCheck, EveryPageAndOverlayAtEveryZoom) {
  const std::vector<std::string> findings = check(GetParam(), {2, 9, 4, 0}, scenes());
  EXPECT_TRUE(findings.empty()) << listed(findings);
}

// A box whose firmware predates the device settings: the firmware page offers the keyboard
// check box instead, and the pages leave out what that firmware lacks.
TEST(LayoutCheck, PagesOfAnOlderFirmware) {
  const std::vector<Scene> older = {
      {"input kind 0",
       [](EditorHarness& h) {
         h.editor().showInputConfiguration(0, {1, 1, 1});
       },
       [](EditorHarness&) {}},
      {"routing", [](EditorHarness& h) { showPage(h, kRoutingPage); }, backToInputPage},
      {"firmware", [](EditorHarness& h) { showPage(h, kFirmwarePage); }, backToInputPage},
  };
  const std::vector<std::string> findings = check({"ZDX 2.8.0", 2}, {2, 8, 0, 0}, older);
  EXPECT_TRUE(findings.empty()) << listed(findings);
}

INSTANTIATE_TEST_SUITE_P(Families, LayoutCheck, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace zd::test
