// The editor's side of the snapshot page: what the page and its name entry need of the window.
// It keeps the snapshot capture, the family folders and the snapshot list for as long as the
// editor lives (a capture may end after its page was left), hears every capture outcome and
// passes it to the page while the page is shown, loads a snapshot into the box the way the
// window runs (the plug-in through its model record, the standalone program by sending the
// image itself), opens and closes the name entry from the idle, and handles the page's and the
// name entry's controls in the dispatcher. The page and the name entry are the editor's views
// (Editor::snapshotPage, Editor::nameEntry); this link never keeps a pointer to either. GUI
// thread only.
#pragma once
#include "device/device_model.h"
#include "platform/gui/vstgui.h"
#include "ui/snapshots/snapshot_capture.h"
#include "ui/snapshots/snapshot_folders.h"
#include "ui/snapshots/snapshot_list.h"
#include "ui/snapshots/snapshot_outcome.h"
#include "ui/snapshots/snapshot_service.h"

class Editor;
struct DecoderLinks;

class SnapshotPageLink final : public SnapshotOutcomeListener, public SnapshotLoadTarget {
 public:
  // The share of the input-page container's rectangle that the name entry covers, top-left.
  static constexpr double kNameEntryWidth = 0.999;
  static constexpr double kNameEntryHeight = 0.12;

  explicit SnapshotPageLink(Editor& editor);
  ~SnapshotPageLink();
  SnapshotPageLink(const SnapshotPageLink&) = delete;
  SnapshotPageLink& operator=(const SnapshotPageLink&) = delete;

  SnapshotFolders& folders() { return folders_; }
  SnapshotCapture& capture() { return capture_; }
  SnapshotList& rows() { return rows_; }

  // The device pump's and the decoder's links to the snapshots: the capture and this link as
  // the load target.
  void bindLinks(DecoderLinks& links);

  // Shows (creates and adds) or removes the page; removing it also removes the name entry.
  void showPage(bool show);
  // Idle's part: opens or closes the name entry on nameEntryRequest and keeps the "New" button
  // enabled while the current box's firmware can send its configuration. A new snapshot's name
  // entry, and the page's overwrite question, are the box's shown when they opened: once that box
  // is no longer shown they go, and the page says "Snapshot Cancelled: Box Changed".
  void idle();
  // Dispatcher's part: true when the control was the page's "New" button or list, or a control
  // of the name entry.
  bool dispatch(VSTGUI::CControl* control);

  // SnapshotOutcomeListener: the page announces it while shown.
  void snapshotOutcome(SnapshotOutcome outcome) override;
  // SnapshotLoadTarget: the plug-in's model record, or the image sent directly.
  SnapshotPush pushLoadedSnapshot(const BoxAddress& box, int modelIndex, const uint8_t* area,
                                  size_t size) override;

 private:
  // The plug-in's parameter 0 for the model-record load (the project has changed).
  class PluginParameter final : public ModelHost {
   public:
    explicit PluginParameter(Editor& editor) : editor_(editor) {}
    float getParameter() override;
    void setParameterAutomated(float value) override;
    void updateDisplay() override;

   private:
    Editor& editor_;
  };

  void openNameEntry(int request);
  void closeNameEntry();
  void setPageBarEnabled(bool enabled);
  void nameEntered();
  // A name entry whose box is no longer shown goes, and the page says so (see idle).
  void dropEntryOfBoxGone();

  Editor& editor_;
  SnapshotFolders folders_;
  SnapshotCapture capture_{folders_};
  SnapshotList rows_{folders_};
  PluginParameter parameter_{editor_};
  // The box shown when the name entry was asked for: a new snapshot is captured from it alone, and
  // a rename renames the file it was asked for (renamedPath_) alone.
  BoxAddress entryBox_;
  std::string renamedPath_;
};
