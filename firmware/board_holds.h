// What failed firmware runs keep for their boxes, and every answer to whether a board in its
// bootloader may be one of those boxes: the stranded runs (a box left in its bootloader, or one
// that may wait there, with the boards that may be it and the USB ports where it may wait) and
// the held ports (where a box asked to restart may still come up in its bootloader). One piece
// keeps them and decides when each ends; the firmware programmer asks it, and the window asks
// the programmer.
//
// What is kept ends when the box it was kept for is programmed whole (programmed()), when the box
// is known to be back at work, and by the user's word:
// - a port where a box is at work now, or where the HID manager opened a box since the claim was
//   made, holds no board of a stranded run from then on; a held port is free once another box
//   than the one its run asked to restart is at work there or was opened there since;
// - a stranded run whose box is known back at work ends whole, on every port: the box it asked
//   to restart at work again (its device id), or a box of its model and colour (its type code
//   and product id) at work on the USB port the box stood on, that was not on the bus when the run
//   failed, or was opened there by the HID manager since. Nothing is held or offered for it from
//   then on, and a board it held is free for its own model's recovery;
// - a board the user said is not the box (the Cancel of the retry's question) is no board of
//   that run: neither its candidate nor held by it on a port.
// Where no port is known, a box like it back at work cannot be told from an identical one: the
// run is kept, its box noted as looking back at work (noteBoxesBack), for a bootloader that may
// still be it.
// Every answer that looks at the bus settles first: what a box seen back at work ends is ended
// before the answer is given. Thread-safe.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "app/app_log.h"
#include "device/hid_platform.h"
#include "firmware/bootloader_link.h"
#include "platform/hid/hid_bus.h"

namespace zd {

// The length of the block reports of this type code's model (0 for a type code of no model): a
// bootloader whose reports have another length is no board of that model.
int reportBytesOfTypeCode(int typeCode);
// The bootloaders among these interfaces whose reports have that length (none for a type code
// of no model).
std::vector<hid::InterfaceInfo> boardsOfSize(const std::vector<hid::InterfaceInfo>& present,
                                             int typeCode);

class BoardHolds {
 public:
  // A run that failed with its box in its bootloader, or with boards that may be its box.
  struct StrandedRun {
    uint64_t id = 0;
    int typeCode = 0;
    int colour = -1;
    // Device ids of those that may be the box. Exactly one, and not unsure: its own, the
    // bootloader the run found as the box (or the user confirmed) and left it in. Several came up
    // at once, or one came up as the reboot command failed (unsure): none of them is known to be
    // the box's.
    std::vector<std::string> bootloaders;
    bool unsure = false;
    bool ownKnown() const { return bootloaders.size() == 1 && !unsure; }
    // The USB ports where its box may wait in its bootloader (those of its bootloaders that were
    // known, and the port of the box it asked to restart): a board there is its box's, whatever
    // device id it comes up with. A port where a box is seen at work is dropped.
    std::vector<std::string> ports;
    // How many boxes the HID manager had opened when the run failed: a box opened since on one of
    // its ports drops that port too.
    uint64_t opensAtFailure = 0;
    std::vector<std::string> boxesAtFailure;  // device ids of its model's boxes then on the bus
    std::vector<std::string> bootloadersAtFailure;  // device ids of every bootloader then
    // Device ids of bootloaders that are not the box: every one on the bus when the run failed,
    // or, when a box like it came back, every one on the bus before the reboot command; and those
    // the user said are not the box.
    std::vector<std::string> otherBootloaders;
    std::vector<std::string> notTheBox;  // those the user said are not the box
    bool boxBack = false;                // the box looks back at work
    // The box the run asked to restart, as it was then: its device id, its model (its own type
    // code) and colour (its product id), and the USB port it stood on (empty: none asked, or not
    // known).
    std::string boxDeviceId;
    int boxTypeCode = 0;
    int boxProductId = 0;
    std::string boxPort;
  };
  // A USB port where the box of a failed run may still come up in its bootloader though the run
  // left no board to retry: the box took the reboot command after the run's wait, or its
  // bootloader came up there only after the run stopped looking. A board there takes only that
  // run's model's program.
  struct PortHold {
    std::string port;
    int typeCode = 0;
    std::string boxDeviceId;   // the box the run asked to restart
    uint64_t opensBefore = 0;  // how many boxes the HID manager had opened then
  };

  // The stranded runs are named by their ids; kLatest names the one stranded last.
  static constexpr uint64_t kLatest = 0;
  struct RunInfo {
    uint64_t id = 0;
    int typeCode = 0;
    bool boxBack = false;  // its box looks back at work (see noteBoxesBack)
  };
  // Where the stranded box may wait now, from one look at the bus.
  enum class Look {
    NoRun,               // nothing is stranded
    OwnBootloader,       // the bootloader its run left the box in is there: its retry goes there
    UnsureBootloader,    // exactly one bootloader of its model's size may be the box, and nothing
                         // says that it is: one of several that came up at once when its run
                         // failed, or one that came up since (the box plugged in again). The user
                         // says whether it is the box.
    NoBootloader,        // none that may be it
    SeveralBootloaders,  // more than one may be it
  };
  struct Place {
    Look look = Look::NoRun;
    std::string bootloader;  // its device id, for OwnBootloader and UnsureBootloader
    // The bootloader was on the bus when the run failed (one the run left); otherwise it came up
    // since.
    bool leftByRun = false;
  };
  // A run that programmed a board whole.
  struct Programmed {
    int typeCode = 0;
    int colour = -1;
    uint64_t strandedId = 0;  // a retry: its stranded run
    std::string bootloader;   // the board's device id
    std::string port;         // its USB port (empty: not known)
  };

