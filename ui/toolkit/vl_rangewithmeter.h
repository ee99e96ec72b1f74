// The hi-hat threshold composite: a recessed panel, the amber level meter inside it and, over the
// meter, the vertical two-handle range that takes the mouse. The range reports to the container's
// child listener under the container's tag.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/toolkit/vl_view.h"

class VLInsidePanel;
class VLNewMeter;
class VLVertRangeControl;

class VLVerticleRangeWithMeter : public VLContainer {
 public:
  VLVerticleRangeWithMeter(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
                           int32_t tag, float baseUnit, VLTipMan* tipManager);
  VLVerticleRangeWithMeter(const VLVerticleRangeWithMeter& other);

  VSTGUI::CView* newCopy() const override { return new VLVerticleRangeWithMeter(*this); }
  void createChildren() override;
  void childrenRemoved() override;
  // Shows or hides the children with it; the container takes the mouse only while shown.
  void setShown(bool shown) override;

  // Null until the children are built; built again after every change of the container's size.
  VLInsidePanel* getPanel() const { return panel_; }
  VLNewMeter* getMeter() const { return meter_; }
  VLVertRangeControl* getRange() const { return range_; }
  int32_t getTag() const { return tag_; }

 private:
  void showChildren(bool shown);

  VLInsidePanel* panel_ = nullptr;
  VLNewMeter* meter_ = nullptr;
  VLVertRangeControl* range_ = nullptr;
  int32_t tag_;
};
