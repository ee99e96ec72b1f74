#include "standalone/standalone_host.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "app/settings_writer.h"
#include "device/command.h"
#include "device/selection.h"
#include "firmware/firmware_programmer.h"
#include "firmware/firmware_state.h"
#include "platform/gui/vstgui.h"
#include "platform/os/clock.h"
#include "standalone/legacy_settings.h"
#include "standalone/editor_window.h"
#include "ui/toolkit/vl_bug_report_button.h"

using namespace VSTGUI;

namespace {
// Idle calls after a resize until the whole frame is drawn again.
constexpr int kRedrawAfterResize = 5;

// The bug report's firmware version: the current box's, as the recount left it or the box
// reported it, in four numbers.
void currentFirmwareText(char* text, bool, int32_t length) {
  if (!text || length <= 0) return;
  const FirmwareVersion v = currentFirmware();
  std::snprintf(text, size_t(length), "%d.%d.%d.%d", v.major, v.minor, v.patch, v.build);
}
}  // namespace

namespace {
zd::os::MidiOutputs& midiOf(const HostServices& s, std::unique_ptr<zd::os::MidiOutputs>& own) {
  if (s.midi) return *s.midi;
  own = zd::os::makeAlsaMidiOutputs();
  return *own;
}
}  // namespace

HostServices processHostServices(HostPlatform& platform) {
  return HostServices{appFolders(),
                      appLog(),
                      appSettings(),
                      noteNamingSettings(),
                      hidManager(),
                      platform,
                      zd::os::processEnvironment()};
}

bool storeResetMakerId(AppFolders& folders, AppLog& log, int32_t makerId) {
  if (!isValidResetMakerId(makerId)) return false;
  // The settings as the program's start reads them (a file without a window size gives the
  // default), written back as its exit would write them.
  AppSettings settings;
  NoteNamingSettings notes;
  settings.lastx = StandaloneHost::kDefaultWidth;
  settings.lasty = StandaloneHost::kDefaultHeight;
  readSettingsFile(folders, settings, notes);
  settings.resetMakerId = makerId;
  return writeSettingsFile(folders, log, settings, notes);
}

StandaloneHost::StandaloneHost(HostServices services)
    : s_(std::move(services)), ports_(midiOf(s_, systemMidi_)), events_(s_.sleep), worker_(s_.hid) {
  if (!s_.midiDeviceFolder.empty())
    midiWatch_ = std::make_unique<zd::os::DeviceWatch>(s_.midiDeviceFolder, "midi");
}

StandaloneHost::~StandaloneHost() { shutdownApplication(); }

bool StandaloneHost::initInstance() {
  if (started_ || shutDown_) return false;
  configureHid();

  s_.settings.lastx = kDefaultWidth;
  s_.settings.lasty = kDefaultHeight;
  if (snapshotRoot_.empty()) {
    char data[kPathCapacity];
    s_.folders.appDataFolder(data, sizeof data);
    if (data[0]) snapshotRoot_ = std::string(data) + "/Snaps";
  }
  copyLegacySettings(s_.folders, s_.env);
  readStoredSettings();

  screen_ = s_.platform.screenSize();
  const WindowGeometry g = startupWindowGeometry(
      s_.settings.lastx.load(), s_.settings.lastXPos.load(), s_.settings.lastYPos.load(), screen_);
  if (!openMainWindow(g)) {
    s_.hid.deviceEventCallback = nullptr;
    HostDeviceEvents::install(nullptr);
    return false;
  }
  started_ = true;
  runsEndedSeen_ = programmer().runsEnded();
  // The editor names the plug-in's firmware text when it is made: the program's own comes back.
  VLBugReportButton::setFirmwareText(&currentFirmwareText);

  timer_ = new CVSTGUITimer([this](CVSTGUITimer*) { uiTimerTick(); }, kTimerPeriodMs, true);
  lastActivityMs_ = zd::os::steadyMs();
  // The run loop sleeps until something happens: a window event, a wake from the HID worker
  // (reports in the ring, a device event), a MIDI device coming or going.
  s_.platform.setActivityHandler([this] { onActivity(); });
  if (midiWatch_)
    midiWatched_ =
        s_.platform.watchDescriptor(midiWatch_->descriptor(), [this] { onMidiDeviceChange(); });

  // The first idle ends the sizing state and draws the whole frame.
  editor_->setSizing(true);
  frameFlagCountdown_ = 0;
  aspectRatio_ = 1.f;
  if (editor_->isOpen()) {
    if (CFrame* frame = editor_->getFrame()) {
      const CRect size = frame->getViewSize();
      if (size.getHeight() > 0) aspectRatio_ = float(size.getWidth() / size.getHeight());
    }
  }
  // The window manager keeps the window's own width : height (a rounded ratio would not hold
  // it, and the manager would trim every size it gives).
  window_->setSizeHints({kMinimumWindowWidth, kMinimumWindowHeight, width_ - extras_.width,
                         height_ - extras_.height});

  // The editor is open, so the worker's first device events find it.
  s_.hid.autoRescan = 1;
  s_.hid.consumerWake.resume();
  s_.hid.consumerWake.setCallback(s_.platform.wakeFunction());
  if (!worker_.start()) {
    const int error = errno;
    s_.log.appendLogLine("ERROR: The device link cannot start, the system gives it no thread: ",
                         std::strerror(error));
  }

  if (s_.settings.topMost.load()) window_->setAlwaysOnTop(true);
  setWindowDragHooks(
      {[this](WindowDragPhase phase) { dragWindow(phase); }, [this] { toggleMaximized(); }});
  return true;
}

