// Notices HID device nodes appearing, disappearing or changing their permissions in a device
// folder (/dev by default), so that a running program looks for boxes plugged in after it
// started. Non-blocking and without a thread of its own: the owner polls it now and then, or when
// its descriptor becomes readable.
#pragma once
#include <string>

namespace zd::os {

class DeviceWatch {
 public:
  // Starts watching root for names that begin with namePrefix ("hidraw..." nodes by default;
  // "/dev/snd" with "midi" watches the MIDI devices). When the watch cannot be set up (no such
  // folder, no inotify) the object stays inert: ok() is false and poll() never reports a change.
  explicit DeviceWatch(const std::string& root = "/dev", const std::string& namePrefix = "hidraw");
  ~DeviceWatch();
  DeviceWatch(const DeviceWatch&) = delete;
  DeviceWatch& operator=(const DeviceWatch&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Readable while a change waits to be taken by poll() (a run loop may wait on it); -1 when
  // inert.
  int descriptor() const { return fd_; }
  // True when a watched node was created, deleted or had its attributes changed since the
  // last call (also when the kernel dropped events: something may have changed). Takes every
  // waiting event; never blocks.
  bool poll();

 private:
  int fd_ = -1;
  std::string prefix_;
};

}  // namespace zd::os
