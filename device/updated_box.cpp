#include "device/updated_box.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/command.h"
#include "device/selection.h"

namespace zd {
namespace {

// Where the return of the noted box stands.
enum class Return {
  Idle,       // none awaited
  Awaited,    // the run waits for the box
  Welcoming,  // the device events found it and give it what it is owed
  Settled,    // welcomed, or two alike came: the run waits no more
};

std::mutex notesMutex;
std::condition_variable returnSettled;
ProgrammedBox programmed;
Return returnState = Return::Idle;
ReturnEnd settledAs = ReturnEnd::NoneAwaited;
// The box shown that left for its update (its device id then) and the user's choices then.
struct ShownAway {
  std::string deviceId;
  uint64_t userChoices = 0;
};
ShownAway shownAway;
std::vector<std::string> owedResets;  // device ids

// The open boxes that may be the noted one back: none, one (its number now, the I/O thread's,
// and its address) or more than one.
enum class Found { None, One, Several };
Found findReturned(BoxNumberKey, const ProgrammedBox& note, int& device, BoxAddress& found) {
  DevicePort& port = devicePort();
  Found result = Found::None;
  for (int n = 0; n < port.openCount(); ++n) {
    BoxAddress address = port.addressOfDevice(n);
    if (address.identity.typeCode != note.typeCode || address.deviceId.empty()) continue;
    if (note.colour >= 0 && productSlotOfProductId(address.identity.productId) != note.colour)
      continue;
    if (!note.port.empty()) {
      // Only where its bootloader stood: a box on another port, or on none, is another box,
      // wherever it came from. There it is the box back, whatever else came.
      if (address.port != note.port) continue;
      device = n;
      found = std::move(address);
      return Found::One;
    }
    if (std::find(note.boxesBefore.begin(), note.boxesBefore.end(), address.deviceId) !=
        note.boxesBefore.end())
      continue;
    if (result == Found::One) result = Found::Several;  // neither is known to be the one
    if (result == Found::Several) continue;
    result = Found::One;
    device = n;
    found = std::move(address);
  }
  return result;
}

}  // namespace

void awaitReturnOf(ProgrammedBox box) {
  std::lock_guard<std::mutex> lock(notesMutex);
  programmed = std::move(box);
  returnState = Return::Awaited;
  settledAs = ReturnEnd::NoneAwaited;
}

bool waitForReturn(int waitMs) {
  std::unique_lock<std::mutex> lock(notesMutex);
  return returnSettled.wait_for(lock, std::chrono::milliseconds(std::max(waitMs, 0)), [] {
    return returnState == Return::Idle || returnState == Return::Settled;
  });
}

ReturnOutcome endAwaitedReturn() {
  std::lock_guard<std::mutex> lock(notesMutex);
  ReturnOutcome outcome;
  switch (returnState) {
    case Return::Idle: break;
    case Return::Awaited: outcome.end = ReturnEnd::NotBack; break;
    // Found: what it is owed goes to it, also after the run's end.
    case Return::Welcoming: outcome.end = ReturnEnd::Welcomed; break;
    case Return::Settled: outcome.end = settledAs; break;
  }
  outcome.box = std::exchange(programmed, {});
  returnState = Return::Idle;
  settledAs = ReturnEnd::NoneAwaited;
  shownAway = {};
  return outcome;
}

bool returnAwaited() {
  std::lock_guard<std::mutex> lock(notesMutex);
  return returnState == Return::Awaited || returnState == Return::Welcoming;
}

void noteShownBoxAway(BoxNumberKey) {
  std::string shown = chosenDeviceId();
  if (shown.empty() || devicePort().deviceWithId(shown) >= 0) return;
  const uint64_t choices = userBoxChoices();
  std::lock_guard<std::mutex> lock(notesMutex);
  shownAway = {std::move(shown), choices};
}

void noteShownBoxLeaving(const std::string& deviceId) {
  if (deviceId.empty() || chosenDeviceId() != deviceId) return;
  const uint64_t choices = userBoxChoices();
  std::lock_guard<std::mutex> lock(notesMutex);
  shownAway = {deviceId, choices};
}

std::string welcomeUpdatedBox(BoxNumberKey onIoThread, const AutoUpdateOn& autoUpdateOn,
                              const SleepFor& sleep) {
  ProgrammedBox note;
  {
    std::lock_guard<std::mutex> lock(notesMutex);
    if (returnState != Return::Awaited) return {};
    note = programmed;
  }
  int device = -1;
  BoxAddress back;
  const Found found = findReturned(onIoThread, note, device, back);
  if (found == Found::None) return {};
  ShownAway away;
  {
    std::lock_guard<std::mutex> lock(notesMutex);
    if (returnState != Return::Awaited) return {};  // the run ended meanwhile
    if (found == Found::Several) {
      returnState = Return::Settled;
      settledAs = ReturnEnd::CannotTell;
      returnSettled.notify_all();
      return {};
    }
    returnState = Return::Welcoming;
    away = std::exchange(shownAway, {});
  }
  // The window goes on showing the box it showed before the run, back under its new id: it is
  // still the chosen one, or the device events chose another while it was away and the user did
  // not choose since.
  const bool shownBefore =
      !note.deviceId.empty() &&
      (chosenDeviceId() == note.deviceId ||
       (away.deviceId == note.deviceId && away.userChoices == userBoxChoices()));
  if (shownBefore) chooseCurrentDevice(onIoThread, device);
  if ((note.newColour != -1 || note.resetOwed) && autoUpdateOn && autoUpdateOn()) {
    if (note.newColour != -1) {
      if (sleep) sleep(kColourRestoreDelayMs);
      BoxSends(back).command(CommandCode::SetDeviceColor, float(note.newColour) / 65535.0f,
                             uint8_t(currentInput.load()), Mirror::Yes);
    }
    if (note.resetOwed) oweFactoryReset(back.deviceId);
  }
  {
    std::lock_guard<std::mutex> lock(notesMutex);
    if (returnState == Return::Welcoming) {
      returnState = Return::Settled;
      settledAs = ReturnEnd::Welcomed;
    }
  }
  returnSettled.notify_all();
  return back.deviceId;
}

void oweFactoryReset(const std::string& deviceId) {
  if (deviceId.empty()) return;
  std::lock_guard<std::mutex> lock(notesMutex);
  if (std::find(owedResets.begin(), owedResets.end(), deviceId) == owedResets.end())
    owedResets.push_back(deviceId);
}

bool takeOwedFactoryReset(const std::string& deviceId) {
  if (deviceId.empty()) return false;
  std::lock_guard<std::mutex> lock(notesMutex);
  const auto at = std::find(owedResets.begin(), owedResets.end(), deviceId);
  if (at == owedResets.end()) return false;
  owedResets.erase(at);
  return true;
}

bool factoryResetOwed() {
  std::lock_guard<std::mutex> lock(notesMutex);
  return !owedResets.empty() ||
         ((returnState == Return::Awaited || returnState == Return::Welcoming) &&
          programmed.resetOwed);
}

void forgetUpdatedBoxes() {
  std::lock_guard<std::mutex> lock(notesMutex);
  programmed = {};
  returnState = Return::Idle;
  settledAs = ReturnEnd::NoneAwaited;
  shownAway = {};
  owedResets.clear();
}

}  // namespace zd