void StandaloneHost::configureHid() {
  VLBugReportButton::setProgramType(VLBugReportButton::ProgramType::Standalone);
  VLBugReportButton::setFirmwareText(&currentFirmwareText);
  installZandrelFilter(s_.hid);
  s_.hid.packetCallback = nullptr;
  setModelMirror(nullptr);  // the standalone program keeps no model of the boxes
  HostDeviceEvents::install(&events_);
  s_.hid.deviceEventCallback = &HostDeviceEvents::callback;
}

void StandaloneHost::readStoredSettings() {
  readSettingsFile(s_.folders, s_.settings, s_.notes);
  chooseStoredBoxNumber(s_.settings.curDevice.load());
  currentInput = s_.settings.curJack.load();
}

bool StandaloneHost::openMainWindow(const WindowGeometry& g) {
  StandaloneEditorFactory make = s_.makeEditor ? s_.makeEditor : &StandaloneEditorWindow::make;
  editor_ = make(*this);
  if (!editor_) return false;
  editor_->setUiScale(float(g.width - extras_.width) / float(StandaloneEditor::kDesignWidth));
  editor_->setWindowSize(g.width - extras_.width, g.height - extras_.height);
  if (editor_->open(nullptr)) window_ = s_.platform.windowOf(editor_->getFrame());
  if (!window_) {
    editor_->close();
    editor_.reset();
    return false;
  }
  width_ = g.width;
  height_ = g.height;
  normalGeometry_ = g;
  window_->setTitle(kWindowTitle);
  window_->setUndecorated();
  window_->moveTo(g.x, g.y);
  window_->setResizeHandler([this](int w, int h) { onWindowResized(w, h); });
  window_->setMoveHandler([this](int x, int y, int w, int h) { onWindowMoved(x, y, w, h); });
  window_->setCloseHandler([this] { requestQuit(); });
  window_->setGoneHandler([this] { onWindowGone(); });
  return true;
}

void StandaloneHost::uiTimerTick() {
  // A tick never runs inside another: the kit of an offscreen window (the renderer's, the tests')
  // fires the due timers, this one too, from inside the editor's idle.
  if (!isRunning() || inTick_) return;
  inTick_ = true;
  tick();
  inTick_ = false;
}

void StandaloneHost::tick() {
  // Reports and device events count as something happening, as they come while the idle runs.
  if (s_.hid.consumerWake.takeDelivered()) lastActivityMs_ = zd::os::steadyMs();
  if (events_.takeAttentionStop()) window_->setAttention(false);
  // A device change (a box over HID, or a MIDI device coming or going): the product's MIDI
  // ports are counted again. The run loop tells of the MIDI devices where it can.
  const bool midiChanged = midiWatch_ && !midiWatched_ && midiWatch_->poll();
  if (events_.takePortRecount() || midiChanged) ports_.countProductPorts();
  // A quit waits while a box is being programmed; the page says so meanwhile. A run that ends
  // in an error keeps the program: the quit is called off, and the page shows the error and what
  // can be tried again.
  const FirmwareProgrammer& worker = programmer();
  const bool busy = worker.busy();
  const uint64_t runsEnded = worker.runsEnded();  // read after busy: set before it turns false
  if (quitRequested_.load()) {
    // A run under way, or one that ended since the last tick: the quit came during it.
    if (busy || runsEnded != runsEndedSeen_) quitWaitsForRun_ = true;
    if (!busy && quitWaitsForRun_ && worker.lastRunFailed() && !windowGone_) {
      s_.log.appendLogLine("The firmware update failed: the program stays open", nullptr);
      quitRequested_.store(false);
    }
  }
  if (!quitRequested_.load()) quitWaitsForRun_ = false;
  runsEndedSeen_ = runsEnded;
  const bool quitting = quitRequested_.load() && !busy;
  quitAfterRun = quitRequested_.load() && !quitting;
  if (editor_->isOpen() && !quitting) {
    if (frameFlagCountdown_ == 0) {
      editor_->setSizing(false);
      editor_->requestRedraw(0);
      frameFlagCountdown_ = -1;
    }
    editor_->idle();
  }
  if (quitting) {
    shutdownApplication();
    return;
  }
  // Nothing has happened for a while and nothing is due: the idle rests until something does.
  const int64_t now = zd::os::steadyMs();
  if (idleDue()) {
    lastActivityMs_ = now;
    if (resting_) runIdle();
  } else if (resting_ || now - lastActivityMs_ >= kIdleLingerMs) {
    rest(now);
  }
}

