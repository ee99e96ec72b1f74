#include "ui/editor/report_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/device_model.h"
#include "device/hid_platform.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "device/updated_box.h"
#include "platform/os/clock.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_views.h"
#include "ui/editor/editor_window_actions.h"
#include "ui/midi/routing_rows.h"

using zd::le::get16;
using zd::le::get32;

namespace {

using zd::live::kRecordBytes;
using zd::live::kRecords;

uint8_t flagsOfRecord(const Report64& r, int k) {
  return r[size_t(k * kRecordBytes) + zd::live::kFlagsByte];
}

float floatAt(const Report64& r, size_t at) { return zd::le::bitsFloat(get32(r.data() + at)); }

ReportId idOf(const Report64& r) { return static_cast<ReportId>(r[0]); }
bool isLiveEvents(const Report64& r) { return r[0] < 0x80; }  // every id below 0x80
InputStateItem itemOf(const Report64& r) { return static_cast<InputStateItem>(r[4]); }

// Bytes of the reports by name.
constexpr size_t kStatusFirstWord = 4;   // 0x82, 0x94
constexpr size_t kStatusSecondWord = 8;  // 0x82, 0x94
constexpr size_t kStatusHardware = 12;   // 0x94
constexpr size_t kStatusFirmware = 16;   // 0x94
constexpr size_t kStatusInputCount = 20;
constexpr size_t kStatusShownMask = 21;
constexpr size_t kStatusKinds = 24;
constexpr size_t kVersionFirmware = 4;     // 0xFD
constexpr size_t kTransformerSlotsAt = 4;  // 0x92: three slots
// TransformerSlot bytes the box's reports set, and the bit that switches a field on.
constexpr int kSlotOutputChannel = 5;
constexpr int kSlotValue1 = 6;
constexpr int kSlotValue2 = 7;
constexpr uint8_t kSlotFieldOn = 0x80;
// Report 0x9E: the input's part, its jack header, and whether its controller is shown.
constexpr size_t kInputConfigPart = 4;
constexpr size_t kInputConfigHeader = 52;
constexpr size_t kInputConfigShown = 60;
// The controllers whose polarity the input page offers: continuous pedal, hi-hat, ribbon.
bool hasPolaritySwitch(int kind) {
  return kind == int(PedalKind::ContinuousPedal) || kind == int(PedalKind::HihatPedal) ||
         kind == int(PedalKind::SoftPotRibbon);
}
// A polarity the box reports as 3 makes the polarity switch flash.
constexpr int kPolarityFlash = 3;
// The first function types that show a Transformer channel in the pedal picture.
bool showsChannel(int type) {
  return type == int(FunctionType::SetTransformerChannel) ||
         type == int(FunctionType::TransformerChannelIncDecLinked) ||
         type == int(FunctionType::TransformerChannelJump);
}
constexpr const char* kDataLogFileName = "ZD_DATA.csv";
// The input byte of the Refresh a follow step sends.
constexpr uint8_t kRefreshAfterFollow = 2;
// The pedal kind the input page is given for a bare JackPart (report 0x80, no header).
constexpr int kBareJackPart = 9;

bool autoFollowOn() { return appSettings().autoFollow.load(); }

void setValueOf(ControlView* c, float v) {
  if (c != nullptr) c->setValue(v);
}

float valueOf(const ControlView* c) { return c != nullptr ? c->getValue() : 0.0f; }

void flash(FlashingControlView* c, uint32_t colour) {
  if (c == nullptr) return;
  c->setFlashColor(colour);
  c->triggerFlash();
}

void flashLamp(LedLampView* lamp, uint32_t colour) {
  if (lamp != nullptr) lamp->flash(colour);
}

int rounded127(float v) { return int(std::lround(v * 127.0f)); }

}  // namespace

ReportDecoder::ReportDecoder(const DecoderLinks& links) : links_(links) {}

AppFolders& ReportDecoder::folders() const {
  return links_.folders != nullptr ? *links_.folders : appFolders();
}

int ReportDecoder::inputLimit(const BoxAddress& box) const {
  return std::min(inputCountOfTypeCode(box.identity.typeCode), DevicePictureView::kJacks);
}

bool ReportDecoder::calibrating() const {
  EditorViews* v = links_.views;
  return v != nullptr && valueOf(v->calibrateButton()) >= 0.5f;
}

void ReportDecoder::selectCurrentJack() {
  if (links_.model != nullptr) links_.model->selectCurrentJack();
}

void ReportDecoder::closeLogs() {
  if (testLog.is_open()) testLog.close();
  if (dataLog.is_open()) {
    dataLog.close();
    dataLogReleased = true;
  }
}

// ---------------------------------------------------------------------------------------------
// Dispatch

void ReportDecoder::handleDeviceReport(uint8_t box, const BoxAddress& from, Report64 r) {
  if (!windowOpen.load() || !pumpEnabled.load() || firmwareUpdateRunning.load()) return;
  if (box >= kMaxOpenDevices) return;
  from_ = from;
  const ReportId id = idOf(r);
  if (links_.window != nullptr) links_.window->windowReport(from, r);

  // Reports taken from any box before the selection work.
  switch (id) {
    case ReportId::TestResult: handleTestResult(r); break;
    case ReportId::ConsoleText: break;  // the window has no console view
    case ReportId::InputState:
      if (itemOf(r) == InputStateItem::Dropped) return;
      break;
    case ReportId::DataLog: handleDataLog(r); return;
    case ReportId::Ignored: return;
    default: break;
  }

  // Every box's firmware, for reading its live events in its own encoding.
  if (id == ReportId::DeviceStatusFull)
    noteFirmware(from_, get32(r.data() + kStatusFirmware));
  else if (id == ReportId::FirmwareVersion)
    noteFirmware(from_, get32(r.data() + kVersionFirmware));

  if (statusCountdown.load() == 0) selectionRefresh();

  // A live-event packet whose records say they must not select anything never follows.
  bool mayFollow = true;
  if (isLiveEvents(r)) {
    for (int k = 0; k < kRecords; ++k) {
      const uint8_t flags = flagsOfRecord(r, k);
      if (flags == 0) break;
      if ((flags & (zd::live::kHoldsSelection | zd::live::kHoldsBox)) != 0) mayFollow = false;
    }
  }
  if (mayFollow) followStep(r);
  // The pictures show the box and the input that are current now before the report is shown.
  if (links_.views != nullptr) links_.views->followShownInput();

  // Reports handled for any box after the follow step.
  switch (id) {
    case ReportId::DiagnosticText:
      if (testLogging) {
        char text[61];
        std::memcpy(text, r.data() + 4, 60);
        text[60] = 0;
        writeTestLog(text);
      }
      break;
    case ReportId::MonitorRecords: handleMonitorRecords(r); break;
    case ReportId::DeviceStatus:
    case ReportId::DeviceStatusFull: {
      // The box answered the count of the boxes (once, however many reports it sends).
      door_.pass(FollowRequest(FollowRequest::Kind::Answer, from_));
      handleDeviceStatus(box, r.data() + kStatusFirstWord, r.data() + kStatusSecondWord);
      if (id == ReportId::DeviceStatusFull && isShownBox(from_)) handleStatusFull(r);
      break;
    }
    default: break;
  }

  if (!isShownBox(from_)) return;
  handleCurrentBoxReport(box, r);
}

