/*
 * Builds the routing diagram for the connected model and turns clicks in it into routing commands.
 * createChildren lays out labels, pictures, lamps, wires and one row per source, and keeps plain
 * pointers to them that childrenRemoved clears. Transformer, resolution and loop controls report
 * to the child listener; the USB and DIN toggles and the filter buttons report to valueChanged
 * here, because a row's two toggles travel as one value. A row is sent only once it has been
 * marked as reported, by noteRowReported or by a click on one of its toggles.
 */
#include "ui/midi/routing_panel.h"

#include <cstdio>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/bent_line.h"
#include "ui/midi/resolution_selector.h"
#include "ui/midi/routing_tags.h"
#include "ui/midi/use_loop_back.h"
#include "ui/midi/vl_routing_filter.h"
#include "ui/midi/zd_device_routing_view.h"
#include "ui/midi/zd_wiring.h"
#include "ui/toolkit/vl_ledview.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;
using namespace zd::routing_tags;

namespace {

// The diagram's content: the panel less 50 units each way, at the pictures' proportions.
constexpr double kContentInset = 50;
constexpr double kContentRatio = 2.04485;
constexpr float kLabelFontSize = 10.f;

// The heights of the controls and lines (fractions of the panel's height).
constexpr double kTransformerY = 0.62;
constexpr double kUsbToggleY = 0.72;
constexpr double kDinToggleY = 0.84;
constexpr double kUsbLineTop = 0.74, kUsbBusY = 0.775;
constexpr double kDinLineTop = 0.88, kDinBusY = 0.91;
constexpr double kFilterButtonY = 0.515;

// The labels' places: moved by fractions of the content's width and height.
struct LabelPlace {
  const char* text;
  double dx, dy;
};
// Indexed by the Label values, so the order must match them. The last entry's height is a fallback
// that createChildren replaces for some models.
constexpr LabelPlace kLabelPlaces[RoutingPanel::kLabels] = {
    {"SEND TO USB", -0.05, 0.28},
    {"SEND TO DIN", -0.05, 0.428},
    {"TRANSFORM", -0.046, 0.155},
    {"RESOLUTION", -0.0475, -0.26},
};
constexpr double kResolutionLabelModel8 = -0.34, kResolutionLabelModel10 = -0.41;
// The three-input family's raised picture reaches higher on the left than model 8's: its label
// sits in the row of the "Low" selectors, above the picture.
constexpr double kResolutionLabelThreeInputs = -0.36;

struct FilterPort {
  const char* tipTitle;
  bool input;
};
// Indexed by port number, in the same order as portX in createChildren; the input flag picks the
// arrow picture.
constexpr FilterPort kFilterPorts[RoutingPanel::kPorts] = {{"USB In Filter", true},
                                                           {"USB out Filter", false},
                                                           {"DIN In Filter", true},
                                                           {"DIN Out Filter", false}};

constexpr int kModel8 = 8, kModel10 = 10;
constexpr int kResolutionHelpPage = 20;

// The resolution selectors and their label need this firmware (any build).
bool resolutionOffered(int model) { return model > 1 && deviceFirmwareAtLeast(2, 8, 2, -1); }

// The order of the tests matters: the ZDX family wins over the model number, and model 10 is
// tested before the ZDXN4 family, so it keeps 0.17 whichever of the remaining families it belongs
// to.
double resolutionY(ModelFamily family, int model) {
  if (family == ModelFamily::ZDX) return 0.21;
  if (model == kModel10) return 0.17;
  if (family == ModelFamily::ZDXN4) return 0.23;
  return 0.29;
}

// The glow of the toggles and filter buttons.
void setRoutingGlow(VLButton* b) { b->setGlowOffsets(0.7, 0.2, 0.2, 0, kAlignCenter); }

}  // namespace

