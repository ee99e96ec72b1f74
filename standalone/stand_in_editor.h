// The editor the standalone program shows until the full editor is linked in: a plain frame
// with the window's background (a drag surface that moves the window and maximises it on a double
// click), the program's title, the number of connected boxes, the current box's inputs with their
// live values (a click on one makes it the box's current input), the window's close, maximise,
// minimise and on-top buttons at the top right, and the program's own parts of the editor: the
// "Restore Control Interfaces" button with its reconnect notice, the plug-in-mode notice and the
// attention request of reports 0x83 and 0xA2, and the device selector's extra steps.
#pragma once
#include <array>
#include <memory>

#include "device/hid_packet.h"
#include "platform/gui/vstgui.h"
#include "standalone/standalone_editor.h"
#include "standalone/standalone_reports.h"

class StandInBackground;
class VLTextButton;
class VLTextLabel;
class StandInInputStrip;
class VLButton;

class StandInEditor final : public StandaloneEditor,
                            public VSTGUI::IControlListener,
                            public VSTGUI::VSTGUIEditorInterface {
 public:
  using PacketRing = CircularFifo<VL_HID_Packet, 255>;
  static constexpr int kMaxInputs = 4;

  // ring: where the HID worker puts the boxes' reports (null: nothing is read).
  StandInEditor(StandaloneWindowActions& actions, PacketRing* ring);
  ~StandInEditor() override;
  StandInEditor(const StandInEditor&) = delete;
  StandInEditor& operator=(const StandInEditor&) = delete;

  static std::unique_ptr<StandaloneEditor> make(StandaloneWindowActions& actions);

  // StandaloneEditor
  void setUiScale(float scale) override;
  void setWindowSize(int width, int height) override;
  bool open(void* parent) override;
  void close() override;
  bool isOpen() const override { return frame_ != nullptr; }
  void idle() override;
  VSTGUI::CFrame* getFrame() const override { return frame_; }
  void resizeFrame(int width, int height) override;
  void setWindowMoving(bool moving) override { moving_ = moving; }
  void requestRedraw(int idleCalls) override { redrawCountdown_ = idleCalls; }
  void setSizing(bool sizing) override { sizing_ = sizing; }

  // The frame and its views without a window (the renderer and tests draw it to PNG).
  bool openWithoutWindow();

  // IControlListener: the window buttons' tags become the window actions.
  void valueChanged(VSTGUI::CControl* control) override;

  // The window buttons while open (null otherwise), for tests.
  VLButton* windowButton(int32_t tag) const;
  // Where input i's bar lies in the frame (empty while closed or when the box has no such input).
  VSTGUI::CRect inputArea(int input) const;
  // The last live value of the current box's input (0 to 1), for tests.
  float liveValue(int input) const;
  // A click on an input's bar: it becomes the current box's current input.
  void selectInput(int input);

  VLTextButton* restoreButton() const { return restoreButton_; }
  VLTextLabel* reconnectNotice() const { return reconnectNotice_; }
  VLTextLabel* pluginModeNotice() const { return pluginNotice_; }
  const StandaloneReports& reports() const { return reports_; }
  bool isSizing() const { return sizing_; }
  float uiScale() const { return uiScale_; }

 private:
  void build();
  // The views for the frame's present size and scale (again after every resize).
  void buildViews();
  // Takes every report the worker queued; live events of the current box move its bars.
  void readReports();
  void takeLiveEvents(const VL_HID_Packet& packet);
  void updateInputStrip();
  // The program's additions to every idle: the plug-in-mode notice, the restore button and its
  // notice, the attention request.
  void standaloneIdle();
  void showReconnectNotice();
  void showPluginNotice();
  void removeNotice(VLTextLabel*& notice);
  // 'CLS': pop-ups first, then the program ends at the next tick.
  void closeWindow();
  // 'esl': box `box` becomes current.
  void selectDevice(int box);

  StandaloneWindowActions& actions_;
  VSTGUI::CFrame* frame_ = nullptr;
  PacketRing* ring_;
  StandInBackground* background_ = nullptr;  // owned by the frame
  StandInInputStrip* inputs_ = nullptr;      // owned by the frame
  VLTextButton* restoreButton_ = nullptr;    // owned by the frame
  VLTextLabel* reconnectNotice_ = nullptr;   // owned by the frame; null: not shown
  VLTextLabel* pluginNotice_ = nullptr;      // owned by the frame; null: not shown
  StandaloneReports reports_;
  std::array<float, kMaxInputs> live_{};  // of the current box
  int liveBox_ = -1;                      // the box live_ belongs to
  VLButton* buttons_[4] = {};             // owned by the frame: close, maximise, minimise, top
  float uiScale_ = 1.f;
  int width_ = kDesignWidth;
  int height_ = 303;
  int redrawCountdown_ = -1;
  int shownBoxes_ = -1;
  bool moving_ = false;
  bool sizing_ = false;
  bool layoutStale_ = false;  // the views are laid out for another size or scale
};