void ReportDecoder::handleCurrentBoxReport(int box, const Report64& r) {
  EditorViews* v = links_.views;
  if (isLiveEvents(r) && idOf(r) != ReportId::TransposeDisplay) {
    handleLiveEvents(box, r);
    return;
  }
  switch (idOf(r)) {
    case ReportId::FirmwareVersion:
      if (links_.firmware != nullptr)
        links_.firmware->onFirmwareVersion(from_, get32(r.data()),
                                           get32(r.data() + kVersionFirmware));
      return;
    case ReportId::MidiActivity: handleMidiActivity(r); return;
    case ReportId::RoutingState: handleRoutingState(r); return;
    case ReportId::TransformerState:
      if (v != nullptr && v->transformerPage() != nullptr) {
        // The page's own three entries take the box's slots before it reloads its controls.
        TransformerPageView* page = v->transformerPage();
        page->setOwnSlots(from_, r.data() + kTransformerSlotsAt);
        page->loadInstance();
      }
      return;
    case ReportId::OutputChannelState:
      if (v != nullptr && v->routingPage() != nullptr) {
        if (ControlView* out = v->routingPage()->outputChannelField()) {
          const int c = (r[4] & 0x0F) + (deviceFirmwareAtLeast(2, 6, 0, 1) ? 1 : 0);
          out->setValue(float(c - 1) / 15.0f);
        }
      }
      return;
    case ReportId::LoopState:
      if (v != nullptr && v->routingPage() != nullptr)
        setValueOf(v->routingPage()->loopButton(), r[4]);
      return;
    case ReportId::TransformerSetup: handleTransformerSetup(r); return;
    case ReportId::InputConfig: handleInputConfig(r); return;
    case ReportId::JackPart: {
      const int input = r[1];
      if (v != nullptr && input == currentInput.load() && input < inputLimit(from_))
        v->applyInputConfig(r.data() + 4, kBareJackPart);
      return;
    }
    case ReportId::JackHeader:
      if (v != nullptr) v->invalidateWindow();
      return;
    case ReportId::InputState: handleLiveValues(r); return;
    // The buttons show the current input's messages: another box's would be saved into this
    // box by the pop-up that starts from them.
    case ReportId::SysExMessages: handleSysExMessages(r); return;
    case ReportId::TransformerTranspose: handleTransformerTranspose(r); return;
    case ReportId::TransposeDisplay:
      if (v != nullptr && v->routingPage() != nullptr)
        setValueOf(v->routingPage()->transposeField(), float(r[4]) / 127.0f);
      transposeOverlayRequest = r[5];
      return;
    case ReportId::ModelHeader:
      if (v != nullptr && v->routingPage() != nullptr) {
        RoutingPageView* page = v->routingPage();
        for (int i = 0; i < RoutingPageView::kRows; ++i) {
          const uint8_t b = uint8_t(1u << i);
          setValueOf(page->usbToggle(i), (r[4] & b) ? 1.0f : 0.0f);
          setValueOf(page->dinToggle(i), (r[5] & b) ? 1.0f : 0.0f);
          page->setUsbLineShown(i, (r[4] & b) != 0);
          page->setDinLineShown(i, (r[5] & b) != 0);
        }
      }
      return;
    default: return;
  }
}

// ---------------------------------------------------------------------------------------------
// Selection refresh and the follow step

void ReportDecoder::selectionRefresh() {
  deviceCountRequest = deviceCount.load();
  if (EditorViews* v = links_.views) {
    // The chooser highlights the icon of the box shown.
    const int icon = highlightedBoxIcon();
    const int input = currentInput.load();
    if (DeviceChooserView* chooser = v->deviceChooser();
        chooser != nullptr && icon >= 0 && icon < kMaxOpenDevices)
      chooser->setSelectedDevice(icon, false);
    if (DevicePictureView* picture = v->devicePicture();
        picture != nullptr && input >= 0 && input < DevicePictureView::kJacks)
      picture->selectJack(input);
  }
  // Settled only if nobody restarted the countdown meanwhile (the I/O thread after a change of
  // the device set, a state restore on the host's thread).
  int settled = 0;
  statusCountdown.compare_exchange_strong(settled, -1);
  selectCurrentJack();
  // The page is laid out from the box's answer for the current input, but a box answers a
  // refresh with the input it last selected itself, which need not be the window's after a state
  // restore, a new set of boxes or the settings file: the box is told the input and asked for it.
  zd::BoxSends box = zd::BoxSends::current();
  const int input = currentInput.load();
  const bool asks = input >= 0 && input < inputLimit(box.address());
  if (asks) {
    box.command(CommandCode::SelectInput, float(input) / 127.0f, uint8_t(input), zd::Mirror::No);
    box.command(CommandCode::RefreshInput, float(input) / 127.0f, uint8_t(input), zd::Mirror::No);
  }
  // The window's own ask, which its answer, like the box's answers to the count, leaves as it is.
  door_.pass(FollowRequest(FollowRequest::Kind::WindowAsks, box.address(), asks ? input : -1));
}

void ReportDecoder::followStep(const Report64& r) {
  const ReportId id = idOf(r);
  if (from_.deviceId.empty() || from_.deviceId == chosenDeviceId() ||
      id == ReportId::MidiActivity || id == ReportId::MonitorRecords)
    return;
  FollowRequest request{FollowRequest::Kind::Box, from_};
  if (isLiveEvents(r)) {
    // The first record's input, in the encoding of the sending box's firmware.
    const uint8_t inputByte = r[zd::live::kInputByte];
    request.input = firmwareOfBoxAtLeast(from_, 2, 8) ? zd::live::inputOf(inputByte)
                                                      : zd::live::legacyInputOf(inputByte);
    request.touch = true;
  } else if (id == ReportId::InputState && (itemOf(r) == InputStateItem::FirstSwitch ||
                                            itemOf(r) == InputStateItem::SecondSwitch)) {
    request.input = r[5];
    request.touch = true;
  }
  door_.pass(request);
}

// ---------------------------------------------------------------------------------------------
// The door's hands

bool ReportDecoder::windowAtRest(const FollowRequest& request) {
  EditorViews* v = links_.views;
  if (v == nullptr) return true;
  if (v->userWorkUnderWay() || v->boxViewOpen()) return false;
  // A firmware page open holds the window too, but for a box's request for its page when the
  // page may be built anew for it (no run, question or recovery on it).
  return !v->firmwarePageOpen() ||
         (request.kind == FollowRequest::Kind::PageRequest && v->firmwarePageTakesBoxRequest());
}

bool ReportDecoder::followsInputs() {
  // The monitor and Transformer pages show a box's events, not its inputs: no input to follow.
  EditorViews* v = links_.views;
  return v == nullptr || (v->monitorPage() == nullptr && v->transformerPage() == nullptr);
}

bool ReportDecoder::showBox(const BoxAddress& box, int input) {
  if (isShownBox(box)) return false;
  stopMonitorStreamOfShownBox();
  if (!followShownBox(box)) return false;
  layoutPending = true;
  drawFollowedBoxChosen();
  if (links_.model != nullptr) links_.model->recomputeCurrentRecordIndex();

  const bool named = input >= 0 && input < inputLimit(box);
  if (named) currentInput = input;
  // The model's jack follows the box and the input it now shows, before anything is mirrored.
  selectCurrentJack();
  zd::BoxSends followed(zd::WorkTarget{box, currentInput.load()});
  if (named) sendFollowCommand(followed, CommandCode::SelectInput, float(input) / 127.0f, input);
  sendFollowCommand(followed, CommandCode::Refresh, 1.0f / 127.0f, kRefreshAfterFollow);
  // The box that was shown may still answer the window's last commands: the hold-off keeps its
  // answers from taking the window back to it.
  holdOffTimer().restart();
  return true;
}

