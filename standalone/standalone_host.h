// The standalone program around the editor: its start-up (HID manager, legacy settings, settings,
// main window, editor, 10 ms timer, HID worker), the timer that drives the editor while anything
// happens (the program sleeps while nothing does), the main window's sizing at the editor's
// aspect ratio, the window actions behind the editor's window buttons and drag surfaces, and the
// orderly shutdown that stores the window's place and the settings and releases the boxes.
// Everything here runs on the GUI thread; the HID worker's device events reach it only through
// atomics, and it wakes the run loop after them while the idle rests.
#pragma once
#include <atomic>
#include <memory>
#include <string>

#include "app/app_folders.h"
#include "app/app_log.h"
#include "app/settings.h"
#include "device/hid_platform.h"
#include "platform/os/device_watch.h"
#include "platform/os/folders.h"
#include "platform/os/midi_ports.h"
#include "standalone/aspect_sizer.h"
#include "standalone/hid_worker.h"
#include "standalone/host_platform.h"
#include "standalone/product_ports.h"
#include "standalone/standalone_editor.h"
#include "standalone/window_geometry.h"
#include "ui/toolkit/vl_tilebar.h"

namespace VSTGUI {
class CVSTGUITimer;
}
class FirmwareProgrammer;

// What the host works with; the program passes the process-wide services, tests their own.
struct HostServices {
  AppFolders& folders;
  AppLog& log;
  AppSettings& settings;
  NoteNamingSettings& notes;
  HID_Platform& hid;
  HostPlatform& platform;
  // The environment, where the all-users data folders are looked up.
  zd::os::EnvLookup env;
  // The editor to show; null: the editor window (StandaloneEditorWindow).
  StandaloneEditorFactory makeEditor = nullptr;
  // How the device events wait before a colour restore; null: a real sleep.
  HostDeviceEvents::SleepFunction sleep = nullptr;
  // The MIDI output ports; null: the system's (ALSA sequencer).
  zd::os::MidiOutputs* midi = nullptr;
  // Where the MIDI devices appear; empty: nothing is watched beyond the boxes' own changes.
  std::string midiDeviceFolder = "/dev/snd";
  // The firmware programmer whose runs a quit waits for; null: the process-wide one.
  FirmwareProgrammer* programmer = nullptr;
};

// The services of this process: its folders, log, settings, HID manager and environment, with
// the window system given.
HostServices processHostServices(HostPlatform& platform);

// `zandrel --reset-maker-id`: the maker id goes into the settings file, whose other settings stay
// as they are, and nothing else happens (no window, no box). False when the file could not be
// written (the log says why).
bool storeResetMakerId(AppFolders& folders, AppLog& log, int32_t makerId);

class StandaloneHost final : public StandaloneWindowActions {
 public:
  static constexpr int kTimerPeriodMs = 10;
  static constexpr const char* kWindowTitle = "MIDI Zandrel Control";
  // The window size used when the settings file has none.
  static constexpr int kDefaultWidth = 500;
  static constexpr int kDefaultHeight = 300;

  explicit StandaloneHost(HostServices services);
  // Shuts down when the start-up succeeded and no shutdown has run yet.
  ~StandaloneHost();
  StandaloneHost(const StandaloneHost&) = delete;
  StandaloneHost& operator=(const StandaloneHost&) = delete;

  // After the last thing happened (a window event, a report, a device event, a timer of the
  // editor's) the editor's idle keeps its 10 ms period this long, so that what the editor does
  // over several idles ends on time (a snapshot waits 3 s for the box's answer); then the
  // program sleeps until something happens again.
  static constexpr int64_t kIdleLingerMs = 5000;
  // A timer of the editor's that fires at least this often (a flash, a meter, an animation) keeps
  // the idle at its period. A slower one (the firmware page's 500 ms status check, a blink) lets
  // it rest: the resting idle runs once just after each of its ticks, for what the tick did.
  static constexpr uint32_t kBusyTimerMs = 50;

  // The start-up sequence. False when no main window could be made: nothing is left running.
  bool initInstance();
  // The 10 ms timer's work: the editor's idle, or the shutdown once a quit was asked for. A quit
  // asked for while a firmware run writes a box waits for the run's end (the window says so), so
  // that no box is left half programmed; a run that fails calls the quit off while the window is
  // there. The timer runs while anything happens and rests once nothing has for kIdleLingerMs.
  void uiTimerTick();
  // Something happened (the run loop handled a window event or was woken): the idle runs now
  // and again every 10 ms.
  void onActivity();
  // Whether the idle runs at its 10 ms period (false while it rests).
  bool idleRunning() const;
  // The shutdown sequence: waits for a firmware run under way to end (a quit by a signal or a
  // lost window system comes straight here), stops the HID worker, stores the window's place and
  // the settings, says goodbye to the boxes and closes them, closes the editor and ends the run
  // loop. Runs once; later calls do nothing.
  void shutdownApplication();
  bool isRunning() const { return started_ && !shutDown_; }

  // The main window got a size from someone else (the window manager, the user): the size is
  // brought to the editor's ratio, at least the minimum and at most what the screen's work area
  // holds (a window that would then stand partly outside it is moved back in), and the editor
  // follows. A maximised window keeps what it is given.
  void onWindowResized(int width, int height);
  // The main window stands at a new place with that size: a window of its normal size (not
  // maximised) keeps the place for the settings.
  void onWindowMoved(int x, int y, int width, int height);
  // Another program destroyed the main window: the program ends as after a close, storing the
  // window's last known place and size; with nothing left to show an error in, it ends after a
  // firmware run under way whatever the run's outcome.
  void onWindowGone();
  // A drag surface of the editor: press, move while pressed, release.
  void dragWindow(WindowDragPhase phase);

