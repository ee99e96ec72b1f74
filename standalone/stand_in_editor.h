// The editor the standalone program shows until the full editor is linked in: a plain frame
// with the window's background (a drag surface that moves the window and maximises it on a double
// click), the program's title, the number of connected boxes, and the window's close, maximise,
// minimise and on-top buttons at the top right.
#pragma once
#include <memory>

#include "platform/gui/vstgui.h"
#include "standalone/standalone_editor.h"

class StandInBackground;
class VLButton;

class StandInEditor final : public StandaloneEditor,
                            public VSTGUI::IControlListener,
                            public VSTGUI::VSTGUIEditorInterface {
 public:
  explicit StandInEditor(StandaloneWindowActions& actions);
  ~StandInEditor() override;
  StandInEditor(const StandInEditor&) = delete;
  StandInEditor& operator=(const StandInEditor&) = delete;

  static std::unique_ptr<StandaloneEditor> make(StandaloneWindowActions& actions);

  // StandaloneEditor
  void setUiScale(float scale) override { uiScale_ = scale; }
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
  bool isSizing() const { return sizing_; }

 private:
  void build();

  StandaloneWindowActions& actions_;
  VSTGUI::CFrame* frame_ = nullptr;
  StandInBackground* background_ = nullptr;  // owned by the frame
  VLButton* buttons_[4] = {};                // owned by the frame: close, maximise, minimise, top
  float uiScale_ = 1.f;
  int width_ = kDesignWidth;
  int height_ = 303;
  int redrawCountdown_ = -1;
  int shownBoxes_ = -1;
  bool moving_ = false;
  bool sizing_ = false;
};