void StandaloneHost::runIdle() {
  resting_ = false;
  s_.hid.consumerWake.resume();
  if (!timer_) return;
  if (timer_->getFireTime() != uint32_t(kTimerPeriodMs)) timer_->setFireTime(kTimerPeriodMs);
  if (!timer_->isRunning()) timer_->start();
}

void StandaloneHost::rest(int64_t now) {
  if (!timer_) return;
  if (!s_.hid.consumerWake.tryRest()) {
    runIdle();
    return;
  }
  resting_ = true;
  // A slow timer of the editor's still runs: the idle runs a millisecond after its next tick.
  const int64_t next = TimerPump::nextFireTime(timer_);
  if (next < 0)
    timer_->stop();
  else
    timer_->setFireTime(uint32_t(std::max<int64_t>(next - now, 0) + 1));
}

bool StandaloneHost::idleDue() const {
  // Busy timers of the kit besides this one: flashes, meters, animations, tips.
  if (TimerPump::anyRunningWithin(kBusyTimerMs, timer_)) return true;
  if (!s_.hid.packetRing.empty() || firmwareUpdateRunning.load()) return true;
  if (quitRequested_.load()) return true;  // a quit that waits for a run looks at every tick
  if (frameFlagCountdown_ >= 0 || editor_->idleWorkPending()) return true;
  // Views marked dirty count too (one marked while it was drawn waits for the next idle).
  const CFrame* frame = editor_->getFrame();
  return frame && frame->hasDirtyRegion();
}

void StandaloneHost::onActivity() {
  if (!isRunning()) return;
  lastActivityMs_ = zd::os::steadyMs();
  if (!timer_ || !resting_) return;
  // Woken from a rest: the idle runs at once, then on its period.
  runIdle();
  uiTimerTick();
}

bool StandaloneHost::idleRunning() const { return timer_ && timer_->isRunning() && !resting_; }

void StandaloneHost::onMidiDeviceChange() {
  if (!midiWatch_ || !midiWatch_->poll()) return;
  ports_.countProductPorts();
  onActivity();
}

void StandaloneHost::applyWindowSize(int width, int height) {
  width_ = width;
  height_ = height;
  const int clientWidth = width - extras_.width, clientHeight = height - extras_.height;
  editor_->resizeFrame(clientWidth, clientHeight);
  // The whole layout stays in view; a window of another shape (maximised) shows the window's
  // background beside it.
  editor_->setUiScale(layoutScaleFor(clientWidth, clientHeight, StandaloneEditor::kDesignWidth));
  editor_->requestRedraw(kRedrawAfterResize);
}

