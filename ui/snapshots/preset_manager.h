// The snapshot page (EditorPage 3): a grey panel with the "New" button and the "Sort By" switch
// in its header, the list of the current box's snapshots below, and the fading notice along the
// bottom. The page acts on its list: a load goes to its listener (tag 'prsm', which hands the
// selected file to the device pump), a rename asks for the name entry in rename mode
// (snapshotNameRequest 2), a delete or an overwrite asks first in a confirmation over the page.
// The "New" button goes to the listener too (tag 'svcf'). As the capture's outcome listener the
// page announces every outcome, refreshes its list after a save and closes the name entry
// (snapshotNameRequest 0). GUI thread only.
#pragma once
#include <string>

#include "ui/snapshots/snapshot_capture.h"
#include "ui/snapshots/snapshot_list.h"
#include "ui/snapshots/snapshot_outcome.h"
#include "ui/snapshots/snapshot_service.h"
#include "ui/snapshots/snapshot_tags.h"
#include "ui/toolkit/vl_question_slot.h"
#include "ui/toolkit/vl_view.h"

class PresetList;
class SVGPathView;
class VLConfirmation;
class VLNotification;
class VLSVG_ButtonAndText;
class VLMultiValueSwitch;

class PresetManager : public VLContainer,
                      public VSTGUI::IControlListener,
                      public SnapshotOutcomeListener,
                      public SnapshotPageView {
 public:
  static constexpr int32_t kNewTag = zd::snapshot_tags::kNew;
  static constexpr int32_t kSortTag = zd::snapshot_tags::kSort;

  // listener: the editor, which hears the "New" button and the list's loads. rows and capture
  // outlive the page.
  PresetManager(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* listener,
                SVGPathView* artwork, VLTipMan* tipManager, SnapshotList& rows,
                SnapshotCapture& capture);
  ~PresetManager() override;

  // Enables the "New" button (the box's firmware supports snapshots).
  void setCaptureEnabled(bool enabled);
  // Empties the list; it is scanned again when next drawn (also on every status report of the
  // current box, through the report decoder).
  void refreshList() override;
  // Announces why a load was dropped.
  void snapshotLoadFailed(SnapshotOutcome why) override { showNotice(snapshotOutcomeText(why)); }
  // The selected snapshot's file name, empty without one.
  std::string selectedFileName() const { return rows_.selectedFileName(); }
  // Renames the selected snapshot to the entered name and announces the outcome; only while the
  // selected snapshot is still the file the rename was asked for (fromPath), else nothing is
  // renamed.
  void renameSnapshot(const std::string& enteredName, const std::string& fromPath);
  // The selected snapshot's path, empty without one.
  std::string selectedPath() const { return rows_.selectedPath(); }
  // The box shown when the last question or rename was asked for from the list.
  const BoxAddress& askedBox() const { return askedBox_; }
  void showNotice(const char* text);
  // A delete or overwrite question asked about a box that is no longer shown is answered Cancel,
  // and the page says "Snapshot Cancelled: Box Changed": no file of the box shown now is touched
  // and nothing of another box is captured.
  void dropQuestionOfBoxGone();

  PresetList* list() const { return list_; }
  VLNotification* notification() const { return notification_; }
  VLSVG_ButtonAndText* newButton() const { return newButton_; }
  VLMultiValueSwitch* sortSwitch() const { return sortSwitch_; }
  VLConfirmation* confirmation() const { return question_.question(); }

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  void snapshotOutcome(SnapshotOutcome outcome) override;

 private:
  void listAction();
  void ask(const char* question);
  void answered();

  VSTGUI::IControlListener* listener_;
  SVGPathView* artwork_;
  SnapshotList& rows_;
  SnapshotCapture& capture_;
  bool captureEnabled_ = true;
  PresetList* list_ = nullptr;  // children, owned by the container
  VLNotification* notification_ = nullptr;
  VLSVG_ButtonAndText* newButton_ = nullptr;
  VLMultiValueSwitch* sortSwitch_ = nullptr;
  // The question over the page (added to the page's parent) and the action it asks about.
  VLQuestionSlot question_;
  int askedAction_ = 0;
  std::string askedFile_;
  std::string askedPath_;  // the file asked about, in its family's folder
  // The box shown when the question was asked: the capture that answers an overwrite is of that
  // box, or of none once another box is shown.
  BoxAddress askedBox_;
};
