// The standalone program's HID worker: one thread that runs the HID manager's I/O loop for the
// whole life of the program, and the handler of the device events that the loop raises on that
// thread. The standalone program keeps no configuration model, so its handler only recounts the
// boxes, selects the current one and asks every box for its state.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "device/hid_platform.h"
#include "device/updated_box.h"

class HostDeviceEvents {
 public:
  // How the handler waits before it sets a box's colour again after a firmware update.
  using SleepFunction = std::function<void(int ms)>;
  static constexpr int kColourRestoreDelayMs = zd::kColourRestoreDelayMs;

  explicit HostDeviceEvents(SleepFunction sleep = nullptr);
  // Uninstalls itself. The manager's callback must be cleared and its I/O loop stopped first.
  ~HostDeviceEvents();
  HostDeviceEvents(const HostDeviceEvents&) = delete;
  HostDeviceEvents& operator=(const HostDeviceEvents&) = delete;

  // Makes the handler the one that callback() reaches (null: none).
  static void install(HostDeviceEvents* handler);
  // The HID manager's DeviceEventCallback: hands the event to the installed handler.
  static void callback(int32_t event, zd::BoxNumberKey onIoThread);

  // One DeviceEvent code. Runs on the I/O thread (the key says so); codes it does not know are
  // ignored.
  void handle(int32_t event, zd::BoxNumberKey onIoThread);

  // True once after a box was lost or came back from a firmware update: the GUI thread then
  // stops the window's request for attention (the handler never touches the window itself).
  bool takeAttentionStop() { return attentionStop_.exchange(false); }
  // True once after the set of boxes changed: the GUI thread then counts the MIDI ports again.
  bool takePortRecount() { return portRecount_.exchange(false); }

 private:
  void recount(zd::BoxNumberKey onIoThread);
  // The box the update programmed, back: its colour, its reset, the window's choice.
  void welcomeUpdatedBox(zd::BoxNumberKey onIoThread);

  SleepFunction sleep_;
  std::atomic<bool> attentionStop_{false};
  std::atomic<bool> portRecount_{false};
  // Whether automatic updates are on, looked up the first time a box back from an update is owed
  // its colour or reset, and kept for the run: -1 not looked up yet, else 0 or 1.
  std::atomic<int> autoUpdate_{-1};
};

class HidWorker {
 public:
  explicit HidWorker(HID_Platform& hid) : hid_(hid) {}
  ~HidWorker() { stop(); }
  HidWorker(const HidWorker&) = delete;
  HidWorker& operator=(const HidWorker&) = delete;

  // Starts the thread (once; a running worker is left alone). False when the system gives no
  // thread (errno says why): the program then goes on without its boxes.
  bool start();
  // Clears the manager's device-event callback (so no event reaches the program while the
  // worker winds down), asks the loop to stop, waits until it says it has stopped and joins the
  // thread. The loop ends within one pass. Nothing happens when no thread runs.
  void stop();
  bool running() const { return thread_.joinable(); }
  // The goodbye to the first count open boxes once the worker has stopped (nothing while it
  // runs): each hears "disconnect", then they are closed.
  void releaseBoxes(int count);

 private:
  HID_Platform& hid_;
  std::thread thread_;
};
