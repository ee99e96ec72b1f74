// The window of the end-to-end tests of what belongs to a box: the plug-in's window or the
// standalone program's, with the I/O thread running, the follow on and three boxes behind a
// foreign device on the simulated bus: A (a ZDX, red, unless told another model), B (a ZDXN4,
// shown with its input 1) and C (a ZDXN4 of another colour), wired to the firmware rig. It is the
// user's hand in the frame, the window's settling, and what the boxes do: a press that asks the
// window to follow, a request for the firmware page. Header-only: link zd_editor_harness.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/editor/box_changes.h"
#include "tests/editor/firmware_window_rig.h"
#include "tests/editor/kept_snapshot.h"
#include "tests/support/editor_harness.h"
#include "tests/support/window_look.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {

inline constexpr int kZdx = 2;    // A: a four-input model of another family than B's
inline constexpr int kZdxn4 = 8;  // B and C: four inputs, SysEx and key strokes on 2.9.4
inline constexpr FirmwareVersion kFirmware{2, 9, 4, 0};
inline constexpr int kWorkInput = 0;   // input 1
inline constexpr int kAskedInput = 2;  // input 3

// Which boxes start() plugs: A's model and each box's firmware.
struct ThreeBoxes {
  int aModel = kZdx;
  FirmwareVersion a = kFirmware;
  FirmwareVersion b = kFirmware;
  FirmwareVersion c = kFirmware;
};

class ThreeBoxWindow : public FirmwareWindowRig {
 public:
  explicit ThreeBoxWindow(bool standalone) : h(options(standalone)), rig(h) {
    // A box that comes is opened within a few milliseconds, not at the next rescan tick.
    hidManager().setRescanClock({20, 20});
  }
  // The test's end: every box answers again, and the firmware rig finishes.
  void finishWindow() {
    for (const auto& box : rig.boxes) box->setMisbehaviour(sim::Misbehaviour::None);
    finish();
  }

  static EditorHarness::Options options(bool standalone) {
    EditorHarness::Options o;
    o.standalone = standalone;
    o.follow = true;
    return o;
  }

  Editor& e() const { return h.editor(); }
  sim::SimBox& a() const { return *rig.boxes[0]; }
  sim::SimBox& b() const { return *rig.boxes[1]; }
  sim::SimBox& c() const { return *rig.boxes[2]; }
  std::string id(const sim::SimBox& box) const {
    for (const auto& each : rig.boxes)
      if (each.get() == &box) return h.bus().deviceIdOf(each);
    if (rig.arrived.get() == &box) return h.bus().deviceIdOf(rig.arrived);
    return {};
  }
  bool shows(const sim::SimBox& box) const { return chosenDeviceId() == id(box); }

  // ---- The user's hand.
  void press(VSTGUI::CPoint where,
             VSTGUI::CButtonState buttons = VSTGUI::CButtonState(VSTGUI::kLButton)) {
    at = where;
    h.frame()->onMouseMoved(at, VSTGUI::CButtonState());
    h.frame()->onMouseDown(at, buttons);
  }
  void release() { h.frame()->onMouseUp(at, VSTGUI::CButtonState(VSTGUI::kLButton)); }
  void clickAt(VSTGUI::CPoint where) {
    press(where);
    release();
  }
  static VSTGUI::CPoint centreInFrame(VSTGUI::CView* view) {
    VSTGUI::CPoint p = view->getViewSize().getCenter();
    return view->localToFrame(p);
  }
  void clickView(VSTGUI::CView* view) {
    ASSERT_TRUE(view);
    clickAt(centreInFrame(view));
  }
  void pressView(VSTGUI::CView* view) {
    ASSERT_TRUE(view);
    press(centreInFrame(view));
  }
  void moveBy(double dx, double dy) {
    at.offset(dx, dy);
    h.frame()->onMouseMoved(at, VSTGUI::CButtonState(VSTGUI::kLButton));
  }
  void key(int16_t virt, char character = 0) {
    VSTGUI::VstKeyCode code;
    code.virt = virt;
    code.character = character;
    h.frame()->onKeyDown(code);
  }
  void typeKeys(const std::string& text) {
    for (const char ch : text) key(0, ch);
  }
  void pointerAway() {
    VSTGUI::CPoint p = e().pedalView->getViewSize().getCenter();
    h.frame()->onMouseMoved(e().pedalView->localToFrame(p), VSTGUI::CButtonState());
  }