  // StandaloneWindowActions. requestQuit only sets a flag (a signal handler may call it).
  void requestQuit() override { quitRequested_.store(true); }
  void toggleMaximized() override;
  void minimize() override;
  void setTopMost(bool on, bool force) override;
  bool isTopMost() const override { return s_.settings.topMost.load(); }
  void requestAttention(bool on) override;
  int productPortCount() const override { return ports_.productPortCount(); }
  bool resetMessageReady() const override;
  bool sendRestartSysEx() override;

  StandaloneEditor* editor() const { return editor_.get(); }
  float aspectRatio() const { return aspectRatio_; }
  bool isMaximized() const { return isMaximized_; }
  bool quitRequested() const { return quitRequested_.load(); }
  // data folder + "/Snaps", where the snapshot page keeps its folders.
  const std::string& snapshotRootFolder() const { return snapshotRoot_; }

 private:
  void configureHid();
  // The work of one uiTimerTick.
  void tick();
  void readStoredSettings();
  bool openMainWindow(const WindowGeometry& g);
  // The window has this size now: the frame takes it, the scale follows the width, and the whole
  // frame is drawn again a few idle calls later.
  void applyWindowSize(int width, int height);
  // The largest window at the editor's ratio that fits into width x height (no smaller than the
  // minimum).
  Proposal largestWithin(int width, int height) const;
  // Whether the window is maximised now: by the window manager (whoever asked), or by this host
  // where no window manager does it.
  bool maximisedNow() const;
  // The window's place and size now, as those of its normal state (not maximised).
  void noteNormalGeometry();
  // The drag's first move with the button held: the window manager is asked to move the window
  // from where the press was; false when none takes the move.
  bool handOffMove();
  void storeGeometryAndSettings();
  void releaseBoxes();
  // Whether the editor has work for its next idle calls whatever else happens: a timer of its
  // own runs (a flash fading, a meter falling, an animation, a tip on its way), reports wait in
  // the ring, a redraw is counted down, a firmware update runs, or a view waits to be drawn.
  bool idleDue() const;
  // A MIDI device came or went: the product's ports are counted again.
  void onMidiDeviceChange();
  // The idle runs at its period from now on.
  void runIdle();
  // The idle rests: the timer stops, or waits for the next tick of a slow timer of the editor's.
  // A report or device event that came since the last tick runs the idle once more instead.
  void rest(int64_t now);
  FirmwareProgrammer& programmer() const;

  HostServices s_;
  std::unique_ptr<zd::os::MidiOutputs> systemMidi_;  // when the services name none
  ProductPorts ports_;
  std::unique_ptr<zd::os::DeviceWatch> midiWatch_;
  HostDeviceEvents events_;
  HidWorker worker_;
  std::unique_ptr<StandaloneEditor> editor_;
  std::unique_ptr<HostWindow> window_;
  VSTGUI::CVSTGUITimer* timer_ = nullptr;  // owned
  std::string snapshotRoot_;

  ScreenSize screen_;
  FrameExtras extras_;  // window size minus client size: none, the frame is the window
  float aspectRatio_ = 1.f;
  int width_ = 0;  // the size the editor has now
  int height_ = 0;
  SizingMode sizingMode_ = SizingMode::WidthLeads;
  // A size this host corrected; when the window manager insists on it, it is taken as it is.
  int refusedWidth_ = -1;
  int refusedHeight_ = -1;
  // -1 nothing; 0: the next tick ends the frame's sizing state and redraws the frame.
  int frameFlagCountdown_ = -1;

  bool isMaximized_ = false;  // what the last toggle asked for; not read back from the window
  // This host filled the screen with the window itself (no window manager maximises it).
  bool selfMaximised_ = false;
  // The window's place and size when it last stood neither maximised nor sized by a maximise:
  // what a restore without a window manager gives back, and what the settings keep of a window
  // closed while maximised.
  WindowGeometry normalGeometry_;

  // A drag that this host performs itself (no window manager took it).
  bool draggingByHand_ = false;
  // A press on a drag surface whose first move with the button held hands the move to the
  // window manager.
  bool handOffPending_ = false;
  // Where the pointer was at the press that started the drag (known: it could be read).
  bool dragStartKnown_ = false;
  int dragStartCursorX_ = 0;
  int dragStartCursorY_ = 0;
  WindowGeometry dragStartRect_;

  // When something last happened (steady clock); the idle rests kIdleLingerMs after it.
  int64_t lastActivityMs_ = 0;
  bool resting_ = false;      // the idle rests (the timer stopped or waiting for a slow timer)
  bool inTick_ = false;       // uiTimerTick is running
  bool midiWatched_ = false;  // the run loop watches the MIDI devices' folder

  std::atomic<bool> quitRequested_{false};
  // A quit came while a firmware run was under way (or in the tick since the last): it goes on
  // only when that run completed.
  bool quitWaitsForRun_ = false;
  bool windowGone_ = false;     // another program destroyed the main window
  uint64_t runsEndedSeen_ = 0;  // the programmer's count of ended runs at the last tick
  bool started_ = false;
  bool shutDown_ = false;
};