  BoardHolds(HID_Platform& hid, AppLog& log) : hid_(hid), log_(log) {}
  BoardHolds(const BoardHolds&) = delete;
  BoardHolds& operator=(const BoardHolds&) = delete;

  // ---- What a failure keeps.
  // Keeps the run as stranded: a retry's (retried, its run's id) in the place of its run, under
  // its id, where its box may still wait where it waited before; any other as a new one.
  void keep(StrandedRun run, uint64_t retried);
  // Holds the port (in place of a hold of the same port).
  void hold(PortHold hold);
  // A copy of the stranded run of this id; false when there is none.
  bool copyOf(uint64_t run, StrandedRun& out) const;
  // The user said that this board is not the box of the run: it is none of its boards from now
  // on, wherever it stands.
  void notTheBox(uint64_t run, const std::string& board);
  // A run programmed a board whole: a stranded run ends when it was the retry's, when the board
  // was its own or stood on its port (and was of its model), or when the box is of its model and
  // colour and no other bootloader that may be its box waits on the bus. Another model's run no
  // longer holds that port, nor does a held port.
  void programmed(const Programmed& what);

  // ---- Answers.
  // Every stranded run, the oldest first (no look at the bus).
  std::vector<RunInfo> runs() const;
  // The type code of the run stranded last (0 none), and whether its box looks back at work.
  int latestTypeCode() const;
  bool latestBoxBack() const;
  // Whether a box waits in its bootloader as far as is known: a stranded run whose box does not
  // look back.
  bool boxLeftInBootloader() const;
  // Where the stranded box of this run may wait now. Bootloaders that are another stranded run's
  // own are not its box.
  Place look(uint64_t run);
  // The type code of a failed run of another model than typeCode whose board is the only
  // bootloader on the bus of typeCode's size (its own, one its box may be in, or one on a USB port
  // where its box may wait or come up); 0 when there is none.
  int otherModelsBoardAlone(int typeCode);
  // What the failed runs of models other than typeCode hold, into a run's choice: the boards of
  // the stranded runs (device ids) that are theirs or may be (never), the USB ports where their
  // boxes of typeCode's report size may wait or come up, held ports too (neverPorts), and the
  // boards on those ports that the user said are not their box (released).
  void claimsOfOtherModels(int typeCode, BootloaderChoice& choice);
  // Drops from ports (a search's ports of other models' boxes) those that nothing holds any more.
  void dropFreedPorts(std::vector<std::string>& ports);
  // Settles, then notes for every stranded run whose box is not known back that its box looks
  // back at work when a box of its model that was not on the bus when the run failed is there and
  // a bootloader the run left is gone (or it left none: its box cannot wait in every one of them).
  // The run is kept for a bootloader that may still be its box.
  void noteBoxesBack();

 private:
  // The one place that ends what a box seen back at work ends (the rules above), from one look
  // at the bus. lock_ held.
  void settleLocked(const std::vector<hid::InterfaceInfo>& present);
  // Whether the box the run asked to restart is known back at work. lock_ held.
  bool boxKnownBackLocked(const StrandedRun& run,
                          const std::vector<hid::InterfaceInfo>& present) const;
  // The run of this id (kLatest: the last one); null when none. lock_ held.
  StrandedRun* runLocked(uint64_t run);
  const StrandedRun* runLocked(uint64_t run) const;
  // The type code of what holds this board, of another model than typeCode when that is not 0:
  // a stranded run other than run (its own bootloader, or the board stands on one of its ports),
  // or a held port the board stands on; 0 when nothing does. lock_ held.
  int holderOfLocked(const hid::InterfaceInfo& board, uint64_t run, int typeCode) const;
  // The bootloaders on the bus that may be a stranded run's box: of its model's size (present),
  // left by the run or come up since it failed, and no other run's own. Where one that came up
  // since stands on a USB port where the box may wait, the port decides: only those there may be
  // it (one elsewhere may be the box moved only while none stands there). lock_ held.
  std::vector<std::string> candidatesLocked(const StrandedRun& run,
                                            const std::vector<hid::InterfaceInfo>& present) const;
  // The boards (device ids) a stranded run's box may be in: those its run could not tell from
  // the box, and the one its retry offers as one that may be the box. lock_ held.
  std::vector<std::string> mayBeItsBoxLocked(const StrandedRun& run,
                                             const std::vector<hid::InterfaceInfo>& present) const;
  // One look at the bus; false (empty) when the list cannot be had.
  bool present(std::vector<hid::InterfaceInfo>& out) const { return hid_.bus().enumerate(out); }

  HID_Platform& hid_;
  AppLog& log_;
  mutable std::mutex lock_;
  std::vector<StrandedRun> stranded_;  // the oldest first
  uint64_t nextId_ = 1;
  std::vector<PortHold> heldPorts_;
};

}  // namespace zd
