// The plug-in's model of every box's configuration: the DeviceModelTable, the selection of the
// current record, jack and part, the mirror of commands into it, the configuration push that
// sends a record back to its box, and the two callbacks the HID I/O thread calls.
//
// Threads: the GUI thread (commands, decoder, editor), the HID I/O thread (device events, live
// values, pushes) and the firmware worker all reach the model. One lock guards the table and the
// current record, jack and part; it is never held across a write to a box or a sleep. Whole
// pushes are serialised by a second lock so that the reports of two pushes never interleave.
#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "device/command.h"
#include "device/model_layout.h"
#include "device/record_mirror.h"

struct VL_HID_Packet;
namespace zd {
class BoxSends;
}

// What the model needs of the plug-in's host: its one parameter and a display refresh.
class ModelHost {
 public:
  virtual float getParameter() = 0;
  // Stores the value and passes it on to the host as an automation of parameter 0.
  virtual void setParameterAutomated(float value) = 0;
  virtual void updateDisplay() = 0;

 protected:
  ~ModelHost() = default;
};

class DeviceModel final : public ModelMirror {
 public:
  DeviceModel();  // every record in its load-time state
  DeviceModel(const DeviceModel&) = delete;
  DeviceModel& operator=(const DeviceModel&) = delete;

  // Installs the host (null: none). Returns only once no nudge still uses the previous host, so
  // the caller may delete it afterwards.
  void setHost(ModelHost* host);