bool ReportDecoder::showInput(const FollowRequest& request) {
  // Still an input of the box shown, and not the one shown already.
  const int input = request.input;
  if (!isShownBox(request.box) || input < 0 || input >= inputLimit(request.box) ||
      input == currentInput.load())
    return false;
  if (!request.jackState) {
    selectFollowedInput(input, !request.pictureShowsJack);
    return true;
  }
  // A pedal plugged into another jack: followed only when the picture takes the jack.
  DevicePictureView* picture = links_.views != nullptr ? links_.views->devicePicture() : nullptr;
  if (picture == nullptr || !picture->selectJack(input)) return false;
  currentInput = input;
  selectCurrentJack();
  zd::BoxSends box(zd::WorkTarget{request.box, input});
  sendFollowCommand(box, CommandCode::SelectInput, float(input) / 127.0f, input);
  sendFollowCommand(box, CommandCode::RefreshInput, float(input) / 127.0f, input);
  return true;
}

void ReportDecoder::askInputFollow(int input, InputAsks asks) {
  // Through the door; a press on the input shown is the user's own choice of it there.
  FollowRequest request{FollowRequest::Kind::Input, from_, input};
  request.touch = true;
  request.jackState = asks == InputAsks::ByJackState;
  request.pictureShowsJack = asks == InputAsks::ByLiveEvent;
  door_.pass(request);
}

void ReportDecoder::followFirmwareRequest(const BoxAddress& box, int page) {
  FollowRequest request(FollowRequest::Kind::PageRequest, box);
  request.page = page;
  request.touch = true;
  door_.pass(request);
}

bool ReportDecoder::showAskingBox(const FollowRequest& request, int input) {
  // The box and its page are one step: a firmware page that cannot be built anew for the asking
  // box now (a run or its error on it, its question open, the recovery page) keeps the window as
  // it is, and the request goes.
  if (links_.views != nullptr && !links_.views->firmwarePageTakesBoxRequest()) return false;
  // The box is followed as any box that asks: current by its device id (it stays current through
  // the next change of boxes), drawn chosen, its record the model's current one at once (its next
  // reports in this idle are written into its own record), and asked for its state, from which
  // its page and its input page are shown (its status leaves the repair page it asked for).
  if (!isShownBox(request.box) && !showBox(request.box, input)) return false;
  // The page is asked for once its box is the box shown: the idle builds it for that box.
  pageAsker_ = request.box;
  firmwarePageRequest = request.page;
  return true;
}

void ReportDecoder::stopMonitorStreamOfShownBox() {
  // The box that was shown stops streaming to the monitor page: the page shows the box followed.
  if (links_.views == nullptr || links_.views->monitorPage() == nullptr) return;
  zd::BoxSends shown = zd::BoxSends::current();
  sendFollowCommand(shown, CommandCode::SetMonitorStream, 0.0f, 0);
}

void ReportDecoder::drawFollowedBoxChosen() {
  EditorViews* v = links_.views;
  DeviceChooserView* chooser = v != nullptr ? v->deviceChooser() : nullptr;
  if (chooser == nullptr) return;
  chooser->redraw();
  // The number the box was chosen under (the list may have changed since its report).
  if (const int icon = highlightedBoxIcon(); icon >= 0 && icon < kMaxOpenDevices)
    chooser->setSelectedDevice(icon, false);
}

void ReportDecoder::sendFollowCommand(zd::BoxSends& box, CommandCode code, float value, int input) {
  if (links_.model == nullptr) {
    box.command(code, value, uint8_t(input), zd::Mirror::Yes);
    return;
  }
  links_.model->mirrorCommand(uint8_t(code), value, uint8_t(input), 0,
                              {box.address(), box.input()});
  box.command(code, value, uint8_t(input), zd::Mirror::No);
}

int ReportDecoder::firmwareNoteOf(const BoxAddress& box) const {
  if (box.deviceId.empty()) return -1;
  for (size_t i = 0; i < boxFirmware_.size(); ++i)
    if (boxFirmware_[i].deviceId == box.deviceId) return int(i);
  return -1;
}

void ReportDecoder::noteFirmware(const BoxAddress& box, uint32_t packedVersion) {
  if (box.deviceId.empty()) return;
  const FirmwareVersion version = FirmwareVersion::fromPacked(packedVersion);
  if (const int note = firmwareNoteOf(box); note >= 0) {
    boxFirmware_[size_t(note)].version = version;
    return;
  }
  // A box not noted yet takes the place of the oldest note.
  boxFirmware_[nextFirmwareNote_] = {box.deviceId, version};
  nextFirmwareNote_ = (nextFirmwareNote_ + 1) % boxFirmware_.size();
}

bool ReportDecoder::firmwareOfBoxAtLeast(const BoxAddress& box, int major, int minor) const {
  // A box that has not told its version is read as older firmware writes.
  const int note = firmwareNoteOf(box);
  if (note < 0) return false;
  const FirmwareVersion& f = boxFirmware_[size_t(note)].version;
  return f.major != major ? f.major > major : f.minor >= minor;
}

// Makes input the current input after the box reported it was touched: SelectInput with
// input/127, the model's jack reselected, RefreshInput with the input number itself as value,
// and the hold-off restarted.
void ReportDecoder::selectFollowedInput(int input, bool selectJackView) {
  if (selectJackView && links_.views != nullptr) {
    if (DevicePictureView* picture = links_.views->devicePicture()) picture->selectJack(input);
  }
  zd::BoxSends box(zd::WorkTarget{shownBox(), input});
  sendFollowCommand(box, CommandCode::SelectInput, float(input) / 127.0f, input);
  currentInput = input;
  selectCurrentJack();
  sendFollowCommand(box, CommandCode::RefreshInput, float(input), input);
  holdOffTimer().restart();
  // The report's later events of this input are shown on its own picture.
  if (links_.views != nullptr) links_.views->followShownInput();
}

// ---------------------------------------------------------------------------------------------
// Status reports