  // ---- The window.
  ZandrelJack& jack(int input) const { return *e().devicePicture->jack(input); }
  VSTGUI::CView* iconOf(const sim::SimBox& box) const {
    return e().deviceSelector->icon(EditorHarness::deviceOf(box));
  }
  // The view's pixels as the window draws them.
  WindowPixels pixels(VSTGUI::CView* view) const { return windowPixels(h.frame(), view); }
  // Nothing moves any more: the boxes' answers shown, and no jack glows.
  void still() { ASSERT_TRUE(h.still()); }
  // The plug-in's window asks to activate an inactive input: the user does.
  void activate() {
    if (!e().activationOverlay) return;
    h.click("AIN");
    ASSERT_TRUE(h.idleUntil([&] { return e().activationOverlay == nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  void chooseBox(const sim::SimBox& box) {
    const int device = EditorHarness::deviceOf(box);
    ASSERT_GE(device, 0);
    h.setValue("esl", float(device) / 127.f);
    ASSERT_TRUE(h.idleUntil([&] { return shows(box); }));
    // The plug-in's window asks to activate an inactive input once the box has answered.
    ASSERT_TRUE(h.settle());
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(still());
  }
  void chooseInput(int input) {
    ASSERT_NO_FATAL_FAILURE(clickView(&jack(input)));
    pointerAway();
    ASSERT_TRUE(h.idleUntil([&] { return currentInput.load() == input; }));
    ASSERT_TRUE(h.settle());
    ASSERT_NO_FATAL_FAILURE(activate());
    ASSERT_NO_FATAL_FAILURE(still());
  }

  // The foreign device, then A (of its model, unit 0), B and C (ZDXN4s, units 1 and 2); B shown
  // with its input 1.
  void startBoxes(const ThreeBoxes& boxes = {}) {
    rig.foreign = std::make_shared<sim::SimDevice>(0x1111, 1, 0x1234, 1);
    h.bus().plug(rig.foreign);
    rig.boxes.push_back(h.plug(boxes.aModel, 0, boxes.a));
    rig.boxes.push_back(h.plug(kZdxn4, 1, boxes.b));
    rig.boxes.push_back(h.plug(kZdxn4, 2, boxes.c));
    ASSERT_TRUE(h.start());
    wire(e());
    ASSERT_TRUE(h.settle());
    ASSERT_NO_FATAL_FAILURE(chooseBox(b()));
    ASSERT_NO_FATAL_FAILURE(chooseInput(kWorkInput));
  }

  // Nothing holds a follow back but the user's work.
  void readyToFollow() {
    ASSERT_TRUE(h.settle());
    ASSERT_TRUE(h.idleUntil([] { return statusCountdown.load() == -1; }));
    ASSERT_TRUE(h.idleUntil([] { return !holdOffTimer().isRunning(); }));
  }
  void followTime() {
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    for (int i = 0; i < 10; ++i) h.idle();
    ASSERT_NO_FATAL_FAILURE(still());
  }

  // ---- What the boxes do.
  // A press on the box's input that asks the window to follow it, then its release.
  void pressInput(sim::SimBox& box, int input) {
    ASSERT_NO_FATAL_FAILURE(readyToFollow());
    box.sendLiveEvents({{input, 0, 127, live::kSelectsInput}});
    box.sendLiveEvents({{input, 0, 0, live::kHoldsSelection}});
    ASSERT_TRUE(h.settle());
  }
  // The box's request for its firmware page in repair mode (report 0x8F naming its model and
  // colour).
  static sim::Report pageRequestOf(const sim::SimBox& box, int colour) {
    sim::Report request(64, 0);
    request[0] = uint8_t(ReportId::FirmwareRequest);
    request[4] = uint8_t(box.modelIndex() | (colour << 4));
    return request;
  }
  void asksForItsPage(sim::SimBox& box, int colour) {
    box.queueReport(pageRequestOf(box, colour));
    ASSERT_TRUE(h.idleUntil([&] { return box.pendingReports() == 0; }));
    ASSERT_TRUE(h.settle());
  }

  // ---- What the user opens.
  // The CC field's entry opened with a double click and typed into.
  void typeIntoCc(const std::string& text = "42") {
    ASSERT_NO_FATAL_FAILURE(clickView(h.control("cc")));
    ASSERT_NO_FATAL_FAILURE(clickView(h.control("cc")));
    typeKeys(text);
  }
  // B's snapshot folder emptied; the snapshot page open and New's name entry typed into, no
  // Return.
  void newSnapshotTyped(const std::string& name) {
    folderOfB = e().snapshotLink().folders().folderOf(modelFamily(kZdxn4));
    ASSERT_FALSE(folderOfB.empty());
    std::filesystem::remove_all(folderOfB);
    std::filesystem::create_directories(folderOfB);
    h.click("vprs");
    ASSERT_TRUE(h.idleUntil([&] { return e().snapshotPage != nullptr; }));
    h.click("svcf");
    ASSERT_TRUE(h.idleUntil([&] { return e().nameEntry != nullptr; }));
    for (int i = 0; i < 2; ++i) h.idle();
    typeKeys(name);
  }
  void openFirmwarePage() {
    if (!e().settingsPanel) h.setValue("vers", 1.f);
    ASSERT_TRUE(e().settingsPanel && e().settingsPanel->firmwareButton);
    e().settingsPanel->firmwareButton->setValue(1.f);
    e().valueChanged(e().settingsPanel->firmwareButton);
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage != nullptr; }));
    ASSERT_TRUE(h.settle());
  }
  // UPDATE ("Repair") on the page open starts one run: on this box, with its model's program.
  void repairRunsOn(const sim::SimBox& box) {
    VLTextButton* repair = e().firmwarePage ? e().firmwarePage->updateButton() : nullptr;
    ASSERT_TRUE(repair && repair->isShown()) << "the page offers no Repair";
    ASSERT_NO_FATAL_FAILURE(clickView(repair));
    ASSERT_EQ(runs.size(), 1u) << "Repair started no run";
    EXPECT_EQ(runs[0].box.deviceId, id(box)) << "the run went to another box";
    EXPECT_EQ(int(runs[0].usageOverride), typeCodeOfModel(box.modelIndex()))
        << "the run writes another model's program";
  }
  void closeFirmwarePage() {
    ASSERT_TRUE(e().firmwarePage);
    ASSERT_NO_FATAL_FAILURE(clickView(e().firmwarePage->closeButton()));
    ASSERT_TRUE(h.idleUntil([&] { return e().firmwarePage == nullptr; }));
    ASSERT_TRUE(h.settle());
  }

  // ---- What the boxes received.
  void clearWritten() {
    for (const auto& box : rig.boxes) box->clearWritten();
    if (rig.arrived) rig.arrived->clearWritten();
  }
  static bool got(const sim::SimBox& box, CommandCode code) {
    return !EditorHarness::commands(box, code).empty();
  }

  mutable EditorHarness h;
  BoxChangeRig rig;
  VSTGUI::CPoint at;
  KeptSnapshot kept;
  std::string folderOfB;  // B's family's snapshot folder, once newSnapshotTyped emptied it
};

}  // namespace zd::test
