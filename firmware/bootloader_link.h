// The worker's own link to a box's bootloader: finds it among the present HID interfaces by its
// vendor and product id (on Linux a hidraw node with HID_ID 0003:000016C0:00000478), opens it
// with a handle of its own and writes one bootloader report at a time, retrying until a time-out.
// It never touches the boxes' handles or the HID manager's locks.
//
// A bootloader does not say which model its box is. What tells the box a run asked to reboot
// from any other box waiting in its bootloader is where and when its bootloader appears: a box
// restarts into its bootloader on the USB port it stood on, so where the bus tells ports, the
// bootloader that comes up on the box's port once the box has left it is the box's, and one on
// another port, or on none, is not, whenever it came. Where the box's port is not known, a run
// notes the bootloaders on the bus before it sends the reboot command and takes only one that
// appeared after it, once the box it asked has left the bus. The length of the output reports a
// bootloader declares tells its flash geometry: only one that declares the block report length of
// the run's model is taken.
// Bootloaders are told apart by their device ids, which the bus never gives another device (their
// paths are given to the next device that comes). When more than one bootloader could be the box,
// the run takes none of them.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/app_log.h"
#include "device/hid_platform.h"
#include "platform/hid/hid_bus.h"

inline constexpr int kBootloaderVendorId = 0x16C0;
inline constexpr int kBootloaderProductId = 0x0478;
// The longest report the bootloader takes: a 64-byte header and 1024 data bytes.
inline constexpr int kBootloaderMaxReport = 1088;

namespace zd {
// Whether the device id is among ids (device ids of bootloaders or boxes); also for USB ports.
bool listedDevice(const std::vector<std::string>& ids, const std::string& id);
// Whether an interface is a board's bootloader, or a box (of any model) running its program.
bool isBootloaderInterface(const hid::InterfaceInfo& info);
bool isBoxInterface(const hid::InterfaceInfo& info);
}  // namespace zd

// Which bootloader a run may take.
struct BootloaderChoice {
  // The length of the output reports of the model's bootloader (its block report length): one
  // that declares another length, or none, is never taken.
  int reportBytes = 0;
  // A run that sent its box the reboot command: none of the bootloaders present before it
  // (their device ids) is taken, and none at all while the box (its device id) is still on the
  // bus.
  bool onlyNew = false;
  std::vector<std::string> before;
  std::string boxDeviceId;
  // With onlyNew: the box's model and colour (its type code, 0 none, and its product id) and the
  // device ids of that model's boxes on the bus before the command. A box of the model and
  // colour that was not there before is the box back with its own program instead of its
  // bootloader, or one that cannot be told from it: while one is there no bootloader is taken.
  // A box of another colour is another box.
  int boxTypeCode = 0;
  int boxProductId = 0;
  std::vector<std::string> boxesBefore;
  // With onlyNew: the USB port the box stood on when the bus was noted (empty: not known). A
  // bootloader that comes up there is the box's, whatever else comes; one on another port, or on
  // none, is not, nor is a box of its model and colour running its program there.
  std::string boxPort;
  // A retry of a run that left its box in a bootloader: only these (device ids) may be the box.
  std::vector<std::string> onlyFrom;
  // Never taken, nor counted (device ids): boards left in their bootloaders by failed runs of
  // another model, which take only their own model's program.
  std::vector<std::string> never;
  // The same for the USB ports where such boards wait: a bootloader standing on one is never
  // taken, nor counted, but on the box's own port (boxPort), where the box the run asked to
  // restart has come up.
  std::vector<std::string> neverPorts;
  // Boards the user said are not the box of the failed run that holds their port (device ids):
  // such a port does not keep them from being taken.
  std::vector<std::string> released;
};

enum class BootloaderFound {
  None,     // no bootloader that may be the box (yet)
  One,      // exactly one: the box
  Several,  // more than one may be the box: the run takes none
  BoxBack,  // the box restarted its own program, or a box like it came (see boxesBefore): no
            // bootloader is taken
};

class BootloaderLink {
 public:
  // The interfaces are those of the manager's bus (whatever bus it has when the search runs).
  BootloaderLink(HID_Platform& hid, AppLog& log) : hid_(hid), log_(log) {}

  // The device ids of the bootloaders on the bus now (empty when the list cannot be had).
  std::vector<std::string> presentBootloaders() const;
  // The device ids of the boxes of this type code on the bus now.
  std::vector<std::string> presentBoxes(int typeCode) const;
  // Every interface on the bus now; false (empty) when the list cannot be had.
  bool present(std::vector<zd::hid::InterfaceInfo>& out) const { return hid_.bus().enumerate(out); }
  // The USB ports of the devices with these ids on the bus now, those known, each once.
  std::vector<std::string> portsOf(const std::vector<std::string>& deviceIds) const;
  // What a run notes before its reboot command, from one look at the bus: the device ids of the
  // bootloaders on it and of the boxes of this type code, and the USB port of the box with this
  // device id (empty when it is not known). False (all empty) when the list cannot be had.
  bool noteBus(int boxTypeCode, const std::string& boxDeviceId,
               std::vector<std::string>& bootloaders, std::vector<std::string>& boxes,
               std::string& boxPort) const;

  // Looks at the bus once: which bootloaders the choice may take (their device ids in
  // candidates), and so whether it takes one.
  BootloaderFound lookFor(const BootloaderChoice& choice,
                          std::vector<std::string>& candidates) const {
    return lookOn(hid_, choice, candidates);
  }
  // The same look on a manager's bus, for those that hold no link.
  static BootloaderFound lookOn(HID_Platform& hid, const BootloaderChoice& choice,
                                std::vector<std::string>& candidates);
  // Closes a handle left from before, then looks for the choice's bootloader and opens it when
  // there is exactly one. Logs "Found bootloader device" with its path on success. candidates:
  // as lookFor.
  BootloaderFound findBootloaderDevice(const BootloaderChoice& choice,
                                       std::vector<std::string>& candidates);

  // Writes one report (report id 0, then length bytes of data). A try that fails or times out
  // is logged, followed by a pause of retryPauseMs, and tried again while less than timeoutMs
  // has passed since the first try; each try waits at most for the time left. Returns 1 when a
  // try moved the report, 0 otherwise (also without an open bootloader, and for a length
  // outside 0..kBootloaderMaxReport).
  int bootloaderWrite(const uint8_t* data, int length, int timeoutMs, int retryPauseMs);

  void close() {
    handle_.reset();
    openId_.clear();
    openPort_.clear();
  }
  bool isOpen() const { return handle_ != nullptr; }
  // The device id and USB port of the bootloader open now; empty when none is (the port also
  // when it is not known).
  const std::string& openDeviceId() const { return openId_; }
  const std::string& openPort() const { return openPort_; }

 private:
  HID_Platform& hid_;
  AppLog& log_;
  std::unique_ptr<zd::hid::Handle> handle_;
  std::string openId_;
  std::string openPort_;
};