void ReportDecoder::handleDeviceStatus(int box, const uint8_t firstWord[4],
                                       const uint8_t secondWord[4]) {
  uint8_t w1[4], w2[4];
  std::memcpy(w1, firstWord, 4);
  std::memcpy(w2, secondWord, 4);
  EditorViews* v = links_.views;

  if (DeviceModel* model = links_.model) {
    auto guard = model->lock();
    const int index = settingsIndexOfIdentity(from_.identity.productId, from_.identity.typeCode);
    if (index >= 0 && index < kRecordCount) model->table().records[index].bytes[0] = w1[0];
  }

  const uint8_t version = w1[0];
  if (version < 6) {
    w1[2] = uint8_t(w1[2] | (w2[0] << 4));
    w2[0] = 0;
  }

  const bool shown = isShownBox(from_);
  if (shown) {
    const int inputBefore = currentInput.load();
    uint8_t words[8];
    std::memcpy(words, w1, 4);
    std::memcpy(words + 4, w2, 4);
    setReportedStatusWords(words, from_.deviceId);
    DeviceStatusWord status;
    std::memcpy(status.bytes, w1, 4);
    if (v != nullptr && v->settingsPageOpen()) v->refreshDeviceSettings();
    highStatusFlag = (w1[3] & DeviceStatusWord::kKeyboardDisabled) != 0;
    // The input a follow chose for the box, applied again through the door: not while the window
    // is not at rest, whose input stays what the window shows.
    door_.pass(FollowRequest(FollowRequest::Kind::StatusInput, from_));
    if (const int chosen = door_.chosenInputOf(from_.deviceId);
        chosen >= 0 && chosen == currentInput.load())
      w1[1] = uint8_t(chosen);
    PolaritySwitchView* polarity = v != nullptr ? v->polaritySwitch() : nullptr;
    if (polarity != nullptr) {
      if (version < 5)
        polarity->setEnabled((w2[2] & DeviceStatusWord::kSecondPolarityAvailable) != 0);
      else if (version <= 8)
        polarity->setEnabled((w1[3] & DeviceStatusWord::kPolarityAvailable) != 0);
      else
        polarity->setEnabled(true);
    }
    if (v != nullptr) {
      if (DevicePictureView* picture = v->devicePicture()) picture->keepStatusWords(w1, w2);
    }
    deviceInfoRefresh = true;
    const int m = w1[2] & 0x0F;
    if (m <= 1) {
      if (polarity != nullptr)
        polarity->setEnabled((w1[3] & DeviceStatusWord::kPolarityAvailable) != 0);
      if (v != nullptr && (v->monitorPage() != nullptr || v->transformerPage() != nullptr))
        pageRequest = 0;
    }
    // The box's own firmware, as it told it: after a change of boxes the box shown's firmware is
    // not known again until its full status, and a page that its firmware offers stays.
    const bool monitorFirmware = firmwareNoteOf(from_) >= 0 ? firmwareOfBoxAtLeast(from_, 2, 7)
                                                            : deviceFirmwareAtLeast(2, 7, -1, -1);
    if (v != nullptr && v->monitorPage() != nullptr) {
      if (monitorFirmware) {
        zd::BoxSends shown = zd::BoxSends::current();
        sendFollowCommand(shown, CommandCode::SetMonitorStream, 1.0f, 0);
      } else {
        pageRequest = 0;
      }
    }
    const int inputs = inputCountOfFamily(modelFamily(m));
    if (inputs > 0) jackLayoutRequest = inputs;
    // An input the model does not have (any input of a model with none) gives way to the first.
    if (currentInput.load() > std::max(inputs, 1) - 1) currentInput = 0;
    const bool extended = hasExtendedFeatures(status);
    // The box's answer to what the window asked for itself, after a change of boxes that it
    // stayed through as it was, builds none of its pages anew: nothing of it changed, and what the
    // user has open on them stays.
    const bool ownAnswer = door_.answersOwnAsk(from_);
    if (v != nullptr) {
      if (FlashingControlView* tab = v->transformerTab()) tab->setEnabled(extended);
      if (TransformerPageView* page = v->transformerPage();
          page != nullptr && extended && !ownAnswer)
        page->rebuild();
      if (ActivityPanelView* panel = v->activityPanel()) panel->setShown(m > 1);
    }
    if (m > 1) activityModelRequest = m;
    holdOffTimer().restart();
    if (v != nullptr) setValueOf(v->settingsLedButton(), float(w1[3] & DeviceStatusWord::kLedOn));
    if (m == 0) currentInput = 0;
    if (v != nullptr && v->routingPage() != nullptr && !ownAnswer) routingRefreshRequest = 1;
    if (v != nullptr && v->snapshotPage() != nullptr && !ownAnswer)
      v->snapshotPage()->refreshList();
    if (v != nullptr && v->pedalPicture() != nullptr && v->modeChooser(1) != nullptr) {
      const int f = v->modeChooser(1)->functionType();
      const float value = float(w2[3]) / 127.0f;
      const bool sets = f == int(FunctionType::SetTransformerChannel);
      if (sets || f == int(FunctionType::TransformerChannelIncDecLinked))
        v->pedalPicture()->setValues(value, -1.0f, true);
      if (sets) v->pedalPicture()->setValues(-1.0f, value, true);
    }
    // The status chose another input: the model's jack follows it.
    if (currentInput.load() != inputBefore) selectCurrentJack();
  }
  // A box back from an automatic update is owed its factory reset: its first status report sends
  // it, to that box alone, whichever box is shown.
  if (zd::takeOwedFactoryReset(from_.deviceId))
    zd::BoxSends(from_).command(CommandCode::FactoryReset, 1.0f,
                                uint8_t(shown ? currentInput.load() : 0), zd::Mirror::Yes);

  if (v != nullptr && box >= 0 && box < kMaxOpenDevices) {
    if (DeviceChooserView* chooser = v->deviceChooser()) {
      chooser->noteNews();
      if (DeviceIconView* icon = chooser->deviceIcon(box);
          icon != nullptr && icon->colour() != w1[2]) {
        icon->setColour(w1[2]);
        icon->redraw();
      }
      chooser->keepDeviceStatus(box, w1, w2);
      // The chosen icon follows the current box, also one made current by a touch (0x8F).
      const int icon = highlightedBoxIcon();
      if (icon >= 0 && icon < kMaxOpenDevices) chooser->setSelectedDevice(icon, false);
      chooser->redraw();
    }
  }

  if (!autoFollowOn()) {
    if (followShownBoxIfNone(from_)) {
      if (v != nullptr) {
        if (DeviceChooserView* chooser = v->deviceChooser()) chooser->redraw();
        if (DevicePictureView* picture = v->devicePicture()) picture->setDeviceInfo(w1, w2);
      }
      highStatusFlag = (w1[3] & DeviceStatusWord::kKeyboardDisabled) != 0;
      if (links_.model != nullptr) links_.model->recomputeCurrentRecordIndex();
      selectCurrentJack();
    }
  }

  deviceSelectorRefreshRequest = deviceCount.load();
  // The firmware page shows the current box: only its status asks for the page or its close.
  // Another box's status, read in the same idle, would cancel what the current box asked for
  // (its automatic update, say). Its answer to the window's own ask, after a change of boxes it
  // stayed through, asks for nothing: the box is as it was.
  if (isShownBox(from_) && !door_.answersOwnAsk(from_))
    requestFirmwarePageByReport(version < 3 ? 1 : -1);
}

