#include "device/updated_box.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/command.h"
#include "device/selection.h"

namespace zd {
namespace {

std::mutex notesMutex;
ProgrammedBox programmed;  // typeCode 0: none
bool resetOwedToProgrammed = false;
// The box shown that left for its update (its device id then) and the user's choices then.
struct ShownAway {
  std::string deviceId;
  uint64_t userChoices = 0;
};
ShownAway shownAway;
std::vector<std::string> owedResets;  // device ids

// The open box that is the noted one back, by its number now (the I/O thread's); -1 when none is,
// or more than one may be.
int findReturned(BoxNumberKey, const ProgrammedBox& note, BoxAddress& found) {
  DevicePort& port = devicePort();
  int match = -1;
  for (int device = 0; device < port.openCount(); ++device) {
    BoxAddress address = port.addressOfDevice(device);
    if (address.identity.typeCode != note.typeCode || address.deviceId.empty()) continue;
    if (note.colour >= 0 && productSlotOfProductId(address.identity.productId) != note.colour)
      continue;
    if (std::find(note.boxesBefore.begin(), note.boxesBefore.end(), address.deviceId) !=
        note.boxesBefore.end())
      continue;
    if (match >= 0) return -1;  // two boxes alike came: neither is known to be the one
    match = device;
    found = std::move(address);
  }
  return match;
}

}  // namespace

void noteProgrammedBox(ProgrammedBox box) {
  std::lock_guard<std::mutex> lock(notesMutex);
  programmed = std::move(box);
  resetOwedToProgrammed = false;
}

void forgetProgrammedBox() {
  std::lock_guard<std::mutex> lock(notesMutex);
  programmed = {};
  resetOwedToProgrammed = false;
  shownAway = {};
}

void noteShownBoxAway(BoxNumberKey) {
  std::string shown = chosenDeviceId();
  if (shown.empty() || devicePort().deviceWithId(shown) >= 0) return;
  const uint64_t choices = userBoxChoices();
  std::lock_guard<std::mutex> lock(notesMutex);
  shownAway = {std::move(shown), choices};
}

void oweResetToProgrammedBox() {
  std::lock_guard<std::mutex> lock(notesMutex);
  if (programmed.typeCode != 0) resetOwedToProgrammed = true;
}

std::string welcomeUpdatedBox(BoxNumberKey onIoThread, bool autoUpdateOn, const SleepFor& sleep) {
  ProgrammedBox note;
  bool resetOwed;
  ShownAway away;
  {
    std::lock_guard<std::mutex> lock(notesMutex);
    note = std::exchange(programmed, {});
    resetOwed = std::exchange(resetOwedToProgrammed, false);
    away = std::exchange(shownAway, {});
  }
  if (note.typeCode == 0) return {};
  BoxAddress back;
  const int device = findReturned(onIoThread, note, back);
  if (device < 0) return {};
  // The window goes on showing the box it showed before the run, back under its new id: it is
  // still the chosen one, or the device events chose another while it was away and the user did
  // not choose since.
  const bool shownBefore =
      !note.deviceId.empty() &&
      (chosenDeviceId() == note.deviceId ||
       (away.deviceId == note.deviceId && away.userChoices == userBoxChoices()));
  if (shownBefore) chooseCurrentDevice(onIoThread, device);
  const int colour = pendingDeviceColour.load();
  if (colour != -1 && autoUpdateOn) {
    if (sleep) sleep(kColourRestoreDelayMs);
    BoxSends(back).command(CommandCode::SetDeviceColor, float(colour) / 65535.0f,
                           uint8_t(currentInput.load()), Mirror::Yes);
  }
  if (resetOwed && autoUpdateOn) oweFactoryReset(back.deviceId);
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
  return !owedResets.empty() || resetOwedToProgrammed;
}

void forgetUpdatedBoxes() {
  std::lock_guard<std::mutex> lock(notesMutex);
  programmed = {};
  resetOwedToProgrammed = false;
  shownAway = {};
  owedResets.clear();
}

}  // namespace zd
