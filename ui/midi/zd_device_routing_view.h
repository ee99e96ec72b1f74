// The current box as the routing and Transformer pages draw it: two pictures side by side (the
// back or a second view on the left, the front or the back on the right), chosen by the box's
// family and tinted with its enclosure colour; model 10 is one untinted picture over the whole
// view. The view reads the current box's model and unit at every draw and takes no mouse input.
//
// It also keeps the measurement entries that describe each family's pictures (where the jacks
// and ports lie in them), for pages that place controls on the pictures.
#pragma once
#include <cstdint>

#include "ui/midi/zd_device_measurements.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class ZD_DeviceRoutingView : public VLView {
 public:
  static constexpr int kEntrySlots = 10;

  // The catalogue is not owned; without one nothing is drawn.
  ZD_DeviceRoutingView(const VSTGUI::CRect& rect, float baseUnit, SVGPathView* catalogue);

  VSTGUI::CView* newCopy() const override { return new ZD_DeviceRoutingView(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;

  // Copies the entry into the first free slot: that slot's index, or -1 when all are taken.
  int addEntry(const DeviceMeasurementEntry& entry);
  // The first slot whose code is the given one; -1 when none.
  int findEntry(int code) const;
  // Slot 0..9; null outside.
  const DeviceMeasurementEntry* entry(int slot) const;

  // The pages that place controls on the pictures fill these; -1 until then.
  int family = -1;
  int model = -1;
  int familyEntry = -1;
  int modelEntry = -1;

 private:
  SVGPathView* artwork_;
  DeviceMeasurementEntry entries_[kEntrySlots];
};