void StandaloneHost::onWindowResized(int width, int height) {
  if (!isRunning()) return;
  editor_->setSizing(true);
  frameFlagCountdown_ = 0;
  const bool insisted = width == refusedWidth_ && height == refusedHeight_;
  refusedWidth_ = refusedHeight_ = -1;
  // A maximised window fills what the window manager gives it (also when it was maximised by
  // the window manager's own means).
  if (isMaximized_ || window_->isMaximizedNow()) {
    applyWindowSize(width, height);
    return;
  }
  // A size within a pixel of the ratio is what a window manager that keeps the announced ratio
  // gives: answering it with another request would start a resize that never ends.
  Proposal p{0, 0, width, height};
  if (!insisted && !keepsRatio(width, height, extras_, aspectRatio_)) {
    // The width leads unless only the height changed.
    const SizingEdge edge =
        width != width_ || height == height_ ? SizingEdge::Right : SizingEdge::Bottom;
    sizingMode_ = *sizingModeOfEdge(int(edge));
    EdgeRect r{0, 0, width, height};
    correctSizingRect(int(edge), r, extras_, aspectRatio_);
    p = atLeastMinimum({0, 0, r.width(), r.height()}, extras_, aspectRatio_);
  }
  // Never larger than the screen's work area: the largest size at the ratio that it holds.
  const WindowGeometry area = s_.platform.workArea();
  const bool bounded =
      area.width > 0 && area.height > 0 && (p.width > area.width || p.height > area.height);
  if (bounded) p = largestWithin(area.width, area.height);
  if (p.width != width || p.height != height) {
    refusedWidth_ = width;
    refusedHeight_ = height;
  }
  applyWindowSize(p.width, p.height);
  WindowGeometry g;
  if (bounded && window_->geometry(g)) {
    // The whole window stands in the work area.
    const int x = std::max(area.x, std::min(g.x, area.x + area.width - p.width));
    const int y = std::max(area.y, std::min(g.y, area.y + area.height - p.height));
    if (x != g.x || y != g.y) window_->moveTo(x, y);
  }
  noteNormalGeometry();
}

void StandaloneHost::onWindowMoved(int x, int y, int width, int height) {
  if (!isRunning() || selfMaximised_) return;
  // A move of a maximise (the window manager puts the window at the screen's corner) comes with
  // the maximised size.
  if (width != normalGeometry_.width || height != normalGeometry_.height) return;
  normalGeometry_.x = x;
  normalGeometry_.y = y;
}

void StandaloneHost::noteNormalGeometry() {
  WindowGeometry g;
  if (!window_->geometry(g)) return;
  normalGeometry_ = {g.x, g.y, width_, height_};
}

bool StandaloneHost::maximisedNow() const {
  return selfMaximised_ || (window_ && window_->isMaximizedNow());
}

void StandaloneHost::onWindowGone() {
  if (!isRunning() || windowGone_) return;
  windowGone_ = true;
  s_.log.appendLogLine("The window was destroyed by another program: the program ends", nullptr);
  requestQuit();
}

Proposal StandaloneHost::largestWithin(int width, int height) const {
  EdgeRect r{0, 0, width, 0};
  correctSizingRect(int(SizingEdge::Right), r, extras_, aspectRatio_);
  if (r.height() > height) {
    r = {0, 0, 0, height};
    correctSizingRect(int(SizingEdge::Bottom), r, extras_, aspectRatio_);
  }
  return atLeastMinimum({0, 0, r.width(), r.height()}, extras_, aspectRatio_);
}

void StandaloneHost::toggleMaximized() {
  if (!isRunning()) return;
  const bool maximize = !isMaximized_;
  editor_->setSizing(true);
  // The place and size to come back to, and to keep when the program ends maximised (a window
  // the window manager maximised by its own means already stands elsewhere).
  if (maximize && !maximisedNow()) noteNormalGeometry();
  if (!window_->setMaximized(maximize)) {
    // No window manager does it: the window fills the screen at the editor's ratio, and comes
    // back to where it was.
    if (maximize) {
      if (screen_.width > 0 && screen_.height > 0) {
        const Proposal p = largestWithin(screen_.width, screen_.height);
        window_->moveTo(0, 0);
        applyWindowSize(p.width, p.height);
        selfMaximised_ = true;
      }
    } else if (normalGeometry_.width > 0) {
      selfMaximised_ = false;
      window_->moveTo(normalGeometry_.x, normalGeometry_.y);
      applyWindowSize(normalGeometry_.width, normalGeometry_.height);
    }
  }
  isMaximized_ = maximize;
  frameFlagCountdown_ = 0;
}

void StandaloneHost::requestAttention(bool on) {
  if (isRunning()) window_->setAttention(on);
}

bool StandaloneHost::resetMessageReady() const {
  return isValidResetMakerId(s_.settings.resetMakerId.load());
}

bool StandaloneHost::sendRestartSysEx() {
  const int32_t maker = s_.settings.resetMakerId.load();
  if (!isValidResetMakerId(maker)) {
    s_.log.appendLogLine("Reset message not sent: no maker id is set", nullptr);
    return false;
  }
  const int sent = ports_.sendRestartSysEx(maker);
  const std::string detail = std::to_string(sent);
  s_.log.appendLogLine("Reset message sent to MIDI ports:", detail.c_str());
  return true;
}

void StandaloneHost::minimize() {
  if (isRunning()) window_->minimize();
}

void StandaloneHost::setTopMost(bool on, bool force) {
  if (on == s_.settings.topMost.load() && !force) return;
  s_.settings.topMost = on;
  if (isRunning()) window_->setAlwaysOnTop(on);
}

