// The toolkit's controls as the report decoder sees them (editor_views.h): thin faces over a view
// of the window, rebound to the current view each time the editor hands one out, so that a face
// never outlives its view's window. A face over no view is never handed out. GUI thread only.
#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/editor/editor_views.h"
#include "ui/editor/page_bar.h"
#include "ui/inputs/gesture_switches.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_combination_text_edit.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_newmeter.h"
#include "ui/toolkit/vl_rangewithmeter.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_vertind.h"

namespace zd {

inline VSTGUI::CColor colourOf(uint32_t rgba) {
  return VSTGUI::MakeCColor(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8),
                            uint8_t(rgba));
}

inline bool viewShown(const VSTGUI::CView* view) {
  if (auto* ext = dynamic_cast<const VLExt*>(view)) return ext->isShown();
  return view && view->isVisible();
}

// Any control of the window.
template <class Face = ControlView>
class ControlFace : public Face {
 public:
  Face* bind(VSTGUI::CControl* control) {
    control_ = control;
    return control ? this : nullptr;
  }
  float getValue() const override { return control_->getValue(); }
  void setValue(float value) override {
    if (control_->getValue() == value) return;
    control_->setValue(value);
    control_->setDirty(true);
  }
  void setEnabled(bool enabled) override { control_->setMouseEnabled(enabled); }
  bool isShown() const override { return viewShown(control_); }
  void redraw() override { control_->setDirty(true); }

 protected:
  VSTGUI::CControl* control_ = nullptr;
};

// A button or tab that flashes.
class FlashingFace : public ControlFace<FlashingControlView> {
 public:
  FlashingControlView* bind(VLButton* button) {
    button_ = button;
    return ControlFace::bind(button);
  }
  void setFlashColor(uint32_t colour) override { button_->setFlashColor(colourOf(colour)); }
  void triggerFlash() override { button_->triggerFlash(); }

 private:
  VLButton* button_ = nullptr;
};

// The page bar's Transformer tab: its enabling goes to the bar, which draws the tab faded while
// it is disabled and keeps that through the bar's rebuilds.
class TabFace : public FlashingFace {
 public:
  FlashingControlView* bind(PageBar* bar, VLButton* tab) {
    bar_ = bar;
    return FlashingFace::bind(tab);
  }
  void setEnabled(bool enabled) override { bar_->setTransformerTabEnabled(enabled); }

 private:
  PageBar* bar_ = nullptr;
};

// The polarity switch: the box's index clamped to the switch's entries.
class PolarityFace : public ControlFace<PolaritySwitchView> {
 public:
  PolaritySwitchView* bind(VLMultiValueSwitch* view) {
    switch_ = view;
    return ControlFace::bind(view);
  }
  void setFlashColor(uint32_t colour) override { switch_->setFlashColor(colourOf(colour)); }
  void triggerFlash() override { switch_->triggerFlash(); }
  void setSelectedIndex(int index) override {
    if (switch_->getCount() <= 0) return;
    switch_->setSelectedIndex(std::clamp(index, 0, int(switch_->getCount()) - 1));
  }

 private:
  VLMultiValueSwitch* switch_ = nullptr;
};

// A stacked numeric field: its inner field carries the value.
class FieldFace : public ActivityFieldView {
 public:
  ActivityFieldView* bind(VLCombinationTextEdit* field) {
    field_ = field;
    return field && field->getField() ? this : nullptr;
  }
  float getValue() const override { return inner() ? inner()->getValue() : 0.f; }
  void setValue(float value) override {
    if (inner() && inner()->getValue() != value) inner()->setValue(value);
  }
  void setEnabled(bool enabled) override {
    if (inner()) inner()->setEnabled(enabled ? 1.f : 0.f);
  }
  bool isShown() const override { return field_->isShown(); }
  void redraw() override { field_->setDirty(true); }
  void showActivity(float level, int which) override { field_->showActivity(level, char(which)); }
  void restartIndicator() override {
    if (field_->isShown()) field_->showActivity(1.f, 0);
  }
  void setTint(uint32_t colour) override { field_->setColour(colourOf(colour)); }

 private:
  VLBasicNumbericTextEdit* inner() const { return field_->getField(); }
  VLCombinationTextEdit* field_ = nullptr;
};

// An input-mode chooser.
class ModeChooserFace : public ModeChooserView {
 public:
  ModeChooserView* bind(VLAnimatedView* chooser) {
    chooser_ = chooser;
    return chooser ? this : nullptr;
  }
  bool isShown() const override { return chooser_->isShown(); }
  int functionType() const override { return chooser_->getSelectedCode(); }

 private:
  VLAnimatedView* chooser_ = nullptr;
};

// The gesture switches.
class GestureFace : public GestureSwitchesView {
 public:
  GestureSwitchesView* bind(GestureSwitches* view) {
    view_ = view;
    return view ? this : nullptr;
  }
  bool isActive() const override { return view_->isActive(); }
  int feedValue(float value) override { return view_->feedValue(value); }
  void setSwitchStates(bool switch1, bool switch2) override {
    view_->setSwitchStates(switch1, switch2);
  }

 private:
  GestureSwitches* view_ = nullptr;
};

// The sensing button ('auto') as its own activity indicator: the button's decaying highlight
// (its meter timer) lights when the box reports raw readings.
class SensingIndicatorFace : public ControlFace<ActivityFieldView> {
 public:
  ActivityFieldView* bind(VLTextButton* button) {
    button_ = button;
    return ControlFace::bind(button);
  }
  void showActivity(float level, int which) override {
    button_->VLMeterTimer::trigger(level, char(which));
  }
  void restartIndicator() override {
    if (button_->isShown()) button_->VLMeterTimer::trigger(1.f, 0);
  }
  // The tint of the button's lit body.
  void setTint(uint32_t colour) override {
    button_->bodyOnColor = colourOf(colour);
    button_->setDirty(true);
  }

 private:
  VLTextButton* button_ = nullptr;
};

// The hi-hat threshold range ('hht') as the level report sees it: its meter's bar.
class HihatMeterFace : public ControlView {
 public:
  ControlView* bind(VLVerticleRangeWithMeter* range) {
    range_ = range;
    return range && range->getMeter() ? this : nullptr;
  }
  float getValue() const override { return range_->getMeter()->getValue(); }
  // Every value lights the bar again, also the same one.
  void setValue(float value) override { range_->getMeter()->setValue(value); }
  void setEnabled(bool enabled) override { range_->setMouseEnabled(enabled); }
  bool isShown() const override { return range_->isShown(); }
  void redraw() override { range_->getMeter()->setDirty(true); }

 private:
  VLVerticleRangeWithMeter* range_ = nullptr;
};

// The vertical level indicator.
class LevelFace : public LevelIndicatorView {
 public:
  LevelIndicatorView* bind(VertInd* view) {
    view_ = view;
    return view ? this : nullptr;
  }
  bool isShown() const override { return view_->isShown(); }
  void setLevel(float level) override { view_->setLevel(level); }

 private:
  VertInd* view_ = nullptr;
};

// The panel behind the pedal picture, shaded while no controller is plugged into the input.
class InputPanelFace : public InputPanelView {
 public:
  InputPanelView* bind(VLRoundPanel* panel) {
    panel_ = panel;
    return panel ? this : nullptr;
  }
  bool isShaded() const override { return panel_->isShaded(); }
  void setShaded(bool shaded) override { panel_->setShaded(shaded); }

 private:
  VLRoundPanel* panel_ = nullptr;
};

}  // namespace zd
