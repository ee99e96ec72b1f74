// The About panel: a black panel over the whole window with the product's icon, the program's
// version and two credit lines. A click reports the panel to its listener (the editor), which
// removes it on its next idle. It draws itself and has no children.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class AboutBox : public VLControl, public VLLabel {
 public:
  static constexpr int32_t kTag = zd::charTag("abt");

  AboutBox(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit,
           SVGPathView* artwork);
  AboutBox(const AboutBox&) = delete;
  AboutBox& operator=(const AboutBox&) = delete;
  ~AboutBox() override;

  void drawContent(VSTGUI::CDrawContext* context) override;
  // Any press reports the panel to the listener; always handled.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;

  // The two credit lines.
  static constexpr const char* kCredits = "Designed and developed by Velmoor";
  static constexpr const char* kThanks = "Thanks to everyone who tested, reported and suggested";

 private:
  SVGPathView* artwork_;  // not owned
};