void StandaloneHost::dragWindow(WindowDragPhase phase) {
  if (!isRunning()) return;
  switch (phase) {
    case WindowDragPhase::kPress:
      // Nothing moves yet: a click (press and release together, a tap) or the first press of
      // a double click must not start a move that outlasts the button. The drag is measured
      // from where the pointer was at the press (it may have moved on by the time the press is
      // handled) and from where the window stood then.
      dragStartKnown_ = window_->pressPosition(dragStartCursorX_, dragStartCursorY_) ||
                        window_->pointerPosition(dragStartCursorX_, dragStartCursorY_);
      draggingByHand_ = dragStartKnown_ && window_->geometry(dragStartRect_);
      handOffPending_ = true;
      break;
    case WindowDragPhase::kMove: {
      if (std::exchange(handOffPending_, false) && handOffMove()) {
        // The button is still down: the window manager moves the window from here and takes
        // the button's release. The press ends at once, as if the button had come up here.
        draggingByHand_ = false;
        if (CFrame* frame = editor_->getFrame()) {
          frame->doAfterEventProcessing([frame] {
            CPoint where = frame->getCurrentMouseLocation();
            where.x *= frame->getZoom();
            where.y *= frame->getZoom();
            frame->platformOnMouseUp(where, CButtonState(kLButton));
          });
        }
        return;
      }
      int x = 0, y = 0;
      if (!draggingByHand_ || !window_->pointerPosition(x, y)) return;
      window_->moveTo(dragStartRect_.x + x - dragStartCursorX_,
                      dragStartRect_.y + y - dragStartCursorY_);
      break;
    }
    case WindowDragPhase::kRelease:
      draggingByHand_ = false;
      handOffPending_ = false;
      editor_->setWindowMoving(false);
      editor_->requestRedraw(1);
      break;
  }
}

bool StandaloneHost::handOffMove() {
  int pressX = dragStartCursorX_, pressY = dragStartCursorY_;
  if (!dragStartKnown_ && !window_->pointerPosition(pressX, pressY)) return false;
  return window_->beginSystemMove(pressX, pressY);
}

void StandaloneHost::storeGeometryAndSettings() {
  AppSettings& s = s_.settings;
  WindowGeometry g;
  if (window_ && window_->geometry(g)) {
    // A window closed maximised keeps the place and size it had before it was maximised.
    if ((maximisedNow() || (windowGone_ && isMaximized_)) && normalGeometry_.width > 0)
      g = normalGeometry_;
    s.lastx = g.width;
    s.lasty = g.height;
    // The place is kept whole on the screen, wherever the window was left (an X window may
    // stand partly left of the screen without being minimised): the options of this run are
    // written in every case.
    const ScreenSize screen = s_.platform.screenSize();
    const WindowGeometry kept = storedWindowGeometry(g, screen.width > 0 ? screen : screen_);
    s.lastXPos = kept.x;
    s.lastYPos = kept.y;
  }
  s.curDevice = boxNumberToStore();
  s.curJack = currentInput.load();
  writeSettingsFile(s_.folders, s_.log, s, s_.notes);
}

void StandaloneHost::releaseBoxes() {
  const int count = deviceCount.load();
  if (count == 0) return;
  deviceCount = 0;
  worker_.releaseBoxes(count);
}

FirmwareProgrammer& StandaloneHost::programmer() const {
  return s_.programmer != nullptr ? *s_.programmer : firmwareProgrammer();
}

void StandaloneHost::shutdownApplication() {
  if (!started_ || shutDown_) return;
  shutDown_ = true;
  if (programmer().busy()) {
    // Nothing ends a run that writes a box: the program goes once it is over.
    s_.log.appendLogLine("Quitting once the firmware update has ended", nullptr);
    programmer().waitForRun();
  }
  quitAfterRun = false;
  if (s_.log.recordingStream.is_open()) s_.log.closeDataRecording();
  worker_.stop();
  s_.hid.consumerWake.setCallback(nullptr);
  s_.platform.setActivityHandler(nullptr);
  if (midiWatch_ && midiWatched_) s_.platform.unwatchDescriptor(midiWatch_->descriptor());
  midiWatched_ = false;
  HostDeviceEvents::install(nullptr);
  storeGeometryAndSettings();
  if (timer_) {
    timer_->stop();
    timer_->forget();
    timer_ = nullptr;
  }
  releaseBoxes();
  setWindowDragHooks({});
  window_.reset();
  editor_->close();
  s_.platform.quit();
  editor_.reset();
}
