// The Transformer page: the three rules of the current box's MIDI Transformer, edited through two
// type openers, five check-box fields (two with an option switch), the Transform / Duplicate /
// Delete section buttons and the power button, above the box's routing picture with one "Send To
// Transformer" button per MIDI source.
//
// The page shows one box, by its address: the box shown when the page was made, then each box
// the window shows (currentBoxChanged). Every edit goes at once into the working copy of the
// instance being edited: that box's model record in the plug-in, the page's own three slots in
// the standalone program. 100 ms after the last edit one report 0x91 with all three slots goes to
// the box the edits were made for. A pending report is never dropped: closing or destroying the
// page and a change of the page's box send it at once, to that box. Once the page's box has left
// (before the window takes the next), an edit changes nothing and sends nothing.
//
// The standalone program's page starts on a box from what the window knows of that box's slots
// (zd::knownTransformerSetups) and keeps that record up to date. Until the page holds the box's
// own slots (the box's report, or the record), every edit is refused: the controls show the slots
// again, the page says that it waits for the box and asks the box again. A report built from slots
// the box never had would switch off and clear its other rules. GUI thread only.
#pragma once
#include <cstdint>
#include <functional>

#include "device/device_port.h"
#include "platform/gui/vstgui.h"
#include "ui/midi/transformer_slot.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class DeviceModel;
class MovableTextLabel;
class SVGPathView;
class TransformerHost;
class VLCheckBoxNumericTextEdit;
class VLCheckBoxNumericTextEditWithOption;
class VLOpenTileSelector;
class VLSVG_Button;
class VLTextButton;
class VLTileSelector;
class VLTipMan;

class ZDK_Transformer : public VLContainer, public VSTGUI::IControlListener {
 public:
  // The page's own controls, which report to the page.
  static constexpr int32_t kInstanceTags[kTransformerInstances] = {
      zd::charTag("inst"), zd::charTag("insu"), zd::charTag("insv")};
  static constexpr int32_t kTransformTag = zd::charTag("TRNS");
  static constexpr int32_t kDuplicateTag = zd::charTag("DUPL");
  static constexpr int32_t kDeleteTag = zd::charTag("DEL");
  static constexpr int32_t kPowerTag = zd::charTag("pwr");
  static constexpr int32_t kMatchTypeTag = zd::charTag("otfs");
  static constexpr int32_t kMatchChannelTag = zd::charTag("cCha");
  static constexpr int32_t kMatchValueTag = zd::charTag("cVal");
  static constexpr int32_t kOutputTypeTag = zd::charTag("setT");
  static constexpr int32_t kOutputChannelTag = zd::charTag("sCha");
  static constexpr int32_t kValue1Tag = zd::charTag("sTra");
  static constexpr int32_t kValue2Tag = zd::charTag("sVel");
  // The "Send To Transformer" buttons of source rows 0..5 report to the editor, which sends
  // SetSendToTransformer with the row as input byte.
  static constexpr int kSourceRows = 6;
  static constexpr int32_t kSourceTags[kSourceRows] = {zd::charTag("ug"), zd::charTag("uh"),
                                                       zd::charTag("ui"), zd::charTag("uj"),
                                                       zd::charTag("uk"), zd::charTag("ul")};
  // The report follows the last edit by this long.
  static constexpr uint32_t kReportDelayMs = 100;

  // Makes the routing picture over the given rect (the device routing view); the page adds it.
  using RoutingPictureMaker =
      std::function<VSTGUI::CView*(const VSTGUI::CRect& rect, float baseUnit, SVGPathView*)>;

  // childListener: the editor, which hears the "Send To Transformer" buttons.
  ZDK_Transformer(const VSTGUI::CRect& rect, float baseUnit,
                  VSTGUI::IControlListener* childListener, SVGPathView* catalogue,
                  VLTipMan* tipManager);
  ZDK_Transformer(const ZDK_Transformer&) = delete;
  ZDK_Transformer& operator=(const ZDK_Transformer&) = delete;
  // Sends a pending report first.
  ~ZDK_Transformer() override;

  // Set before the page is added. The plug-in's device model (edits go to the current box's
  // record); none in the standalone program (edits go to the page's own slots).
  void setDeviceModel(DeviceModel* model) { deviceModel = model; }
  // The plug-in's parameter raise on every edit; none in the standalone program.
  void setHost(TransformerHost* host) { transformerHost = host; }
  // None: the picture's place stays empty.
  void setRoutingPictureMaker(RoutingPictureMaker maker) { routingPictureMaker = std::move(maker); }

  // The editor's calls. The kit's run loop fires the report timer; an editor idle that runs
  // without the run loop calls this, which sends a report that is due.
  void idle();
  // The page is about to close: a pending report goes out now.
  void sendPendingReport();
  // The box shown changed: a pending report goes to the box it was edited for, then the page
  // shows this box (built again for its family, which is asked for its rules).
  void currentBoxChanged(const BoxAddress& box);
  // The same for the box shown now (shownBox).
  void currentBoxChanged();
  const BoxAddress& shownBoxOfPage() const { return pageBox; }
  // Report 0x92 (TransformerState) of box `from`: bytes 4..27 into the page's own slots, then
  // the current instance is shown again. A shorter report changes nothing; a report of another
  // box than the page's (the window shows a box the page takes only at its next idle) is kept
  // for that box, not shown.
  void takeTransformerState(const uint8_t* report, size_t length, const BoxAddress& from);
  // The same for a report of the page's own box.
  void takeTransformerState(const uint8_t* report, size_t length) {
    takeTransformerState(report, length, pageBox);
  }

