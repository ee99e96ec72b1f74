// Rounded bars that take the mouse: the bars behind tiles and tabs and the editor's background
// panels. They swallow every click and report window-drag phases to the host program, which moves
// (or, on a double-click of a tile bar, maximises) its window; in the plug-in nothing moves.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_roundpanel.h"

// The phases of a window drag.
enum class WindowDragPhase : int32_t { kMove = 0, kPress = 1, kRelease = 2 };

// The host program's window hooks: a drag phase, and maximise-or-restore. Unset (the plug-in),
// they do nothing. GUI thread only.
struct WindowDragHooks {
  std::function<void(WindowDragPhase)> drag;
  std::function<void()> toggleMaximized;
};
void setWindowDragHooks(WindowDragHooks hooks);
void dragWindowCallback(WindowDragPhase phase);
void toggleMaximized();

// Swallows clicks; a press starts a window drag, moves while pressed continue it, the release
// ends it. A double-click ends any drag and maximises or restores the window.
class VLTileBar : public VLRoundPanel {
 public:
  using VLRoundPanel::VLRoundPanel;
  VLTileBar(const VLTileBar& other) : VLRoundPanel(other), pressed(other.pressed) {}

  VSTGUI::CView* newCopy() const override { return new VLTileBar(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;

  bool pressed = false;
};

// As the tile bar, but a double-click is a press like any other.
class VLMovablePanel : public VLRoundPanel {
 public:
  using VLRoundPanel::VLRoundPanel;
  VLMovablePanel(const VLMovablePanel& other) : VLRoundPanel(other), pressed(other.pressed) {}

  VSTGUI::CView* newCopy() const override { return new VLMovablePanel(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;

  bool pressed = false;
};

// The editor's background: a fill with a fixed 4-pixel corner and, with the lines flag, three
// thin horizontal lines across 90 % of its width.
class VLSmoothingBackPanel : public VLTileBar {
 public:
  static constexpr double kCornerPixels = 4.;

  using VLTileBar::VLTileBar;
  VLSmoothingBackPanel(const VLSmoothingBackPanel& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLSmoothingBackPanel(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;

  VSTGUI::CColor fillColor = kNoColor;
  bool lines = false;
};

// The flat grey background behind the option buttons.
class VLOpttionButtons : public VLTileBar {
 public:
  using VLTileBar::VLTileBar;
  VLOpttionButtons(const VLOpttionButtons& other) = default;

  VSTGUI::CView* newCopy() const override { return new VLOpttionButtons(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;

  // Read by the input page that lays out its buttons.
  uint8_t pedalKind = 0;
  float insetFactor = 1.f;
};
