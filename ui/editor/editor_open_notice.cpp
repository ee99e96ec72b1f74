// The window's word on what the desktop could not open: "View log", "Snapshots Folder", the
// manual and the web links hand their target to xdg-open, which may be missing or find nothing
// to open it with; the user then reads why in the log and in a notice under the page bar. A
// manual that is not installed is said the same way, and so is a box that did not take what the
// window sent it.
#include "app/app_folders.h"
#include "app/app_log.h"
#include "device/catalogue.h"
#include "device/device_port.h"
#include "device/hid_platform.h"
#include "ui/editor/editor.h"
#include "ui/snapshots/vl_notification.h"

using namespace VSTGUI;

namespace {

constexpr double kNoticeHeight = 0.08;  // of the window's height

std::string reasonText(const zd::os::OpenFailure& failure) {
  using zd::os::OpenFailureReason;
  switch (failure.reason) {
    case OpenFailureReason::NoOpener: return "xdg-open is not installed (package xdg-utils)";
    case OpenFailureReason::NotFound: return "it does not exist";
    case OpenFailureReason::NoApplication: return "no application is set up to open it";
    case OpenFailureReason::Failed: break;
  }
  return "xdg-open failed (exit code " + std::to_string(failure.exitCode) + ")";
}

}  // namespace

void Editor::idleOpenFailures() {
  for (const zd::os::OpenFailure& failure : zd::os::takeOpenFailures())
    sayNotOpened("Could not open ", failure.target, ": " + reasonText(failure));
}

void Editor::idleUntakenReports() {
  std::string deviceId;
  const uint64_t untaken = hidManager().untakenReports(&deviceId);
  const bool first = !untakenSeen_.has_value();
  if (!first && untaken == *untakenSeen_) return;
  untakenSeen_ = untaken;
  if (first) return;  // what was not taken before the window looked is not its to say
  // A box that left is said to have left; one still there did not take a change it was sent.
  DevicePort& port = devicePort();
  const int device = port.deviceWithId(deviceId);
  if (device < 0) return;
  const BoxAddress box = port.addressOfDevice(device);
  if (box.deviceId != deviceId) return;
  char code[16] = {};
  appendModelCode(code, sizeof code, modelIndexOfTypeCode(box.identity.typeCode));
  const std::string text =
      std::string("The ") + code + " did not take every change sent to it: check its settings";
  appLog().appendLogLine(text.c_str(), nullptr);
  showOpenNotice(text);
}

void Editor::sayNotOpened(const std::string& before, const std::string& path,
                          const std::string& after) {
  appLog().appendLogLine((before + path + after).c_str(), nullptr);
  showOpenNotice(before + appFolders().homeShortened(path) + after);
}

void Editor::showOpenNotice(const std::string& text) {
  if (!frame) return;
  if (!openNotice) {
    // Along the top of the body, under the page bar: the buttons that open things sit in the
    // page bar and at the foot of the pages, and stay in view.
    const CRect whole = unzoomedFrameRect();
    const CRect body = bodyRect();
    const CRect band(body.left, body.top, body.right, body.top + whole.getHeight() * kNoticeHeight);
    openNotice = new VLNotification(band, uiScale);
    openNotice->period = kOpenNoticeHoldMs;
    frame->addView(openNotice);
  } else {
    moveToTop(openNotice);
  }
  openNotice->showMessage(text.c_str());
}
