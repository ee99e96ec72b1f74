// End-to-end harness of the editor window: the plug-in object that owns the device link, its
// editor open offscreen, simulated boxes on the simulated bus with the HID I/O thread running,
// and a scripted user who finds views by tag and clicks, drags, types and turns the wheel on
// them. A test then reads what reached the boxes (their written reports and configuration) and
// what the views and the model show.
//
//   EditorHarness h;
//   auto box = h.plug(1, 0);               // a ZDT, red, before or after start()
//   ASSERT_TRUE(h.start());                // plug-in, I/O thread, boxes open, window open
//   ASSERT_TRUE(h.settle());               // the boxes' answers shown
//   h.setValue("chan", 4 / 15.f);          // a control changes as the user would change it
//   ASSERT_TRUE(h.waitForCommand(*box, CommandCode::SetChannel));
//
// With Options::standalone the window is the standalone program's instead: its host with the HID
// worker and device events of the program, and its editor window offscreen (the program keeps no
// model of the boxes).
//
// Everything runs on the test's thread (the GUI thread) except the I/O thread. Link the test with
// zd_editor_harness. One harness at a time per process: the HID manager is process-wide.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/command.h"
#include "device/model_layout.h"
#include "platform/gui/vstgui.h"
#include "platform/vst2/aeffect.h"
#include "sim/sim_box.h"
#include "sim/sim_bus.h"
#include "tests/support/box_numbers.h"
#include "tests/support/wait_limit.h"

class AGain;
class Editor;
class StandaloneHost;

namespace zd::test {

class EditorHarness {
 public:
  struct Options {
    float uiScale = 1.f;
    bool follow = false;  // the settings' follow flag while the test runs
    // A state chunk the host restores after making the plug-in, before it resumes it.
    std::vector<uint8_t> restoredState;
    // The standalone program's window in place of the plug-in's (no plug-in object, no chunk).
    bool standalone = false;
  };
  EditorHarness();
  explicit EditorHarness(const Options& options);
  ~EditorHarness();
  EditorHarness(const EditorHarness&) = delete;
  EditorHarness& operator=(const EditorHarness&) = delete;

  // A box on the bus (model index 0..15, unit = enclosure colour 0..6), on this USB port (empty:
  // the bus tells none). After start() the I/O thread opens it at its next rescan.
  std::shared_ptr<sim::SimBox> plug(int modelIndex, int unit,
                                    FirmwareVersion firmware = {2, 8, 2, 0},
                                    const std::string& port = {});
  void unplug(const std::shared_ptr<sim::SimBox>& box);
  // The simulated bus, for devices the harness does not make (a box's bootloader).
  sim::SimBus& bus() { return bus_; }

  // Makes the plug-in object, starts its I/O thread, waits until every box plugged through the
  // harness is open and counted and opens the window offscreen. False when any step failed.
  bool start();
  // The common start of the window tests: one four-input box (red, firmware 2.9.4.0) plugged,
  // the window open, its answers shown and the box current. The box is out; false on a failure.
  bool startWithOneBox(std::shared_ptr<sim::SimBox>& box);
  // Closes the window (open() opens it again); the plug-in and the I/O thread keep running. The
  // standalone program's window stays open.
  void closeWindow();
  bool openWindow();

  // The standalone program was asked to end (its window's close button); false in the plug-in.
  bool quitRequested() const;
  // The standalone program's window was maximised (its last toggle asked for it); false in the
  // plug-in.
  bool windowMaximized() const;
  // The plug-in object (not in the standalone program).
  AGain& plugin() const { return *plugin_; }
  Editor& editor() const { return *editor_; }
  AEffect* effect() const { return effect_; }
  VSTGUI::CFrame* frame() const;

  // One editor idle, as the host calls it.
  void idle();
  // Idles every 2 ms until the condition holds (true) or the time is up (false; kStateWaitMs).
  bool idleUntil(const std::function<bool()>& condition, int timeoutMs = kStateWaitMs);
  // Idles until no box has an answer waiting and the ring is empty, then a few idles more for
  // the window's own follow-up work.
  bool settle(int timeoutMs = kStateWaitMs);
  // Settles, then idles until nothing in the window moves any more: no jack of the device picture
  // glows (the glow an event starts in its jack, at the jack's next paint, has faded).
  bool still(int timeoutMs = kStateWaitMs);
  // Idles until the Transformer page's edits have gone to their box: the page sends them once its
  // report delay after the last edit has passed (none is pending, or no page is open).
  bool transformerEditsSent(int timeoutMs = kStateWaitMs);
  // Waits, without idling the window, until the I/O thread has counted this many boxes after a
  // change of boxes and left the count for the window's next idle: the window has shown nothing of
  // the change yet. False when the time is up.
  static bool waitForRecount(int count, int timeoutMs = kStateWaitMs);
  // Idles until the box received a report with this command code (counting from the last
  // clearWritten of the box).
  bool waitForCommand(const sim::SimBox& box, CommandCode code, int timeoutMs = kStateWaitMs);
  // The reports the box received with this command code, oldest first.
  static std::vector<sim::Report> commands(const sim::SimBox& box, CommandCode code);
  // Index of the open device that is this box, -1 none (boxes of one colour share a product id:
  // give each box its own colour).
  static int deviceOf(const sim::SimBox& box);
  // The same by the device id the bus gave the box: tells boxes of one colour apart too.
  int deviceOf(const std::shared_ptr<sim::SimBox>& box) const;

  // ---- The scripted user. Tags are written as in the window ("chan", "kbi0"; "5" for the
  // CALIBRATE button). A view is looked up among the controls the editor keeps by tag, then
  // anywhere in the frame. A view that is not found fails the current test and does nothing.
  static int32_t tag(const char* name);
  VSTGUI::CView* view(const char* tagName) const;
  // The control with the tag: the view itself or, for the fields that are containers, the
  // inner field that carries their tag.
  VSTGUI::CControl* control(const char* tagName) const;
  // The view's centre in frame coordinates (unzoomed).
  VSTGUI::CPoint centreOf(const char* tagName) const;
  // A control's value changes as its own mouse handling would change it: set, then its
  // listener told (the control's valueChanged).
  void setValue(const char* tagName, float value);
  // Mouse on the frame at the view's centre (offset by dx, dy).
  void click(const char* tagName, double dx = 0, double dy = 0);
  void drag(const char* tagName, double dx, double dy, int steps = 4);
  void wheel(const char* tagName, float distance);
  // The focus goes to the view, then each character is typed and Return ends the entry.
  void type(const char* tagName, const std::string& text);

 private:
  void stop();
  bool startProgram();
  bool waitForBoxesOpen() const;

  // The standalone program's window system offscreen, and no MIDI ports.
  struct OffscreenProgram;

  Options options_;
  sim::SimBus bus_;
  std::vector<std::shared_ptr<sim::SimBox>> boxes_;
  AEffect* effect_ = nullptr;
  AGain* plugin_ = nullptr;
  Editor* editor_ = nullptr;
  std::unique_ptr<OffscreenProgram> program_;
  std::unique_ptr<StandaloneHost> host_;
  bool savedFollow_ = true;
};

}  // namespace zd::test
