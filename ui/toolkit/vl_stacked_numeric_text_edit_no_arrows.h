// A numeric field with its title above it and a level meter below it, without arrows ("SMOOTH").
// The whole view takes the field's mouse; with the field's off option the title and the meter
// grey out while the value is 0.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_basic_numberic_text_edit.h"
#include "ui/toolkit/vl_basicmeter.h"
#include "ui/toolkit/vl_mouserouter.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_view.h"

class VLStackedNumericTextEditNoArrows : public VLContainer, public VSTGUI::IControlListener {
 public:
  static constexpr size_t kTitleSize = 128;  // at most 127 characters
  // The number box of the field, in base units.
  static constexpr float kFieldBoxWidth = 45.f;

  VLStackedNumericTextEditNoArrows(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                                   int32_t tag, float min, float max, int32_t precision,
                                   const char* title, float baseUnit, float fontSize,
                                   VLTipMan* tipManager, VLHelpHost* helpView);
  // The copy keeps the settings and builds its own children when attached.
  VLStackedNumericTextEditNoArrows(const VLStackedNumericTextEditNoArrows& other);

  VSTGUI::CView* newCopy() const override { return new VLStackedNumericTextEditNoArrows(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  // Controls tagged 'left' and 'rght' (the owner's) step the field; any other change is shown on
  // the meter and reported.
  void valueChanged(VSTGUI::CControl* control) override;
  // The field, the meter and the title follow.
  void setShown(bool shown) override;

  // Meter and field show the value.
  void setValue(float value);
  // The field follows; the title and meter look active only when on and the value is not 0.
  void setEnabled(bool on);

  VLBasicNumbericTextEdit* getField() const { return field; }
  VLBasicMeter* getMeter() const { return meter; }
  VLTextLabel* getTitleLabel() const { return titleLabel; }
  VLMouseEventRouter* getRouter() const { return router; }

 private:
  // Title and meter look inactive (the value is off).
  void showOff(bool off);
  // The owner's listener.
  VSTGUI::IControlListener* owner() const { return getChildListener(); }

  VLBasicNumbericTextEdit* field = nullptr;
  VLBasicMeter* meter = nullptr;
  VLTextLabel* titleLabel = nullptr;
  VLMouseEventRouter* router = nullptr;
  char title[kTitleSize] = {};
  float min;
  float max;
  int32_t precision;
  int32_t tag;
  float fontSize;
  VLHelpHost* helpView;
};