void ReportDecoder::handleStatusFull(const Report64& r) {
  if (links_.firmware != nullptr)
    links_.firmware->onFirmwareVersion(from_, get32(r.data() + kStatusHardware),
                                       get32(r.data() + kStatusFirmware));
  EditorViews* v = links_.views;
  const int count = std::min(int(r[kStatusInputCount]), inputLimit(from_));
  for (int i = 0; i < count; ++i) {
    const int kind = r[kStatusKinds + size_t(i)];
    if (links_.model != nullptr) links_.model->setJackInputType(i, kind);
    if (v == nullptr) continue;
    if (DevicePictureView* picture = v->devicePicture()) {
      picture->setJackPedalKind(i, kind);
      picture->setJackPedalShown(i, ((r[kStatusShownMask] >> i) & 1) != 0);
    }
    if (i == currentInput.load()) {
      v->layoutInputControls(kind);
      layoutPending = false;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Live input

void ReportDecoder::handleLiveEvents(int box, const Report64& r) {
  if (!deviceFirmwareAtLeast(2, 8, -1, -1)) {
    handleLegacyLiveValues(r, box);
    return;
  }
  const int limit = inputLimit(from_);
  for (int k = 0; k < kRecords; ++k) {
    if (flagsOfRecord(r, k) == 0) break;
    if (layoutPending) continue;
    const size_t at = size_t(k * kRecordBytes);
    const uint32_t first = get32(r.data() + at);
    const uint32_t second = get32(r.data() + at + zd::live::kFlagsByte);
    if (zd::live::inputOf(r[at + zd::live::kInputByte]) >= limit) continue;
    if (links_.views != nullptr) links_.views->showLiveInputEvent(first, second, from_);
    followLiveEvent(first, second, box);
  }
}

void ReportDecoder::followLiveEvent(uint32_t firstWord, uint32_t secondWord, int box) {
  if (layoutPending) return;
  using namespace zd::live;
  const uint8_t flags = uint8_t(secondWord);
  const bool asks =
      (flags & kSelectsInput) != 0 || ((flags & kPressed) != 0 && (flags & kHoldsBox) == 0);
  if (!asks || (flags & kHoldsSelection) != 0) return;
  const int input = inputOf(uint8_t(firstWord >> 8));
  if (input >= inputLimit(from_)) return;
  askInputFollow(input, InputAsks::ByLiveEvent);
}

bool ReportDecoder::handleLegacyLiveValues(const Report64& r, int box) {
  EditorViews* v = links_.views;
  const int limit = inputLimit(from_);
  ModeChooserView* mode1 = v != nullptr ? v->modeChooser(1) : nullptr;
  ModeChooserView* mode2 = v != nullptr ? v->modeChooser(2) : nullptr;
  PedalPictureView* ped = v != nullptr ? v->pedalPicture() : nullptr;
  DevicePictureView* picture = v != nullptr ? v->devicePicture() : nullptr;
  auto field = [v](InputField f) -> ActivityFieldView* {
    return v != nullptr ? v->inputField(f) : nullptr;
  };
  const bool routingOpen = v != nullptr && v->routingPage() != nullptr;
  const float pictureChannel = picture != nullptr ? float(picture->channel()) : 0.0f;

  for (int k = 0; k < kRecords; ++k) {
    const size_t at = size_t(k * kRecordBytes);
    const uint8_t flags = r[at + zd::live::kFlagsByte];
    if (flags == 0) break;
    const uint8_t inputByte = r[at + zd::live::kInputByte];
    const int input = zd::live::legacyInputOf(inputByte);
    if (input >= limit) continue;
    const int s = inputByte & 1;
    const int n = r[at + zd::live::kValueByte];
    const int m = get16(r.data() + at + zd::live::kValueByte);
    const bool holds = (flags & zd::live::kHoldsSelection) != 0;
    const int f1 = mode1 != nullptr ? mode1->functionType() : 0;
    const int f2 = mode2 != nullptr ? mode2->functionType() : 0;
    const float n127 = float(n) / 127.0f;
    float a = 0.0f, b = -1.0f;

    if (s == 0) {
      switch (FunctionType(uint8_t(f1))) {
        case FunctionType::PitchBend:
        case FunctionType::RibbonNotePitchbend: a = float(m) / 16383.0f; break;
        case FunctionType::SetTransformerChannel:
        case FunctionType::TransformerChannelIncDecLinked:
          lastLegacyValue = n;
          a = 0.0f;
          b = float(n - 1) / 15.0f;
          break;
        case FunctionType::TransformerChannelJump: {
          const float lo = valueOf(field(InputField::Min1));
          const float hi = valueOf(field(InputField::Max1));
          if ((n127 - lo) * (n127 - lo) > (n127 - hi) * (n127 - hi)) {
            b = valueOf(field(InputField::Chan));
            a = 1.0f;
          } else {
            b = (pictureChannel - 1.0f) / 15.0f;
            a = 0.0f;
          }
          if (f2 == int(FunctionType::TransformerChannelJump) && !routingOpen && b > -1.0f &&
              ped != nullptr)
            ped->setSlotValue(1, b);
          break;
        }
        case FunctionType::DualControlChange:
        case FunctionType::DualKeyStroke:
          a = 0.0f;
          lastLegacyValue = n;
          b = n127;
          break;
        case FunctionType::HihatMode:
        case FunctionType::NoteMode:
          a = b = n127;
          pendingMeterLevel = a;
          lastLegacyValue = n;
          break;
        default:
          a = b = n127;
          lastLegacyValue = n;
          break;
      }
    } else {
      switch (FunctionType(uint8_t(f2))) {
        case FunctionType::DualControlChange:
        case FunctionType::DualKeyStroke:
          a = 0.0f;
          lastLegacyValue = n;
          b = n127;
          break;
        case FunctionType::SetTransformerChannel:
          lastLegacyValue = n;
          a = float(n - 1) / 15.0f;
          break;
        case FunctionType::TransformerChannelJump:
          if (n127 == valueOf(field(InputField::Max2))) {
            b = valueOf(field(InputField::Chn2));
            a = 1.0f;
          } else {
            b = (pictureChannel - 1.0f) / 15.0f;
            a = 0.0f;
          }
          if (f1 == int(FunctionType::TransformerChannelJump) && !routingOpen && b > -1.0f &&
              ped != nullptr)
            ped->setSlotValue(0, b);
          break;
        default:
          a = n127;
          lastLegacyValue = n;
          break;
      }
    }
    if (a > 1.0f) a = 0.0f;

    // Flash step.
    bool changed = false;
    const bool skipFlash = deviceFirmwareAtLeast(2, 6, 0, 7) && holds;
    if (!skipFlash && v != nullptr && input == currentInput.load()) {
      auto restartOneOf = [&](InputField lo, InputField hi) {
        ActivityFieldView* f =
            lastLegacyValue == rounded127(valueOf(field(lo))) ? field(lo) : field(hi);
        if (f != nullptr) f->restartIndicator();
        changed = true;
      };
      auto flashKey = [&](int which) {
        if (FlashingControlView* key = v->keyStrokeButton(which)) key->triggerFlash();
        changed = true;
      };
      const int f = s == 0 ? f1 : f2;
      const InputField lo = s == 0 ? InputField::Min1 : InputField::Min2;
      const InputField hi = s == 0 ? InputField::Max1 : InputField::Max2;
      // Key-stroke buttons 1 and 2 belong to the first switch, 3 and 4 to the second; a Key
      // Stroke shows only the first of its pair (the second is hidden), so that one flashes.
      const int firstKey = s == 0 ? 1 : 3;
      if (f == int(FunctionType::DualControlChange)) {
        restartOneOf(lo, hi);
      } else if (f == int(FunctionType::KeyStroke)) {
        flashKey(firstKey);
      } else if (f == int(FunctionType::DualKeyStroke)) {
        const bool low = lastLegacyValue == rounded127(valueOf(field(lo)));
        flashKey(low ? firstKey : firstKey + 1);
      }
    }

    // Jack values.
    const float value = (a == -1.0f && b != 0.0f) ? b : a;
    if (picture != nullptr && value != -1.0f &&
        (value != picture->jackValue(input, s) || changed)) {
      picture->setJackValues(input, s == 0 ? value : -1.0f, s == 1 ? value : -1.0f, holds ? 0 : 1,
                             true);
    }

    // Pedal picture and level indicator. The picture moves by the first number, as the jack
    // above does, for every kind and firmware: the jack and the picture show the same position.
    if (v != nullptr && input == currentInput.load()) {
      const bool inRange = a >= 0.0f && a <= 1.0f;
      const bool bSet = b != -1.0f;
      if (ped != nullptr && s == 1) {
        if (bSet) {
          if (inRange && ped->isShown()) ped->setLivePositions(-1.0f, a, true);
          if (b >= 0.0f && b <= 1.0f) ped->setSlotValue(1, b);
        } else if (inRange) {
          ped->setValues(-1.0f, a, true);
        }
      } else if (ped != nullptr) {
        const int kind = ped->pedalKind();
        const bool isSwitch = kind == 1 || kind == 3;
        if (deviceFirmwareAtLeast(2, 6, 1, 3)) {
          if (!bSet) {
            if (!routingOpen) {
              if (isSwitch) {
                if (a > -1.0f) ped->setSlotValue(0, a);
                if (ped->isShown()) ped->setLivePositions(std::min(1.0f, a), -1.0f, true);
              } else {
                ped->setValues(a, -1.0f, true);
              }
            }
          } else {
            if (ped->isShown()) ped->setLivePositions(std::min(1.0f, a), -1.0f, true);
            if (b >= 0.0f && b <= 1.0f && !routingOpen) ped->setSlotValue(0, b);
          }
        } else if (!routingOpen) {
          if (!bSet) {
            ped->setValues(a, -1.0f, true);
          } else {
            if (ped->isShown()) ped->setLivePositions(std::min(1.0f, a), -1.0f, true);
            if (b > -1.0f) ped->setSlotValue(0, b);
          }
        }
      }
      if (s == 0) {
        if (LevelIndicatorView* level = v->levelIndicator(); level != nullptr && level->isShown())
          level->setLevel(a);
      }
    }

    // Input follow, through the door.
    if ((flags & zd::live::kSelectsInput) != 0 && !holds) askInputFollow(input);
  }
  return true;
}

void ReportDecoder::handleLiveValues(const Report64& r) {
  EditorViews* v = links_.views;
  const int current = currentInput.load();
  if (r[2] == kInputStateLevels && r[1] == current) {
    const float levels[3] = {floatAt(r, 4), floatAt(r, 8), floatAt(r, 12)};
    for (int i = 0; i < 3; ++i) {
      float level = levels[i];
      if (level == 0.0f || std::isnan(level) || v == nullptr) continue;  // no news
      level = std::clamp(level, 0.0f, 1.0f);
      if (i == 0) {
        setValueOf(v->hihatMeter(), level);
      } else if (i == 1) {
        if (ActivityFieldView* f = v->inputField(InputField::Min2)) f->showActivity(level, 0);
        if (CurveEditorView* curve = v->curveEditor()) curve->setLiveValue(level);
      } else {
        if (ActivityFieldView* f = v->inputField(InputField::Max2)) f->showActivity(level, 0);
      }
    }
    return;
  }
  handleInputItem(r);
}

void ReportDecoder::handleInputItem(const Report64& r) {
  EditorViews* v = links_.views;
  const InputStateItem item = itemOf(r);
  const int j = r[5];
  const int w = get16(r.data() + 8);
  const int w2 = get16(r.data() + 10);
  const int limit = inputLimit(from_);
  const bool jackOk = j < limit;
  DevicePictureView* picture = v != nullptr ? v->devicePicture() : nullptr;
  PedalPictureView* ped = v != nullptr ? v->pedalPicture() : nullptr;
  const float fullScale = fullScaleOfModel(currentStatusWord());

  switch (item) {
    case InputStateItem::InputType: {
      const int input = r[1];
      const int kind = r[8];
      if (input < limit && links_.model != nullptr) links_.model->setJackInputType(input, kind);
      if (jackOk && picture != nullptr) picture->setJackPedalKind(j, kind);
      if (v != nullptr && input < limit && input == currentInput.load())
        v->layoutInputControls(kind);
      if (jackOk && j == currentInput.load()) layoutPending = false;
      break;
    }
    case InputStateItem::CalibrationLow:
    case InputStateItem::CalibrationHigh: {
      const float value = float(w) / fullScale;
      if (links_.model != nullptr)
        links_.model->applyDeviceParameter(
            uint8_t(item == InputStateItem::CalibrationLow ? CommandCode::SetCalibrationLow
                                                           : CommandCode::SetCalibrationHigh),
            value, 0, 0);
      if (v != nullptr) {
        if (CalibrationRangeView* range = v->calibrationRange())
          item == InputStateItem::CalibrationLow ? range->setLowValue(value)
                                                 : range->setHighValue(value);
      }
      break;
    }
    case InputStateItem::JackState: {
      if (!jackOk) break;
      if (r[3] == 0 && j != currentInput.load()) askInputFollow(j, InputAsks::ByJackState);
      if (picture != nullptr) picture->setJackPedalShown(j, w != 0);
      if (v != nullptr && j == currentInput.load()) {
        ControlView* calibrate = v->calibrateButton();
        if (calibrate != nullptr && calibrate->getValue() >= 0.5f) {
          calibrate->setValue(0.0f);
          calibrationRequest = -1;
        }
        if (w == 0) pendingMeterLevel = 0.0f;
        if (calibrate != nullptr) calibrate->setEnabled(w != 0);
        if (InputPanelView* panel = v->inputPanel();
            panel != nullptr && panel->isShaded() != (w == 0)) {
          panel->setShaded(w == 0);
          activationOverlayRequest = 1;
        }
      }
      break;
    }
    case InputStateItem::TestLogValue:
      if (testLogging) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", w);
        writeTestLog(text);
      }
      break;
    case InputStateItem::LivePosition:
      if (v != nullptr) {
        if (CalibrationRangeView* range = v->calibrationRange())
          range->setLivePosition(float(w) / (fullScale - float(r[7])));
      }
      break;
    case InputStateItem::Sensing:
      if (v != nullptr) setValueOf(v->sensingButton(), float(w));
      break;
    case InputStateItem::Polarity:
      if (v != nullptr && jackOk && j == currentInput.load()) {
        if (hasPolaritySwitch(rounded127(valueOf(v->pedalKindChooser())))) {
          if (PolaritySwitchView* polarity = v->polaritySwitch()) {
            if (w == kPolarityFlash)
              polarity->triggerFlash();
            else
              polarity->setSelectedIndex(w);
          }
          v->refreshPolaritySwitchOpacity();
        }
      }
      break;
    case InputStateItem::Channel: {
      const int c = w;
      const float normal = float(c - 1) / 15.0f;
      if (v != nullptr && v->routingPage() != nullptr)
        setValueOf(v->routingPage()->outputChannelField(), normal);
      const int f1 = v != nullptr && v->modeChooser(1) ? v->modeChooser(1)->functionType() : 0;
      const int f2 = v != nullptr && v->modeChooser(2) ? v->modeChooser(2)->functionType() : 0;
      const bool g = showsChannel(f1);
      const bool h = showsChannel(f2);
      if (ped != nullptr && (g || h)) {
        if (deviceFirmwareAtLeast(2, 8, -1, -1))
          ped->setValueTexts(g ? c : -1, h ? c : -1, false, true);
        else
          ped->setValues(g ? normal : -1.0f, h ? normal : -1.0f, false);
      }
      if (picture != nullptr) picture->setChannel(uint8_t(c));
      break;
    }
    case InputStateItem::FirstSwitch:
    case InputStateItem::SecondSwitch: {
      if (!jackOk) break;
      const bool first = item == InputStateItem::FirstSwitch;
      // A press asks for its input through the door; on the input shown it is the user's choice
      // of it.
      if (first && (w != 0 || j != currentInput.load())) askInputFollow(j);
      const float s = w != 0 ? 1.0f : 0.0f;
      if (ped != nullptr)
        first ? ped->setLivePositions(s, -1.0f, true) : ped->setLivePositions(-1.0f, s, true);
      if (picture != nullptr)
        picture->setJackValues(j, first ? s : -1.0f, first ? -1.0f : s, 0, w == 0);
      break;
    }
    case InputStateItem::RawReadings:
      if (v != nullptr) {
        if (ActivityFieldView* indicator = v->sensingIndicator()) indicator->restartIndicator();
      }
      if (jackOk && picture != nullptr) picture->setJackRawValues(j, w, w2);
      break;
    case InputStateItem::TransformerSwitched:
    case InputStateItem::TransformerVelocity:
    case InputStateItem::TransformerChannel: transformerItem(r, item); break;
    default: break;
  }
}

void ReportDecoder::setTransformerSlotByte(int instance, int byte, uint8_t value) {
  if (links_.model == nullptr || instance < 0 || instance >= TransformerPageView::kInstances)
    return;
  auto guard = links_.model->lock();
  DeviceModelRecord* record = links_.model->currentRecord();
  if (record == nullptr) return;
  record->header()[zd::layout::header::kTransformerSlots +
                   size_t(instance) * zd::layout::kTransformerSlotSize + size_t(byte)] = value;
}

void ReportDecoder::transformerItem(const Report64& r, InputStateItem item) {
  const int source = r[5];
  const int instance = r[6];
  if (instance >= TransformerPageView::kInstances || source >= TransformerPageView::kSources)
    return;
  EditorViews* v = links_.views;
  if (v == nullptr) return;
  const int w = get16(r.data() + 8);
  flash(v->transformerTab(), kFlashGreen);
  TransformerPageView* page = v->transformerPage();
  if (page == nullptr) return;
  if (item == InputStateItem::TransformerSwitched) {
    page->setInstanceEnabled(instance, w != 0);
    flash(page->sourceButton(source), kFlashGreen);
    page->flashInstance(instance, kFlashGreen);
    return;
  }
  const bool velocity = item == InputStateItem::TransformerVelocity;
  const int value = velocity ? (r[8] != 0 ? r[8] : 1) : r[8];
  setTransformerSlotByte(instance, velocity ? kSlotValue2 : kSlotOutputChannel,
                         uint8_t(value | kSlotFieldOn));
  const bool shown = page->currentInstance() == instance;
  ActivityFieldView* field = velocity ? page->velocityField() : page->channelField();
  if (shown) {
    setValueOf(field, velocity ? float(value) / 127.0f : float(value - 1) / 15.0f);
    setValueOf(velocity ? page->velocityCheck() : page->channelCheck(), 1.0f);
  }
  page->setInstanceEnabled(instance, true);
  flash(page->sourceButton(source), kFlashGreen);
  page->flashInstance(instance, kFlashGreen);
  ControlView* option = velocity ? page->velocityOption() : page->channelOption();
  if (shown && field != nullptr && valueOf(option) > 0.5f) {
    field->setTint(kFlashGreen);
    field->restartIndicator();
  }
}

// ---------------------------------------------------------------------------------------------
// Configuration reports

void ReportDecoder::handleRoutingState(const Report64& r) {
  EditorViews* v = links_.views;
  if (v == nullptr) return;
  if (RoutingPageView* page = v->routingPage()) {
    for (int i = 0; i < RoutingPageView::kRows; ++i)
      page->setFilterWord(i, get16(r.data() + 20 + 2 * i));
    if (ControlView* out = page->outputChannelField()) {
      setValueOf(page->oneChannelButton(), r[6]);
      if (ControlView* in = page->inputChannelField()) {
        in->setEnabled(r[6] != 0);
        in->setValue(float(r[5] >> 4) / 15.0f);
      }
      out->setValue(float(r[5] & 0x0F) / 15.0f);
      setValueOf(page->transposeField(), float(r[8]) / 127.0f);
    }
    setValueOf(page->loopButton(), r[7]);
    for (int i = 0; i < RoutingPageView::kResolutionSelectors; ++i)
      page->setResolution(i, r[size_t(9 + i)]);
    for (int i = 0; i < RoutingPageView::kRows; ++i)
      setValueOf(page->sendToTransformerButton(i), float(r[4] & (1u << i)));
  }
  if (TransformerPageView* page = v->transformerPage()) {
    for (int i = 0; i < TransformerPageView::kSources; ++i)
      setValueOf(page->sourceButton(i), float(r[4] & (1u << i)));
  }
}

void ReportDecoder::handleTransformerSetup(const Report64& r) {
  EditorViews* v = links_.views;
  if (v == nullptr) return;
  // The channel nibbles count from 0 since firmware 2.6.0.1, from 1 before it.
  const int plus = deviceFirmwareAtLeast(2, 6, 0, 1) ? 1 : 0;
  const int o = (r[5] & 0x0F) + plus;
  const int n = (r[5] >> 4) + plus;
  if (RoutingPageView* page = v->routingPage()) {
    if (ControlView* out = page->outputChannelField()) {
      if (ControlView* in = page->inputChannelField()) {
        setValueOf(page->oneChannelButton(), r[6]);
        in->setEnabled(r[6] != 0);
        in->setValue(float(n - 1) / 15.0f);
      }
      out->setValue(float(o - 1) / 15.0f);
    }
    for (int i = 0; i < RoutingPageView::kRows; ++i)
      setValueOf(page->sendToTransformerButton(i), float(r[4] & (1u << i)));
  }
  if (DevicePictureView* picture = v->devicePicture()) {
    picture->setSourceMask(r[4]);
    // The picture keeps the channel as the box's users count it, 1..16.
    picture->setChannel(uint8_t(std::clamp(o, 1, 16)));
  }
}

void ReportDecoder::handleTransformerTranspose(const Report64& r) {
  EditorViews* v = links_.views;
  const int t = r[4] & 0x7F;
  const int instance = r[1];
  if (v != nullptr) {
    if (RoutingPageView* routing = v->routingPage())
      setValueOf(routing->transposeField(), float(t) / 127.0f);
    TransformerPageView* page = v->transformerPage();
    if (page != nullptr && instance < TransformerPageView::kInstances) {
      setTransformerSlotByte(instance, kSlotValue1, uint8_t(t | kSlotFieldOn));
      if (page->currentInstance() == instance) {
        setValueOf(page->transposeField(), float(t) / 127.0f);
        setValueOf(page->transposeCheck(), 1.0f);
      }
      page->setInstanceEnabled(instance, true);
    }
  }
  transposeOverlayRequest = 0;
}

void ReportDecoder::handleInputConfig(const Report64& r) {
  using namespace zd::layout;
  EditorViews* v = links_.views;
  const int input = r[1];
  const int kind = r[kInputConfigHeader + jack::kInputType];
  if (input >= inputLimit(from_)) return;
  const bool current = input == currentInput.load();
  if (links_.model != nullptr) links_.model->setJackInputType(input, kind);
  if (v == nullptr) return;
  if (DevicePictureView* picture = v->devicePicture()) {
    picture->setJackPedalKind(input, kind);
    picture->setJackPedalShown(input, r[kInputConfigShown] != 0);
  }
  if (!current) return;
  // The window's own ask answered (the box stayed through a change of boxes): no page closes.
  showingOwnAnswer_ = door_.takeOwnAnswer(from_, input);
  v->layoutInputControls(kind);
  layoutPending = false;
  setValueOf(v->sensingButton(), r[kInputConfigHeader + jack::kSensing]);
  if (hasPolaritySwitch(rounded127(valueOf(v->pedalKindChooser())))) {
    const int polarityValue = r[kInputConfigHeader + jack::kPolarity];
    if (PolaritySwitchView* polarity = v->polaritySwitch()) {
      if (polarityValue == kPolarityFlash)
        polarity->triggerFlash();
      else
        polarity->setSelectedIndex(polarityValue);
    }
    v->refreshPolaritySwitchOpacity();
  }
  setValueOf(v->swapButton(), float(r[kInputConfigHeader + jack::kFlags] & jack::kFlagSwapButtons));
  if (kind == int(PedalKind::ThreeButtonFootswitch))
    v->applyTripleSwitchConfig(r.data() + kInputConfigPart);
  else if (kind == int(PedalKind::PianoPedals))
    v->applyTriplePedalConfig(r.data() + kInputConfigPart);
  else
    v->applyInputConfig(r.data() + kInputConfigPart, kind);
  showingOwnAnswer_ = false;
}

void ReportDecoder::handleSysExMessages(const Report64& r) {
  EditorViews* v = links_.views;
  if (v == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    SysExButtonView* button = v->sysExButton(i + 1);
    if (button == nullptr) continue;
    const size_t at = size_t(4 + 12 * i);
    const int length = std::min(int(r[at]), SysExButtonView::kMaxMessage);
    button->setMessage(r.data() + at + 1, length);
  }
}

// ---------------------------------------------------------------------------------------------
// Activity, monitor, test and logs

void ReportDecoder::handleMidiActivity(const Report64& r) {
  EditorViews* v = links_.views;
  if (v == nullptr) return;
  // The activity panel's lamps and the routing page's lamps and filter buttons each flash when
  // their view is there, whether or not the other is.
  ActivityPanelView* panel = v->activityPanel();
  RoutingPageView* routing = v->routingPage();
  auto panelLamp = [panel](MidiPort port, uint32_t colour) {
    if (panel != nullptr) flashLamp(panel->lamp(port), colour);
  };
  auto routingLamp = [routing](MidiPort port) {
    if (routing != nullptr) flashLamp(routing->portLamp(port), kFlashGreen);
  };
  static constexpr MidiPort kByte4Ports[4] = {MidiPort::DinIn, MidiPort::UsbIn, MidiPort::UsbOut,
                                              MidiPort::DinOut};
  static constexpr MidiPort kByte5Ports[4] = {MidiPort::UsbIn, MidiPort::DinIn, MidiPort::UsbOut,
                                              MidiPort::DinOut};
  for (int i = 0; i < 4; ++i) {
    if ((r[4] & (0x10 << i)) == 0) continue;
    panelLamp(kByte4Ports[i], kFlashGreen);
    routingLamp(kByte4Ports[i]);
  }
  for (int i = 0; i < 4; ++i) {
    if ((r[5] & (1 << i)) == 0) continue;
    panelLamp(kByte5Ports[i], kFilterGrey);
    if (routing != nullptr) {
      if (FlashingControlView* button = routing->filterButton(kByte5Ports[i]))
        button->triggerFlash();
    }
  }
  for (int i = 0; i < 4; ++i) {
    if ((r[4] & (1 << i)) == 0) continue;
    panelLamp(kByte4Ports[i], kFlashRed);
    routingLamp(kByte4Ports[i]);
  }
  const int firstSource = inputCountOfModel();
  // A source row the family does not have has no button to flash.
  const int sources = zd::routingRowsOf(modelFamily(-1)).usbIn + 1;
  TransformerPageView* page = v->transformerPage();
  const uint8_t groups[2] = {r[2], r[1]};
  for (int g = 0; g < 2; ++g) {
    for (int i = 0; i < TransformerPageView::kInstances; ++i) {
      if ((groups[g] & (1 << i)) == 0) continue;
      flash(v->transformerTab(), kTransformerAmber);
      if (page == nullptr) continue;
      const int source = firstSource + g;
      if (source < sources && source < TransformerPageView::kSources)
        flash(page->sourceButton(source), kTransformerAmber);
      page->flashInstance(i, kTransformerAmber);
    }
  }
}

void ReportDecoder::handleMonitorRecords(const Report64& r) {
  EditorViews* v = links_.views;
  MidiMonitorView* monitor = v != nullptr ? v->monitorPage() : nullptr;
  if (monitor == nullptr) return;
  const int count = std::min(int(r[2]), 7);
  for (int i = 0; i < count; ++i) {
    const size_t at = size_t(4 + 8 * i);
    monitor->addMessage(get32(r.data() + at), get32(r.data() + at + 4));
  }
}

void ReportDecoder::handleTestResult(const Report64& r) {
  EditorViews* v = links_.views;
  TestResultTableView* table = v != nullptr ? v->testResults() : nullptr;
  if (table == nullptr) return;
  if (table->rowCount() < TestResultTableView::kMaxRows) table->addRow(r.data() + 4);
  table->redraw();
}

void ReportDecoder::writeTestLog(const char* text) {
  if (!testLog.is_open()) {
    char folder[kPathCapacity] = {};
    folders().appDataFolder(folder, sizeof folder);
    if (folder[0] == 0) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    testLog.clear();
    testLog.open(std::string(folder) + "/data_log.txt", std::ios::out | std::ios::app);
    if (!testLog.is_open()) return;  // the line is lost; the next one tries again
  }
  testLog << text << "\r\n";
  testLog.flush();
}

void ReportDecoder::handleDataLog(const Report64& r) {
  // Created once per editor object; after the window's close released it, appended to again.
  const bool create = !dataLogOpened;
  if (create) {
    // On the desktop; without a desktop folder in the data folder, which the log then names.
    bool onDesktop = false;
    dataLogPath = folders().desktopOrDataFilePath(kDataLogFileName, &onDesktop);
    if (!dataLogPath.empty() && !onDesktop) {
      AppLog& log = links_.log != nullptr ? *links_.log : appLog();
      log.appendLogLine("No desktop folder, the data log is written to ", dataLogPath.c_str());
    }
  }
  if (create || dataLogReleased) {
    if (!dataLogPath.empty()) {
      std::error_code ec;
      if (create) std::filesystem::remove(dataLogPath, ec);
      dataLog.clear();
      dataLog.open(dataLogPath, std::ios::out | (create ? std::ios::trunc : std::ios::app));
    }
    dataLogOpened = true;
    dataLogReleased = false;
  }
  if (!dataLog.is_open()) return;
  for (int i = 0; i < 30; ++i) dataLog << get16(r.data() + 4 + 2 * i) << "\n";
}
