// The geometry of the routing diagram for each model family: where the column of each MIDI
// source runs under the pictured box, where the two output buses (USB out, DIN out) run, where
// the wires leave the pictured ports, and where the activity lamps sit on the box's picture.
// Every position is a fraction of a rect: of the routing panel's whole rect for the wiring and
// the controls, of the device picture's rect for the lamps. Every value is 0 for a model index
// whose family is unknown (13 to 15), so what is placed with it collapses onto the rect's left
// and top edges.
//
// Also the measurement entries that describe each family's pictures for placing controls on
// them (the device routing view keeps them).
#pragma once
#include <cstdint>
#include <vector>

#include "device/catalogue.h"
#include "platform/gui/vstgui.h"

// One straight wire of the fixed wiring, from a to b.
struct WiringSegment {
  VSTGUI::CPoint a;
  VSTGUI::CPoint b;
};

class ZD_Device_Measurements {
 public:
  static constexpr int kLamps = 4;

  // modelIndex -1: the current box's model index (the low nibble of byte 2 of its status word);
  // otherwise its low nibble. Stores the model, its family and whether it is above 1.
  void setModel(int modelIndex);

  int model() const { return model_; }
  ModelFamily family() const { return family_; }
  // The resolution selectors are offered only above model 1.
  bool modelAbove1() const { return modelAbove1_; }
  // Inputs of the family: 1, 4, 3, 4 for families 0, 1, 2, 8; else 0.
  int inputCount() const;

  // x of input 0's column and the step to the next input's column.
  double firstInputX() const;
  double inputStepX() const;
  // x of input j's column.
  double inputX(int input) const { return firstInputX() + input * inputStepX(); }
  // x of the USB MIDI in column, of the USB-out wire where it leaves the USB port, of the USB
  // output bus, of the DIN MIDI in column and of the DIN output bus.
  double usbInX() const;
  double usbOutX() const;
  double usbOutBusX() const;
  double dinInX() const;
  double dinOutX() const;
  // y where the USB port wires, the DIN port wires and the input wires start.
  double usbPortY() const;
  double dinPortY() const;
  double inputPortY() const;
  // y of the USB-out wire's horizontal run (by model).
  double usbOutTurnY() const;

  // Lamp k (0..3) inside the device picture's rect d; the empty rect for a lamp the family
  // does not have.
  VSTGUI::CRect lampRect(const VSTGUI::CRect& d, int k) const;

  // The fixed wiring inside the routing panel's rect r, in drawing order.
  std::vector<WiringSegment> wiringSegments(const VSTGUI::CRect& r) const;

 private:
  int model_ = 8;
  ModelFamily family_ = ModelFamily::ZDXN4;
  bool modelAbove1_ = true;
};

// How a family's (or one model's) pictures lie in the device routing view: the x of each input
// jack as a fraction of the fitted picture's width, and the x of its three ports, where values
// above 1 reach into the view's right half.
struct DeviceMeasurementEntry {
  static constexpr int kMaxInputs = 16;
  static constexpr int kPorts = 3;

  // The family, or for an entry of one model the model index; -1 a free slot.
  int16_t code = -1;
  // The first inputRows are used.
  float inputX[kMaxInputs] = {};
  float portX[kPorts] = {};
  int32_t inputRows = 0;
  // The family's source rows are the input rows, these rows and one more.
  int32_t furtherRows[2] = {};
  // Only the ratio counts.
  int32_t pictureWidth = 0;
  int32_t pictureHeight = 0;
};
