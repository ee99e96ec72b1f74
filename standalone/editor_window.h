// The editor window the standalone program shows: the same Editor as the plug-in's, made without
// a plug-in object and marked as the program's, so that it owns the device link, pumps the boxes'
// reports itself and goes straight to the boxes for every change (the program keeps no model).
// It opens in a top-level window of its own and adds what the program's window has beyond the
// plug-in's:
// - the window's close, maximise, minimise buttons at the top right of the header, and the
//   on-top button in the settings panel below auto-select (the settings page's on-top box
//   moves the window too);
// - no resize grip (the window's own border sizes it) and no input activation overlay;
// - the restore button 'RSTR' shown while more product MIDI ports than boxes are found, and the
//   reconnect notice after it sent the reset message;
// - reports 0x83 (the plug-in-mode notice) and 0xA2 (the attention request), and the device
//   selector's extra steps;
// - 'rst' resets the input on the box itself; 'edtr' asks for no activation overlay.
// GUI thread only.
#pragma once
#include <memory>

#include "platform/gui/vstgui.h"
#include "standalone/standalone_editor.h"
#include "standalone/standalone_reports.h"
#include "ui/editor/editor_window_actions.h"

class Editor;
class VLButton;
class VLTextLabel;

class StandaloneEditorWindow final : public StandaloneEditor, public EditorWindowActions {
 public:
  explicit StandaloneEditorWindow(StandaloneWindowActions& actions);
  ~StandaloneEditorWindow() override;
  StandaloneEditorWindow(const StandaloneEditorWindow&) = delete;
  StandaloneEditorWindow& operator=(const StandaloneEditorWindow&) = delete;

  // The program's factory.
  static std::unique_ptr<StandaloneEditor> make(StandaloneWindowActions& actions);
  // The same window drawn offscreen only (open() draws into the frame's back buffer): the PNG
  // renderer shows the program's window with it.
  static std::unique_ptr<StandaloneEditor> makeOffscreen(StandaloneWindowActions& actions);

  // StandaloneEditor
  void setUiScale(float scale) override;
  void setWindowSize(int width, int height) override;
  bool open(void* parent) override;
  void close() override;
  bool isOpen() const override;
  void idle() override;
  VSTGUI::CFrame* getFrame() const override;
  void resizeFrame(int width, int height) override;
  void setWindowMoving(bool moving) override { moving_ = moving; }
  void requestRedraw(int idleCalls) override { redrawCountdown_ = idleCalls; }
  void setSizing(bool sizing) override { sizing_ = sizing; }
  bool idleWorkPending() const override;

  // The editor without a window (tests draw it to PNG and drive it by hand).
  bool openOffscreen();

  // EditorWindowActions
  void addWindowControls(Editor& editor) override;
  bool windowControlChanged(Editor& editor, VSTGUI::CControl* control) override;
  void windowIdle(Editor& editor) override;
  void windowReport(const BoxAddress& from, const Report64& report) override;
  void stopAttention() override;

  Editor& editor() const { return *editor_; }
  // The window buttons while open (null otherwise): 'CLS', 'MAX', 'MIN', and 'top' while the
  // settings panel is built.
  VLButton* windowButton(int32_t tag) const;
  VLTextLabel* reconnectNotice() const { return reconnectNotice_; }
  StandaloneReports& reports() { return reports_; }
  bool isSizing() const { return sizing_; }
  float uiScale() const { return uiScale_; }

 private:
  void forgetViews();
  void closeWindow(Editor& editor);
  // A click on the device chooser's icon n: the box it was drawn for becomes current.
  void selectDevice(Editor& editor, int icon);
  void showReconnectNotice();
  void removeReconnectNotice();
  void followPluginModeNotice(Editor& editor);
  void followRestoreButton(Editor& editor);
  // The settings panel's on-top slot, in every build of the panel.
  void followSettingsPanel(Editor& editor);
  void followTopMostSetting();
  // The on-top button of the settings panel's present build (the panel rebuilds its buttons
  // whenever it moves), null when there is none.
  VLButton* panelTopButton() const;
  void followWindowButtonTips(Editor& e);

  // Alt with "?" or "/" opens the About panel, whatever has the focus.
  class AboutKeys final : public VSTGUI::IKeyboardHook {
   public:
    explicit AboutKeys(Editor& editor) : editor_(editor) {}
    VSTGUI::int32 onKeyDown(const VSTGUI::VstKeyCode& code, VSTGUI::CFrame* frame) override;

   private:
    Editor& editor_;
  };

  StandaloneWindowActions& actions_;
  std::unique_ptr<Editor> editor_;
  std::unique_ptr<AboutKeys> aboutKeys_;
  VSTGUI::CFrame* keysFrame_ = nullptr;  // the frame the About keys are registered with
  StandaloneReports reports_;
  VLButton* buttons_[3] = {};   // owned by the frame: close, maximise, minimise
  VSTGUI::CRect tipFrameRect_;  // the frame's size when the window buttons' tips last showed
  bool shownTopMost_ = false;   // the on-top setting the window was last given
  VLTextLabel* reconnectNotice_ = nullptr;  // owned by the frame; null: not shown
  float uiScale_ = 1.f;
  int width_ = kDesignWidth;
  int height_ = 303;
  int redrawCountdown_ = -1;
  bool offscreen_ = false;  // open() opens no window
  bool moving_ = false;
  bool sizing_ = false;
};