  // The model lock. Hold it while reading or writing the table or the current pointers.
  std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(mutex_); }
  DeviceModelTable& table() { return table_; }
  // Current record, jack and part (null = none); valid while the lock is held.
  DeviceModelRecord* currentRecord();
  uint8_t* currentJack();
  uint8_t* currentPart();

  // The owning plug-in's fill of all 112 records.
  void fillDefaults();
  // Re-initialises record model x 7 + unit (state migration).
  void resetModelRecord(int modelIndex, int unit);
  // Resets jack j of the box's record for model m and pushes the box (the editor's "RESET").
  void resetInput(const BoxAddress& box, int jack, int modelIndex);
  // Overwrites the record of the box with this address (the box a snapshot is loaded into) from
  // a family's snapshot area (area bytes and their count); an area of the wrong size, an unknown
  // family or a box without a record changes nothing. modelHeader, when given, is
  // the box's ModelHeader that an image of the one- or four-input lines carries after its jacks: it
  // becomes the record's header, where without it those lines' Transformer is reset. Image and
  // header go in as one step under the model lock, so a state save never holds half of a load.
  void copySnapshotImageToRecord(const BoxAddress& box, ModelFamily family, const uint8_t* area,
                                 size_t areaSize, const uint8_t* modelHeader = nullptr);
  void selectCurrentJack();
  void recomputeCurrentRecordIndex();
  void storeFirmwareInfo(uint32_t hardwareWord, uint32_t firmwareWord);
  void setJackInputType(int jack, int inputType);
  // Flips bit `input` of the box's active mask and pushes that input to the box.
  void toggleInputActive(const BoxAddress& box, int input);

  // The mirror step of a command (ModelMirror): the change goes into the model, then parameter 0
  // rises so that the host marks its project.
  void applyDeviceParameter(uint8_t code, float value, uint8_t input, uint8_t extra,
                            MirrorPlace& place, const zd::WorkTarget& target) override;
  // The same for a change the box shown reported of its current input (codes 18 and 19): into
  // the current record and jack.
  void applyDeviceParameter(uint8_t code, float value, uint8_t input, uint8_t extra);
  // The same change without raising parameter 0: for the commands the window sends on its own
  // when it follows a box or an input, which are no edit of the user's; into the record of the
  // followed box. False without a record (nothing changed).
  bool mirrorCommand(uint8_t code, float value, uint8_t input, uint8_t extra,
                     const zd::WorkTarget& target);

  // Sends the box its record: which -1 everything, 0..3 one input, 4 the device-level block. Every
  // report of the push goes to the box by its device id, and the push stops once it has left.
  void pushDeviceConfig(const BoxAddress& box, bool select, int which);
  // The same for the box of a piece of work that began before the push (a push and what the
  // caller sends after it).
  void pushDeviceConfig(zd::BoxSends& box, bool select, int which);
  // Pushes every open box, then asks each to report its state; the boxes are those open when the
  // call is made, each addressed by its device id.
  void pushAllDevices();

  // The device events, on the I/O thread: the key of its sends by box number comes with them.
  void deviceStatusCallback(int32_t event, zd::BoxNumberKey onIoThread);
  void devicePacketCallback(const VL_HID_Packet& packet);
  void onEditorOpened();

  // Byte 1 of box n's record, 0 when the box has no record or no such input.
  int currentInputOfDevice(int device);
  // The same for the box with this address.
  int currentInputOfBox(const BoxAddress& box);

  // Boxes of one model and colour share their record, and each writes its switches' values into
  // it: the device id of the box that stored the value of switch 0..2 of input j last, empty
  // while no box with an id has since the program started (or for an index out of range). Valid
  // while the lock is held.
  static constexpr int kLiveSwitches = 3;
  const std::string& liveWriter(int record, int input, int liveSwitch) const;
  // Forgets the writers of every kept value of the record (an index out of range: nothing), as
  // when its values were written by something other than its boxes. Called with the lock held.
  void forgetLiveWriters(int record);

  // The controller kind on input 0..7 of the box with this device id as the box itself last
  // reported it (while current) or was given it by a push; -1 when neither happened since the
  // program started (or for an empty id or an input out of range). The record that boxes of one
  // model and colour share holds the kind that the last of them reported. Valid while the lock
  // is held.
  int boxInputKind(const std::string& deviceId, int input) const;

 private:
  void selectCurrentJackLocked();
  // Where the first change of a piece of work goes: the record of its box and the jack of its
  // input (none for an input the box does not have); nowhere for a box without a record, or while
  // no record is current (the lock held).
  MirrorPlace placeOf(const zd::WorkTarget& target) const;
  // The mirror step into place (taken from the target when it is not yet); a reset or a routing
  // change works on the target box's record. False without a record to change.
  bool mirrorInto(uint8_t code, float value, uint8_t input, uint8_t extra, MirrorPlace& place,
                  const zd::WorkTarget& target);
  void nudgeParameter(uint8_t code);
  void refreshAll();

  std::mutex mutex_;
  std::mutex pushMutex_;
  DeviceModelTable table_;
  int record_ = -1, jack_ = -1, part_ = -1;  // the current selection, guarded by mutex_
  // liveWriter's ids, by record, input and switch; guarded by mutex_.
  std::string liveWriters_[kRecordCount][zd::layout::record::kJackCount][kLiveSwitches];
  // boxInputKind's kinds by device id (-1 none); guarded by mutex_. Called with the lock held.
  using InputKinds = std::array<int16_t, zd::layout::record::kJackCount>;
  void noteBoxInputKind(const std::string& deviceId, int input, int kind);
  std::map<std::string, InputKinds> boxKinds_;
  std::atomic<ModelHost*> host_{nullptr};
};

// The model of the plug-in instance that owns the device link; null in the standalone program.
// Installing it also installs it as the command path's mirror.
void setOwnerModel(DeviceModel* model);
DeviceModel* ownerModel();
// The process's one model (the plug-in's static table).
DeviceModel& processDeviceModel();

// The plug-in's HID callbacks: forward to the owner model when one is installed. The device
// events come from the HID manager's I/O thread with the key of the sends by number.
void deviceStatusCallback(int32_t event, zd::BoxNumberKey onIoThread);
void devicePacketCallback(const VL_HID_Packet* packet);