RoutingPanel::RoutingPanel(const CRect& rect, float baseUnit, IControlListener* childListener,
                           VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {}

// The position is a fraction of the panel and marks the button's centre, while w and h are already
// scaled sizes. The button belongs to the container once added, so the returned pointer is for
// use, not for deletion. The listener decides whether a click is handled by this panel or passed
// outside.
VLSVG_Button* RoutingPanel::addToggle(double x, double y, double w, double h, int32_t tag,
                                      VLPathContainer* art, const char* tipTitle,
                                      IControlListener* listener) {
  const CRect all(0, 0, getWidth(), getHeight());
  const CPoint centre = relativePoint(all, x, y);
  auto* b =
      new VLSVG_Button(centerRectAt(CRect(0, 0, w, h), centre.x, centre.y), listener, tag, art,
                       kNoColor, getScaledUnit(), getTipManager(), tipTitle, nullptr, nullptr, 1.f);
  const CColor o30 = blendColors(kYellowCColor, kRedCColor, 0.3);
  b->setOnOffColors(kWhiteCColor, withAlpha(kWhiteCColor, 0.4));
  b->setFlashColor(o30);
  setRoutingGlow(b);
  addView(b);
  return b;
}

// A resolution of -1 means no selector. Without DIN ports the row gets a USB line and a
// transformer toggle but no USB or DIN toggles, so those members of Row stay as they were.
void RoutingPanel::addRow(int row, double x, bool dinFamily, int resolution) {
  const float u = getScaledUnit();
  const CRect all(0, 0, getWidth(), getHeight());
  SVGPathView* a = artwork;
  if (resolution >= 0) {
    const CPoint c = relativePoint(all, x, resolutionY(family(), model()));
    auto* s =
        new ResolutionSelector(centerRectAt(CRect(0, 0, 25 * u, 20 * u), c.x, c.y),
                               getChildListener(), kMaxResolution + resolution, u, getTipManager());
    s->helpPage = kResolutionHelpPage;
    selectors[resolution] = s;
    addView(s);
  }
  Row& r = rows[row];
  // The lines are added before the row's toggles so that they are drawn beneath them. They start
  // hidden and appear through setUsbLineShown and setDinLineShown.
  r.usbLine = new BentLine(relativePoint(all, x, kUsbLineTop),
                           relativePoint(all, usbOutBusX(), kUsbBusY), u);
  r.usbLine->setShown(false);
  addView(r.usbLine);
  // Without DIN ports there is no DIN output bus for a line to reach, whatever the box's DIN
  // mask says (its defaults route inputs there).
  if (dinFamily) {
    r.dinLine = new BentLine(relativePoint(all, x, kDinLineTop),
                             relativePoint(all, dinOutX(), kDinBusY), u);
    r.dinLine->setShown(false);
    addView(r.dinLine);
  }
  r.transformer = addToggle(x, kTransformerY, 20 * u, 20 * u, kSendToTransformer + row,
                            a ? &a->svg_wand : nullptr, "Send to Transformer", getChildListener());
  if (!dinFamily) return;
  // These two listen to the panel itself, unlike the transformer toggle: valueChanged has to
  // combine both into one SetRouting value.
  r.usb = addToggle(x, kUsbToggleY, 25 * u, 20 * u, kSendToUsb + row,
                    a ? &a->svg_usb_port : nullptr, "Send to USB MIDI", this);
  r.din = addToggle(x, kDinToggleY, 25 * u, 20 * u, kSendToDin + row,
                    a ? &a->svg_midi_port : nullptr, "Send to MIDI DIN Out", this);
}

void RoutingPanel::createChildren() {
  const float u = getScaledUnit();
  const CRect all(0, 0, getWidth(), getHeight());
  const CRect content =
      fitAspectRect(insetRect(all, kContentInset * u, kContentInset * u, kAlignCenter),
                    kContentRatio, kAlignCenter);
  setModel(-1);
  // Family, DIN ports and the resolution offer are settled once here and decide which children
  // exist at all. Code that uses the children later must therefore expect null pointers.
  const ModelFamily f = family();
  const bool din = zd::isDinFamily(f);
  const bool resolution = resolutionOffered(model());

  const CColor labelBack =
      withAlpha(blendColors(CColor(127, 127, 127, 255), kBlackCColor, 0.35), 0.7);
  for (int i = 0; i < kLabels; ++i) {
    if ((i == kSendToUsbLabel || i == kSendToDinLabel) && !din) continue;
    if (i == kResolutionLabel && !resolution) continue;
    // The later tests override the earlier ones. On model 8 outside the ZDX family the resolution
    // label moves from -0.26 to -0.34 of the content's height, which is higher up.
    double dy = kLabelPlaces[i].dy;
    if (i == kResolutionLabel && model() == kModel8) dy = kResolutionLabelModel8;
    if (i == kResolutionLabel && family() == ModelFamily::ZDX) dy = kResolutionLabelThreeInputs;
    if (i == kResolutionLabel && model() == kModel10) dy = kResolutionLabelModel10;
    CRect r = scaleRect(content, 0.18, 0.08, kAlignLeft);
    r.offset(kLabelPlaces[i].dx * content.getWidth(), dy * content.getHeight());
    auto* l = new VLTextLabel(r, kLabelPlaces[i].text, kLabelFontSize, u, true, kWhiteCColor);
    l->setHoriAlign(kLeftText);
    l->setBackColor(labelBack);
    l->setFrameColor(kNoColor);
    labels[i] = l;
    addView(l);
  }

  // The pictures take half the content's height and move by a tenth of their own height: with
  // content 400 high they are 200 high and go up 20 with DIN ports, down 20 without, as the DIN
  // layout needs more room below.
  CRect pictures = scaleRect(content, 0.8, 0.5, kAlignTopCenter);
  pictures.offset(0, pictures.getHeight() * (din ? -0.1 : 0.1));
  deviceView = new ZD_DeviceRoutingView(pictures, u, artwork);
  addView(deviceView);

  // Lamps are numbered by port, so the two-lamp families have ports 0 and 1 only, and flashLamp
  // ignores the others.
  const int lampCount = f == ModelFamily::ZD || f == ModelFamily::ZDT ? 2 : kPorts;
  for (int k = 0; k < lampCount; ++k) {
    lamps[k] = new LEDView(lampRect(pictures, k), kRedCColor);
    addView(lamps[k]);
  }

  wires = new ZDWriring(all, u);
  addView(wires);

  // The inputs take rows 0 to n - 1 and the ports follow. With ten inputs and DIN ports, DIN In is
  // row 10 and USB In row 11; without DIN ports USB In is row n. These numbers are also what the
  // commands send as input, so reordering rows would address the wrong source.
  const int n = inputCount();
  for (int j = 0; j < n; ++j)
    addRow(j, inputX(j), din, resolution && j < kResolutionSelectors ? j : -1);
  if (din) {
    addRow(n, dinInX(), true, -1);
    addRow(n + 1, usbInX(), true, -1);
  } else {
    SVGPathView* a = artwork;
    // This USB In row has a transformer toggle and no lines or routing toggles; the loop control
    // takes the place where its USB toggle would be.
    rows[n].transformer =
        addToggle(usbInX(), kTransformerY, 20 * u, 20 * u, kSendToTransformer + n,
                  a ? &a->svg_wand : nullptr, "Send to Transformer", getChildListener());
    const CPoint c = relativePoint(all, usbInX(), kUsbToggleY);
    loop = new Use_LoopBack(centerRectAt(CRect(0, 0, 25 * u, 15 * u), c.x, c.y), getChildListener(),
                            kLoop, u, "Loop USB MIDI", getTipManager());
    loop->setGlowWhenOn(false);
    loop->setArtwork(artwork);
    addView(loop);
    // The rest of the method builds the filter title and buttons, which belong to the DIN layout
    // alone. Their pointers are not set on this path.
    return;
  }

  CRect titleRect = scaleRect(all, 0.2, 0.08, kAlignTopRight);
  titleRect.offset(0, 0.48 * all.getHeight());
  filtersTitle = new VLTextLabel(titleRect, "MIDI FILTERS", kLabelFontSize, u, false, kWhiteCColor);
  addView(filtersTitle);

  const CColor o50 = blendColors(kYellowCColor, kRedCColor, 0.5);
  const CColor o30 = blendColors(kYellowCColor, kRedCColor, 0.3);
  // On older firmware the buttons are still created, but disabled and with a text that says why,
  // so the feature stays visible.
  const bool filtersAvailable = deviceFirmwareAtLeast(2, 9, 4, 0);
  // The order is the port numbering that kFilterPorts, masks and the kFilterButton tags use: USB
  // In, USB Out, DIN In, DIN Out.
  const double portX[kPorts] = {usbInX(), usbOutBusX(), dinInX(), dinOutX()};
  // Only the width and height of this rectangle are used; the place comes from portX and
  // kFilterButtonY.
  const CRect size =
      insetRect(scaleRect(all, 0.04, 0.08, kAlignTopLeft), 2 * u, 2 * u, kAlignCenter);
  for (int p = 0; p < kPorts; ++p) {
    const CPoint c = relativePoint(all, portX[p], kFilterButtonY);
    VLPathContainer* art = nullptr;
    if (artwork && kFilterPorts[p].input) art = &artwork->svg_filter_down;
    if (artwork && !kFilterPorts[p].input) art = &artwork->svg_filter_up;
    auto* b =
        new VLSVG_Button(centerRectAt(CRect(0, 0, size.getWidth(), size.getHeight()), c.x, c.y),
                         this, kFilterButton + p, art, kNoColor, u, getTipManager(),
                         kFilterPorts[p].tipTitle, "---", "---", 1.f);
    b->setOnOffColors(withAlpha(blendColors(kWhiteCColor, o50, 0.1), 0.4),
                      withAlpha(blendColors(kWhiteCColor, o50, 0.2), 0.1));
    b->setFlashColor(o30);
    setRoutingGlow(b);
    if (!filtersAvailable) {
      b->setEnabled(false);
      std::snprintf(b->unavailableText, sizeof b->unavailableText, "%s",
                    "Must update firmware first!");
    }
    filterButtons[p] = b;
    addView(b);
  }
}

// The views are already gone or going, so the pointers are dropped and not deleted. The reported
// flags and masks are cleared as well: newly built toggles know nothing of the box's routing, and
// a stale flag would let valueChanged send their starting state.
void RoutingPanel::childrenRemoved() {
  for (Row& r : rows) r = Row{};
  for (bool& r : reported) r = false;
  for (auto*& b : filterButtons) b = nullptr;
  for (auto*& s : selectors) s = nullptr;
  for (auto*& l : lamps) l = nullptr;
  for (auto*& l : labels) l = nullptr;
  for (uint32_t& m : masks) m = 0;
  filtersTitle = nullptr;
  deviceView = nullptr;
  wires = nullptr;
  loop = nullptr;
  filter = nullptr;
}

// Bit 0 is USB and bit 1 is DIN, so both on gives 3. A toggle that was not created adds nothing,
// and a row out of range gives 0.
int RoutingPanel::rowBits(int row) const {
  if (row < 0 || row >= kRows) return 0;
  const Row& r = rows[row];
  int bits = 0;
  if (r.usb && int(r.usb->getValue()) == 1) bits |= 1;
  if (r.din && r.din->getValue() != 0.f) bits |= 2;
  return bits;
}

// The bits travel as a fraction of 127: USB and DIN both on sends 3 / 127, about 0.0236.
void RoutingPanel::sendRow(int row) {
  zd::sendToCurrentBox(CommandCode::SetRouting, float(rowBits(row)) / 127.f, uint8_t(row));
}

void RoutingPanel::valueChanged(CControl* control) {
  const int32_t tag = control->getTag();
  const bool on = control->getValue() > 0.5f;
  int row = 0;
  // A toggle states its row anew; everything else restates a row as the panel shows it.
  bool states = false;
  // The low tags belong to the open filter panel and are tested first. Its mask is copied into
  // masks at each change, so switching ports or closing the panel loses nothing.
  if (tag >= 0 && tag < VL_Routing_Filter::kTagLimit && filter) {
    row = filter->port;
    masks[row] = filter->mask;
  } else if (tag >= kSendToUsb && tag < kSendToUsb + kRows) {
    row = tag - kSendToUsb;
    setUsbLineShown(row, on);
    states = true;
  } else if (tag >= kSendToDin && tag < kSendToDin + kRows) {
    row = tag - kSendToDin;
    setDinLineShown(row, on);
    states = true;
  } else if (tag >= kFilterButton && tag < kFilterButton + kPorts) {
    // Opening a filter leaves row at 0, so it is row 0 that the last line restates, if that row
    // has been reported.
    openFilterPanel(tag - kFilterButton);
  }
  if (states) reported[row] = true;
  // Until the box has reported a row, its toggles show a starting state and not the real routing.
  // Sending then would overwrite the box's setting, hence the check. A clicked toggle passes it
  // because its row was marked just above.
  if (reported[row]) sendRow(row);
}

// There are three outcomes: a second press on the open port closes the panel, a press on another
// port points the open panel at it, and otherwise a new panel is made. At most one filter panel
// exists at a time.
void RoutingPanel::openFilterPanel(int port) {
  if (port < 0 || port >= kPorts) return;
  if (filter && filter->port == port) {
    removeView(filter, true);
    // removeView was told to release the view, so the pointer must be cleared at once. The return
    // below also matters, since the method's last line uses filter.
    filter = nullptr;
    if (filterButtons[port]) filterButtons[port]->setValue(0.f);
    return;
  }
  if (filter) {
    // The previous port's button is switched off so that a single button is lit for the single
    // panel.
    if (VLSVG_Button* old = filterButton(filter->port)) old->setValue(0.f);
    filter->port = port;
    filter->setMask(masks[port]);
  } else {
    const CRect all(0, 0, getWidth(), getHeight());
    // The panel covers the bottom 44% of the height, shrunk to 94% of that: in a panel 500 high it
    // is 220 and then about 207 high.
    const CRect r =
        scaleRect(scaleRect(all, 1, 0.44, kAlignBottomCenter), 0.99, 0.94, kAlignCenter);
    filter = new VL_Routing_Filter(r, getScaledUnit(), this, getTipManager());
    filter->setArtwork(artwork);
    filter->setColumns(3);
    filter->setBackgroundColor(blendColors(kBlackCColor, kWhiteCColor, 0.15));
    // The port must be set before clicks arrive, because valueChanged uses it as an index into
    // masks.
    filter->port = port;
    filter->setMask(masks[port]);
    addView(filter);
  }
  filter->setTitle(zd::routingPortName(port));
}

void RoutingPanel::setUsbLineShown(int row, bool shown) {
  if (BentLine* l = usbLine(row)) l->setShown(shown);
}

void RoutingPanel::setDinLineShown(int row, bool shown) {
  if (BentLine* l = dinLine(row)) l->setShown(shown);
}

// Call this when the box's report for a row arrives; from then on valueChanged may send that row.
void RoutingPanel::noteRowReported(int row) {
  if (row >= 0 && row < kRows) reported[row] = true;
}

// Shows the box's own report and sends nothing back. The rate is passed on unchecked, as
// setSelection accepts any number.
void RoutingPanel::setResolution(int selector, int rate) {
  if (ResolutionSelector* s = resolutionSelector(selector)) s->setSelection(rate);
}

// Only stores the mask; openFilterPanel hands it to the filter panel when that port is opened.
void RoutingPanel::setFilterMask(int slot, uint32_t mask) {
  if (slot < 0 || slot >= kFilterMasks) return;
  masks[slot] = mask;
}

void RoutingPanel::flashLamp(int port, const CColor& colour) {
  if (LEDView* l = lamp(port)) l->flash(colour);
}

// This and the lookups below return null for a number out of range and also for a child the
// current model does not have, so callers must test the result.
VLSVG_Button* RoutingPanel::usbToggle(int row) const {
  return row >= 0 && row < kRows ? rows[row].usb : nullptr;
}
VLSVG_Button* RoutingPanel::dinToggle(int row) const {
  return row >= 0 && row < kRows ? rows[row].din : nullptr;
}
VLSVG_Button* RoutingPanel::transformerToggle(int row) const {
  return row >= 0 && row < kRows ? rows[row].transformer : nullptr;
}
BentLine* RoutingPanel::usbLine(int row) const {
  return row >= 0 && row < kRows ? rows[row].usbLine : nullptr;
}
BentLine* RoutingPanel::dinLine(int row) const {
  return row >= 0 && row < kRows ? rows[row].dinLine : nullptr;
}
VLSVG_Button* RoutingPanel::filterButton(int port) const {
  return port >= 0 && port < kPorts ? filterButtons[port] : nullptr;
}
ResolutionSelector* RoutingPanel::resolutionSelector(int selector) const {
  return selector >= 0 && selector < kResolutionSelectors ? selectors[selector] : nullptr;
}
LEDView* RoutingPanel::lamp(int port) const {
  return port >= 0 && port < kPorts ? lamps[port] : nullptr;
}
VLTextLabel* RoutingPanel::label(Label which) const {
  return which >= 0 && which < kLabels ? labels[which] : nullptr;
}
// A result of 0 can mean an empty mask or a slot out of range; the two look the same to the
// caller.
uint32_t RoutingPanel::filterMask(int slot) const {
  return slot >= 0 && slot < kFilterMasks ? masks[slot] : 0;
}
bool RoutingPanel::rowReported(int row) const { return row >= 0 && row < kRows && reported[row]; }