  // The report decoder's calls.
  void loadInstance();
  // Sets or clears the instance's on bit in the working copy and shows it.
  void setInstanceEnabled(int instance, bool on);
  void flashInstance(int instance, const VSTGUI::CColor& colour);
  int currentInstance() const { return instance; }
  VLSVG_Button* sourceButton(int row) const;

  // Enabling and the value fields' modes.
  void setControlsEnabled(bool on);
  void setOperationEnabled(bool on);
  void setValue1Mode(bool setEqual);
  void setValue2Mode(uint8_t flags);

  // The slots as they stand: the working copy of the current box, the page's own three.
  TransformerSlot workingSlot(int instance) const;
  const TransformerSlots& ownSlots() const { return own; }
  bool isReportPending() const { return pending; }

  // Children, for the editor's wiring and for tests.
  VLTextButton* instanceButton(int i) const;
  VLTextButton* sectionButton(TransformerSlot::Section section) const;
  VLSVG_Button* powerButton() const { return power; }
  VLOpenTileSelector* matchTypeOpener() const { return matchType; }
  VLOpenTileSelector* outputTypeOpener() const { return outputType; }
  VLCheckBoxNumericTextEdit* matchChannelField() const { return matchChannel; }
  VLCheckBoxNumericTextEdit* matchValueField() const { return matchValue; }
  VLCheckBoxNumericTextEdit* outputChannelField() const { return outputChannel; }
  VLCheckBoxNumericTextEditWithOption* value1Field() const { return value1; }
  VLCheckBoxNumericTextEditWithOption* value2Field() const { return value2; }
  VLTileSelector* typePopup() const { return popup; }
  // Closes the type pop-up without a choice (the window is closing); nothing when none is open.
  void closeTypePopup();
  MovableTextLabel* sectionLabel() const { return matchLabel; }

  void createChildren() override;
  void childrenRemoved() override;
  void valueChanged(VSTGUI::CControl* control) override;
  // The report timer's tick sends the report; everything else goes to the container.
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

 private:
  // The record of the page's box in the plug-in's model; -1 when there is none (the standalone
  // program, or no box).
  int workingRecord() const;
  // Whether the page's box has left the bus.
  bool pageBoxGone() const;
  TransformerSlots slotsOfRecord(int record) const;
  // The standalone program: the page's own slots become what the window knows of its box.
  void takeKnownSlots();
  // Whether an edit may change the working copy: the plug-in's record, or own slots that are the
  // box's. A refused edit shows the slots again and asks the box for them.
  bool editsAllowed() const;
  void refuseEdit();
  // Changes the current instance's slot in the working copy.
  void editSlot(const std::function<void(TransformerSlot&)>& edit);
  void selectInstance(int index);
  void selectSection(TransformerSlot::Section section);
  void editComposite(VSTGUI::CControl* control);
  void toggleTypePopup(VLOpenTileSelector* opener);
  void showSection(TransformerSlot::Section section);
  void showTypeFill(VLOpenTileSelector* opener, int byte);
  // Restarts the report timer for the box edited now.
  void scheduleReport();
  void sendReport();
  void requestBoxState();
  void requestTransformerState();

  SVGPathView* artwork;
  DeviceModel* deviceModel = nullptr;
  TransformerHost* transformerHost = nullptr;
  RoutingPictureMaker routingPictureMaker;
  int instance = 0;
  TransformerSlots own{};
  // Whether own holds the page's box's slots (its report, or what the window knew of it).
  bool ownKnown = false;
  // The box the page shows.
  BoxAddress pageBox;
  // Whether a report is pending, the box it goes to (by its device id, wherever the box stands
  // when the report goes out) and, in the plug-in, its record.
  bool pending = false;
  BoxAddress pendingAddress;
  int pendingRecord = -1;
  VSTGUI::CVSTGUITimer* reportTimer = nullptr;  // one reference held

  // Children (owned by the container).
  VLTextButton* instances[kTransformerInstances] = {};
  VLTextButton* sections[3] = {};
  VLSVG_Button* sources[kSourceRows] = {};
  VLSVG_Button* power = nullptr;
  VLOpenTileSelector* matchType = nullptr;
  VLOpenTileSelector* outputType = nullptr;
  VLCheckBoxNumericTextEdit* matchChannel = nullptr;
  VLCheckBoxNumericTextEdit* matchValue = nullptr;
  VLCheckBoxNumericTextEdit* outputChannel = nullptr;
  VLCheckBoxNumericTextEditWithOption* value1 = nullptr;
  VLCheckBoxNumericTextEditWithOption* value2 = nullptr;
  VLTileSelector* popup = nullptr;
  MovableTextLabel* matchLabel = nullptr;
  MovableTextLabel* operationLabel = nullptr;
};
