// Stand-in for the MIDI activity lights until the MIDI views bring them: a container whose one
// child is the "Open MIDI Monitor" button ('mm') over the whole control, painted as a plain panel.
// It builds the button when it is added. The real view replaces this header.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/placeholder_look.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class MIDIActivity : public VLContainer {
 public:
  static constexpr int32_t kMonitorTag = zd::charTag("mm");

  // childListener: the editor, which hears the button.
  MIDIActivity(const VSTGUI::CRect& rect, float baseUnit, VSTGUI::IControlListener* childListener,
               VLTipMan* tipManager)
      : VLContainer(rect, baseUnit, childListener, tipManager) {
    setBackgroundColor(kNoColor);
  }
  MIDIActivity(const MIDIActivity&) = delete;
  MIDIActivity& operator=(const MIDIActivity&) = delete;

  void createChildren() override {
    const VSTGUI::CRect whole(0, 0, getWidth(), getHeight());
    openButton = new MonitorButton(whole, getChildListener(), getScaledUnit(), getTipManager());
    addView(openButton);
    if (!isShown()) openButton->setShown(false);
  }
  void childrenRemoved() override { openButton = nullptr; }
  void setShown(bool shown) override {
    VLContainer::setShown(shown);
    if (openButton) openButton->setShown(shown);
  }

  VLButton* button() const { return openButton; }

 private:
  class MonitorButton : public VLButton {
   public:
    MonitorButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, float baseUnit,
                  VLTipMan* tipManager)
        : VLButton(rect, listener, kMonitorTag, baseUnit, "Open MIDI Monitor", tipManager, "On",
                   "Off") {
      setLatching(true);
    }
    void drawContent(VSTGUI::CDrawContext* context) override {
      zd::drawPlaceholder(context, *this, getViewSize(), "MIDI");
    }
  };

  VLButton* openButton = nullptr;
};
