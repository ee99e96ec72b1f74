// The notice shown after an interrupted firmware update: what happened, where the log went and a
// "Close" button. A press or release on the button asks the editor's idle to remove the notice;
// every press is taken, so nothing under the notice is reached. The fonts keep the size they got
// when the notice was attached. It draws itself and has no children.
#pragma once
#include <atomic>
#include <cstdint>

#include "app/support_address.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

namespace zd {
// Set by the notice's "Close" button; the editor's idle removes the notice and clears it.
inline std::atomic<bool> crashNoticeCloseRequest{false};
}  // namespace zd

class CrashNotice : public VLControl {
 public:
  static constexpr int32_t kTag = zd::charTag("crsh");

  CrashNotice(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit);
  CrashNotice(const CrashNotice&) = delete;
  CrashNotice& operator=(const CrashNotice&) = delete;
  ~CrashNotice() override;

  // The two fonts, sized by the view's height at this moment.
  void onAttached() override { createFonts(); }
  void createFonts();
  void drawContent(VSTGUI::CDrawContext* context) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;

  // The close button's rectangle of the last paint (empty before the first), in frame
  // coordinates, and whether the mouse is over it.
  const VSTGUI::CRect& closeButtonRect() const { return closeRect_; }
  bool closeHovered() const { return closeHovered_; }
  VSTGUI::CFontDesc* textFont() const { return textFont_; }
  VSTGUI::CFontDesc* titleFont() const { return titleFont_; }

 private:
  // Left and top edges included, right and bottom excluded.
  bool onCloseButton(const VSTGUI::CPoint& where) const;
  void releaseFonts();

  VSTGUI::CFontDesc* textFont_ = nullptr;   // one reference held
  VSTGUI::CFontDesc* titleFont_ = nullptr;  // one reference held
  bool closeHovered_ = false;
  VSTGUI::CRect closeRect_;
};
