/*
 * Lets callers work the routing page's controls through generic view pointers, without knowing the
 * toolkit classes behind them. Each accessor looks up the page, and for row and port controls its
 * routing panel, then binds a small adapter held by this link to the control found there. Calls on
 * the adapter are passed to that control. Line, resolution and filter updates go straight to the
 * panel and are dropped while there is no page or panel.
 */
#include "ui/editor/routing_page_link.h"

#include "ui/midi/routing_panel.h"
#include "ui/midi/routing_rows.h"
#include "ui/midi/use_loop_back.h"
#include "ui/midi/zdk_routing.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_drawtools.h"
#include "ui/toolkit/vl_numeric_text_edit.h"

namespace {
// Rows count from 0, so kRows itself is already out of range. The row accessors test this before
// the number indexes an adapter array or reaches the panel.
bool validRow(int row) { return row >= 0 && row < RoutingPageView::kRows; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// Controls

float RoutingPageLink::Button::getValue() const { return button->getValue(); }
void RoutingPageLink::Button::setValue(float value) {
  // The value is set first, then the redraw is requested, so the button is painted with its new
  // state.
  button->setValue(value);
  button->invalid();
}
// The qualified name picks VLExt's own setEnabled and bypasses virtual dispatch.
void RoutingPageLink::Button::setEnabled(bool enabled) { button->VLExt::setEnabled(enabled); }
bool RoutingPageLink::Button::isShown() const { return button->isShown(); }
void RoutingPageLink::Button::redraw() { button->invalid(); }
void RoutingPageLink::Button::setFlashColor(uint32_t colour) {
  button->setFlashColor(VLDrawTools::makeColor(colour));
}
void RoutingPageLink::Button::triggerFlash() { button->triggerFlash(); }

float RoutingPageLink::Field::getValue() const { return field->getValue(); }
void RoutingPageLink::Field::setValue(float value) {
  field->setValue(value);
  field->invalid();
}
// The field takes its enabled state as a number: true becomes 1, false becomes 0.
void RoutingPageLink::Field::setEnabled(bool enabled) { field->setEnabled(enabled ? 1.f : 0.f); }
bool RoutingPageLink::Field::isShown() const { return field->isShown(); }
void RoutingPageLink::Field::redraw() { field->invalid(); }

void RoutingPageLink::Lamp::flash(uint32_t colour) {
  // The panel is looked up at every flash, not kept from binding, so a lamp whose page has no
  // panel at that moment does nothing.
  if (RoutingPanel* panel = page ? page->routingPanel() : nullptr)
    panel->flashLamp(port, VLDrawTools::makeColor(colour));
}

// ---------------------------------------------------------------------------------------------
// The page

ControlView* RoutingPageLink::outputChannelField() {
  // Binding is repeated on every call, so the adapter follows the page held now; without a page it
  // is bound to null.
  return output_.bind(page_ ? page_->outputChannelField() : nullptr);
}
ControlView* RoutingPageLink::inputChannelField() {
  return input_.bind(page_ ? page_->inputChannelField() : nullptr);
}
ControlView* RoutingPageLink::oneChannelButton() {
  return oneChannel_.bind(page_ ? page_->oneChannelButton() : nullptr);
}
ControlView* RoutingPageLink::transposeField() {
  return transpose_.bind(page_ ? page_->transposeField() : nullptr);
}

ControlView* RoutingPageLink::usbToggle(int row) {
  RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr;
  if (!panel || !validRow(row)) return nullptr;
  return usb_[row].bind(panel->usbToggle(row));
}
ControlView* RoutingPageLink::dinToggle(int row) {
  RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr;
  if (!panel || !validRow(row)) return nullptr;
  return din_[row].bind(panel->dinToggle(row));
}
ControlView* RoutingPageLink::sendToTransformerButton(int row) {
  RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr;
  if (!panel || !validRow(row)) return nullptr;
  return transformer_[row].bind(panel->transformerToggle(row));
}
ControlView* RoutingPageLink::loopButton() {
  RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr;
  // With no row to check, a missing panel isn't returned early here: null goes through bind
  // instead.
  return loop_.bind(panel ? panel->loopButton() : nullptr);
}

// The box's model header states the row's routing: its toggles were set just before, and the
// row now counts as reported.
void RoutingPageLink::setUsbLineShown(int row, bool shown) {
  if (RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr) {
    panel->setUsbLineShown(row, shown);
    panel->noteRowReported(row);
  }
}
void RoutingPageLink::setDinLineShown(int row, bool shown) {
  if (RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr) {
    panel->setDinLineShown(row, shown);
    panel->noteRowReported(row);
  }
}

void RoutingPageLink::setResolution(int selector, int rate) {
  if (RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr)
    panel->setResolution(selector, rate);
}

void RoutingPageLink::setFilterWord(int row, uint16_t word) {
  if (RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr)
    panel->setFilterMask(row, word);
}

LedLampView* RoutingPageLink::portLamp(MidiPort port) {
  // The port's number may fall outside 0 to kPorts - 1, so it is checked before it indexes lamps_.
  const int p = zd::routingPortOf(port);
  if (!page_ || p < 0 || p >= kPorts) return nullptr;
  // A lamp is bound to the page and port number, not to a view, so unlike filterButton this needs
  // no panel yet.
  return lamps_[p].bind(page_, p);
}

FlashingControlView* RoutingPageLink::filterButton(MidiPort port) {
  RoutingPanel* panel = page_ ? page_->routingPanel() : nullptr;
  const int p = zd::routingPortOf(port);
  if (!panel || p < 0 || p >= kPorts) return nullptr;
  return filters_[p].bind(panel->filterButton(p));
}
