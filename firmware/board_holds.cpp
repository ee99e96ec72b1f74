#include "firmware/board_holds.h"

#include <algorithm>
#include <iterator>

#include "firmware/bootloader_link.h"
#include "firmware/firmware_programmer.h"

namespace zd {

int reportBytesOfTypeCode(int typeCode) {
  FlashGeometry geometry;
  return flashGeometryOfTypeCode(typeCode, geometry) ? blockReportLength(geometry) : 0;
}

std::vector<hid::InterfaceInfo> boardsOfSize(const std::vector<hid::InterfaceInfo>& present,
                                             int typeCode) {
  std::vector<hid::InterfaceInfo> boards;
  const int bytes = reportBytesOfTypeCode(typeCode);
  if (bytes == 0) return boards;
  for (const hid::InterfaceInfo& info : present)
    if (isBootloaderInterface(info) && !info.deviceId.empty() && info.outputReportBytes == bytes)
      boards.push_back(info);
  return boards;
}

void BoardHolds::keep(StrandedRun run, uint64_t retried) {
  std::lock_guard<std::mutex> lock(lock_);
  if (retried != 0) {
    for (StrandedRun& kept : stranded_) {
      if (kept.id != retried) continue;
      run.id = retried;
      // Its box may still wait where it waited before, and is still the box it was.
      for (const std::string& port : kept.ports)
        if (!listedDevice(run.ports, port)) run.ports.push_back(port);
      for (const std::string& board : kept.notTheBox)
        if (!listedDevice(run.notTheBox, board)) run.notTheBox.push_back(board);
      if (run.boxTypeCode == 0) {
        run.boxDeviceId = kept.boxDeviceId;
        run.boxTypeCode = kept.boxTypeCode;
        run.boxProductId = kept.boxProductId;
        run.boxPort = kept.boxPort;
      }
      kept = std::move(run);
      return;
    }
  }
  run.id = nextId_++;
  stranded_.push_back(std::move(run));
}

void BoardHolds::hold(PortHold hold) {
  if (hold.port.empty()) return;
  std::lock_guard<std::mutex> lock(lock_);
  std::erase_if(heldPorts_, [&](const PortHold& held) { return held.port == hold.port; });
  heldPorts_.push_back(std::move(hold));
}

BoardHolds::StrandedRun* BoardHolds::runLocked(uint64_t run) {
  if (run == kLatest) return stranded_.empty() ? nullptr : &stranded_.back();
  for (StrandedRun& stranded : stranded_)
    if (stranded.id == run) return &stranded;
  return nullptr;
}

const BoardHolds::StrandedRun* BoardHolds::runLocked(uint64_t run) const {
  return const_cast<BoardHolds*>(this)->runLocked(run);
}

bool BoardHolds::copyOf(uint64_t run, StrandedRun& out) const {
  std::lock_guard<std::mutex> lock(lock_);
  const StrandedRun* stranded = runLocked(run);
  if (stranded == nullptr) return false;
  out = *stranded;
  return true;
}

void BoardHolds::notTheBox(uint64_t run, const std::string& board) {
  if (board.empty()) return;
  {
    std::lock_guard<std::mutex> lock(lock_);
    StrandedRun* stranded = runLocked(run);
    if (stranded == nullptr) return;
    if (!listedDevice(stranded->notTheBox, board)) stranded->notTheBox.push_back(board);
    if (!listedDevice(stranded->otherBootloaders, board))
      stranded->otherBootloaders.push_back(board);
    // Its own bootloader is the box's: the user's word is asked only about one that may be it.
    if (!stranded->ownKnown()) std::erase(stranded->bootloaders, board);
  }
  log_.appendLogLine("The user said a board in its bootloader is not the box left there: ",
                     board.c_str());
}

std::vector<BoardHolds::RunInfo> BoardHolds::runs() const {
  std::vector<RunInfo> runs;
  std::lock_guard<std::mutex> lock(lock_);
  for (const StrandedRun& run : stranded_) runs.push_back({run.id, run.typeCode, run.boxBack});
  return runs;
}

int BoardHolds::latestTypeCode() const {
  std::lock_guard<std::mutex> lock(lock_);
  return stranded_.empty() ? 0 : stranded_.back().typeCode;
}

bool BoardHolds::latestBoxBack() const {
  std::lock_guard<std::mutex> lock(lock_);
  return !stranded_.empty() && stranded_.back().boxBack;
}

bool BoardHolds::boxLeftInBootloader() const {
  std::lock_guard<std::mutex> lock(lock_);
  return std::any_of(stranded_.begin(), stranded_.end(),
                     [](const StrandedRun& run) { return !run.boxBack; });
}

bool BoardHolds::boxKnownBackLocked(const StrandedRun& run,
                                    const std::vector<hid::InterfaceInfo>& present) const {
  // The box it asked to restart, under the name it had: it never left, or is at work again.
  const auto itself = [&](const hid::InterfaceInfo& info) {
    return !run.boxDeviceId.empty() && isBoxInterface(info) && info.deviceId == run.boxDeviceId;
  };
  if (std::any_of(present.begin(), present.end(), itself)) return true;
  // The port tells a box of its model and colour on it from any other: that is the box, back at
  // work on the port it left.
  if (run.boxPort.empty() || run.boxTypeCode == 0) return false;
  const auto backOnItsPort = [&](const hid::InterfaceInfo& info) {
    return isBoxInterface(info) && info.port == run.boxPort && info.usage == run.boxTypeCode &&
           info.productId == run.boxProductId && !listedDevice(run.boxesAtFailure, info.deviceId);
  };
  if (std::any_of(present.begin(), present.end(), backOnItsPort)) return true;
  // Opened there since the run failed, also when it has gone again since.
  int productId = 0, usage = 0;
  std::string deviceId;
  return hid_.lastBoxOpenedOnPort(run.boxPort, run.opensAtFailure, productId, usage, deviceId) &&
         usage == run.boxTypeCode && productId == run.boxProductId;
}

void BoardHolds::settleLocked(const std::vector<hid::InterfaceInfo>& present) {
  std::vector<const hid::InterfaceInfo*> atWork;
  std::vector<std::string> busy;
  for (const hid::InterfaceInfo& info : present) {
    if (!isBoxInterface(info) || info.port.empty()) continue;
    busy.push_back(info.port);
    atWork.push_back(&info);
  }
  // A run whose box is known back at work keeps nothing, on any port.
  const size_t before = stranded_.size();
  std::erase_if(stranded_,
                [&](const StrandedRun& run) { return boxKnownBackLocked(run, present); });
  for (size_t i = stranded_.size(); i < before; ++i)
    log_.appendLogLine("The box a failed update left is back at work; nothing waits for it",
                       nullptr);
  // A port where a box runs its program holds no board: every stranded run's claim on a port
  // where a box is at work now, or where the HID manager opened a box since the claim was made,
  // lapses.
  for (StrandedRun& run : stranded_)
    std::erase_if(run.ports, [&](const std::string& port) {
      return listedDevice(busy, port) ||
             hid_.boxOpenedOnPortSince(port, run.opensAtFailure, std::string());
    });
  // A held port is free once another box than the one its run asked to restart is at work there,
  // or was opened there since (that one still at work there has not taken the command yet).
  std::erase_if(heldPorts_, [&](const PortHold& hold) {
    return hid_.boxOpenedOnPortSince(hold.port, hold.opensBefore, hold.boxDeviceId) ||
           std::any_of(atWork.begin(), atWork.end(), [&](const hid::InterfaceInfo* box) {
             return box->port == hold.port && box->deviceId != hold.boxDeviceId;
           });
  });
}

int BoardHolds::holderOfLocked(const hid::InterfaceInfo& board, uint64_t run, int typeCode) const {
  for (const StrandedRun& other : stranded_) {
    if (other.id == run || (typeCode != 0 && other.typeCode == typeCode)) continue;
    if (listedDevice(other.notTheBox, board.deviceId)) continue;
    // Its own bootloader, and a board of its model's size on a port where its box waits, hold
    // that run's box.
    const bool own = other.ownKnown() && other.bootloaders.front() == board.deviceId;
    const bool onItsPort = !board.port.empty() && listedDevice(other.ports, board.port) &&
                           board.outputReportBytes == reportBytesOfTypeCode(other.typeCode);
    if (own || onItsPort) return other.typeCode;
  }
  for (const PortHold& hold : heldPorts_)
    if (!board.port.empty() && hold.port == board.port && hold.typeCode != typeCode &&
        board.outputReportBytes == reportBytesOfTypeCode(hold.typeCode))
      return hold.typeCode;
  return 0;
}

std::vector<std::string> BoardHolds::candidatesLocked(
    const StrandedRun& run, const std::vector<hid::InterfaceInfo>& present) const {
  std::vector<std::string> candidates;
  std::vector<std::string> onItsPorts;  // those of them that came up since, where the box may wait
  for (const hid::InterfaceInfo& board : present) {
    const std::string& id = board.deviceId;
    if (listedDevice(run.notTheBox, id)) continue;
    const bool left = listedDevice(run.bootloaders, id);
    if ((left || !listedDevice(run.otherBootloaders, id)) &&
        holderOfLocked(board, run.id, 0) == 0) {
      candidates.push_back(id);
      if (!left && !board.port.empty() && listedDevice(run.ports, board.port))
        onItsPorts.push_back(id);
    }
  }
  if (onItsPorts.empty()) return candidates;
  // The box's port decides: a board elsewhere that came up since is another box's.
  std::erase_if(candidates, [&](const std::string& id) {
    return !listedDevice(run.bootloaders, id) && !listedDevice(onItsPorts, id);
  });
  return candidates;
}

std::vector<std::string> BoardHolds::mayBeItsBoxLocked(
    const StrandedRun& run, const std::vector<hid::InterfaceInfo>& present) const {
  // Those its run could not tell from the box, and the one its row offers as one that may be it.
  std::vector<std::string> boards = run.bootloaders;
  const std::vector<std::string> candidates =
      candidatesLocked(run, boardsOfSize(present, run.typeCode));
  if (candidates.size() == 1 && !listedDevice(boards, candidates.front()))
    boards.push_back(candidates.front());
  return boards;
}

BoardHolds::Place BoardHolds::look(uint64_t id) {
  Place place;
  std::vector<hid::InterfaceInfo> bus;
  present(bus);  // in one look
  std::lock_guard<std::mutex> lock(lock_);
  settleLocked(bus);
  const StrandedRun* run = runLocked(id);
  if (run == nullptr || reportBytesOfTypeCode(run->typeCode) == 0) return place;
  // Every bootloader of the model's size on the bus.
  const std::vector<hid::InterfaceInfo> boards = boardsOfSize(bus, run->typeCode);
  const bool ownThere = std::any_of(boards.begin(), boards.end(), [&](const auto& board) {
    return run->ownKnown() && board.deviceId == run->bootloaders.front();
  });
  if (ownThere) {
    place.look = Look::OwnBootloader;
    place.bootloader = run->bootloaders.front();
    place.leftByRun = true;
    return place;
  }
  // What may be the box: one of the bootloaders its run could not tell apart, or one that came
  // up since the run failed (the box plugged in again).
  const std::vector<std::string> candidates = candidatesLocked(*run, boards);
  if (candidates.empty()) {
    place.look = Look::NoBootloader;
  } else if (candidates.size() > 1) {
    place.look = Look::SeveralBootloaders;
  } else {
    place.look = Look::UnsureBootloader;
    place.bootloader = candidates.front();
    place.leftByRun = listedDevice(run->bootloadersAtFailure, place.bootloader);
  }
  return place;
}

int BoardHolds::otherModelsBoardAlone(int typeCode) {
  std::vector<hid::InterfaceInfo> bus;
  if (!present(bus)) return 0;
  std::lock_guard<std::mutex> lock(lock_);
  settleLocked(bus);
  const std::vector<hid::InterfaceInfo> boards = boardsOfSize(bus, typeCode);
  if (boards.size() != 1) return 0;
  const hid::InterfaceInfo& board = boards.front();
  if (const int holder = holderOfLocked(board, 0, typeCode)) return holder;
  // A board another model's run may have its box in (its row says so) is that run's too.
  for (const StrandedRun& run : stranded_)
    if (run.typeCode != typeCode && listedDevice(mayBeItsBoxLocked(run, bus), board.deviceId))
      return run.typeCode;
  return 0;
}

void BoardHolds::claimsOfOtherModels(int typeCode, BootloaderChoice& choice) {
  std::vector<hid::InterfaceInfo> bus;
  present(bus);
  choice.never.clear();
  choice.neverPorts.clear();
  choice.released.clear();
  // The run takes only boards of its model's size: a port where a box of another size waits
  // holds none of them.
  const int bytes = reportBytesOfTypeCode(typeCode);
  std::lock_guard<std::mutex> lock(lock_);
  settleLocked(bus);
  for (const StrandedRun& run : stranded_) {
    if (run.typeCode == typeCode) continue;
    const std::vector<std::string> its = mayBeItsBoxLocked(run, bus);
    choice.never.insert(choice.never.end(), its.begin(), its.end());
    if (reportBytesOfTypeCode(run.typeCode) == bytes)
      choice.neverPorts.insert(choice.neverPorts.end(), run.ports.begin(), run.ports.end());
  }
  for (const PortHold& hold : heldPorts_)
    if (hold.typeCode != typeCode && reportBytesOfTypeCode(hold.typeCode) == bytes)
      choice.neverPorts.push_back(hold.port);
  // A board on such a port is released when every run that holds the port was told that it is
  // not its box (and no held port is there).
  for (const hid::InterfaceInfo& board : bus) {
    if (board.port.empty() || !listedDevice(choice.neverPorts, board.port)) continue;
    const bool held = std::any_of(heldPorts_.begin(), heldPorts_.end(),
                                  [&](const PortHold& hold) { return hold.port == board.port; });
    const bool claimed =
        std::any_of(stranded_.begin(), stranded_.end(), [&](const StrandedRun& run) {
          return run.typeCode != typeCode && listedDevice(run.ports, board.port) &&
                 !listedDevice(run.notTheBox, board.deviceId);
        });
    if (!held && !claimed) choice.released.push_back(board.deviceId);
  }
}

void BoardHolds::dropFreedPorts(std::vector<std::string>& ports) {
  if (ports.empty()) return;
  std::vector<hid::InterfaceInfo> bus;
  if (!present(bus)) return;
  std::lock_guard<std::mutex> lock(lock_);
  settleLocked(bus);
  std::erase_if(ports, [&](const std::string& port) {
    const bool held = std::any_of(heldPorts_.begin(), heldPorts_.end(),
                                  [&](const PortHold& hold) { return hold.port == port; });
    const bool stranded =
        std::any_of(stranded_.begin(), stranded_.end(),
                    [&](const StrandedRun& run) { return listedDevice(run.ports, port); });
    return !held && !stranded;
  });
}

void BoardHolds::noteBoxesBack() {
  std::vector<hid::InterfaceInfo> bus;
  if (!present(bus)) return;
  std::vector<std::string> bootloaders;
  for (const hid::InterfaceInfo& info : bus)
    if (isBootloaderInterface(info)) bootloaders.push_back(info.deviceId);
  int noted = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    settleLocked(bus);
    for (StrandedRun& run : stranded_) {
      if (run.boxBack) continue;
      // Back: a box of its model that was not there when the run failed ...
      const bool came = std::any_of(bus.begin(), bus.end(), [&](const hid::InterfaceInfo& info) {
        return isBoxInterface(info) && info.usage == run.typeCode &&
               !listedDevice(run.boxesAtFailure, info.deviceId);
      });
      // ... while its box need not wait in a bootloader the run left: one of them is gone.
      const bool allLeft =
          !run.bootloaders.empty() &&
          std::all_of(run.bootloaders.begin(), run.bootloaders.end(),
                      [&](const std::string& id) { return listedDevice(bootloaders, id); });
      if (!came || allLeft) continue;
      // Kept: the box may still come up in a bootloader of its own (plugged in again without a
      // program), or wait in one the run left, and nothing else can program it then.
      run.boxBack = true;
      ++noted;
    }
  }
  for (int i = 0; i < noted; ++i)
    log_.appendLogLine("The box left in its bootloader looks back at work", nullptr);
}

void BoardHolds::programmed(const Programmed& what) {
  std::vector<hid::InterfaceInfo> bus;
  present(bus);
  int ended = 0;
  int kept = 0;
  {
    std::lock_guard<std::mutex> lock(lock_);
    std::vector<StrandedRun> left;
    for (StrandedRun& run : stranded_) {
      // Programmed whole: by its retry (into its own bootloader or the one the user confirmed),
      // in the bootloader the box was left in, or one on the port where it waits, with its
      // model's program, by any run ...
      const bool onItsPort = !what.port.empty() && listedDevice(run.ports, what.port);
      bool ends = what.strandedId == run.id ||
                  (what.typeCode == run.typeCode &&
                   ((run.ownKnown() && run.bootloaders.front() == what.bootloader) || onItsPort));
      // The board on that port was the programmed box's: this run's box waits elsewhere.
      if (!ends && onItsPort) std::erase(run.ports, what.port);
      // ... or a box of its model and colour, which may be the stranded box come back only while
      // no other bootloader that may be it waits.
      if (!ends && what.typeCode == run.typeCode &&
          programmedColour(what.typeCode, what.colour) ==
              programmedColour(run.typeCode, run.colour)) {
        std::vector<std::string> waiting = candidatesLocked(run, boardsOfSize(bus, run.typeCode));
        std::erase(waiting, what.bootloader);
        ends = waiting.empty();
        if (!ends) ++kept;
      }
      if (ends)
        ++ended;
      else
        left.push_back(std::move(run));
    }
    stranded_ = std::move(left);
    // The board on a held port was programmed whole: no box waits there any more.
    if (!what.port.empty())
      std::erase_if(heldPorts_, [&](const PortHold& hold) { return hold.port == what.port; });
  }
  for (int i = 0; i < ended; ++i)
    log_.appendLogLine("The box left in its bootloader is programmed", nullptr);
  for (int i = 0; i < kept; ++i)
    log_.appendLogLine(
        "A box like the one left in its bootloader is programmed; that one may still wait",
        nullptr);
}

}  // namespace zd
