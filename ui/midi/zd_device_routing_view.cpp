/*
 * Paints the current box from catalogue artwork and stores picture measurements in a small fixed
 * table. The constructor copies the built-in entries into that table, and pages can add more with
 * addEntry, then locate them with findEntry and read them with entry. Drawing doesn't use the
 * table: drawContent takes the model from the status word, derives the family and places that
 * family's pictures in the two halves of the view. Artwork that isn't ready makes the view mark
 * itself dirty, so the drawing repeats until all of it appears.
 */
#include "ui/midi/zd_device_routing_view.h"

#include "device/selection.h"
#include "ui/artwork/catalogue.h"
#include "ui/inputs/zd_colors.h"
#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {

// The pictures' measurements: code, input rows, further rows, picture size, jack x fractions,
// port x fractions.
struct EntryValues {
  // Room for four jacks, so inputRows may not exceed 4: the constructor reads that many values
  // from inputX.
  int16_t code;
  int32_t inputRows;
  int32_t furtherRows[2];
  int32_t width, height;
  float inputX[4];
  float portX[DeviceMeasurementEntry::kPorts];
};
// Model and family codes share one number space. The entry for model 10 can sit beside the
// families because no family code here is 10.
constexpr EntryValues kEntries[] = {
    {10, 4, {1, 0}, 138, 36, {0.2156f, 0.4187f, 0.6222f, 0.8233f}, {1.235f, 1.5524f, 1.7835f}},
    {8, 4, {1, 0}, 138, 36, {0.2156f, 0.4187f, 0.6222f, 0.8233f}, {1.2442f, 1.5024f, 1.7835f}},
    {2, 3, {1, 0}, 138, 45, {0.2345f, 0.5056f, 0.7752f}, {1.2686f, 1.519f, 1.7625f}},
    {1, 4, {0, 0}, 139, 40, {0.1817f, 0.3945f, 0.6083f, 0.8221f}, {1.2686f, 1.5019f, 1.7625f}},
    {0, 1, {0, 0}, 49, 42, {0.5f}, {1.2686f, 1.5783f, 1.7625f}},
};

constexpr int kModel10 = 10;
// Higher indices have no family, so drawContent leaves the view empty for them.
constexpr int kLastModel = 12;
// The four-input family's left picture stands a little higher than the right one.
constexpr double kRaisedLeft = -0.04;

}  // namespace

ZD_DeviceRoutingView::ZD_DeviceRoutingView(const CRect& rect, float baseUnit,
                                           SVGPathView* catalogue)
    : VLView(rect, baseUnit), artwork_(catalogue) {
  setMouseEnabled(false);
  for (const EntryValues& v : kEntries) {
    DeviceMeasurementEntry e;
    e.code = v.code;
    e.inputRows = v.inputRows;
    e.furtherRows[0] = v.furtherRows[0];
    e.furtherRows[1] = v.furtherRows[1];
    e.pictureWidth = v.width;
    e.pictureHeight = v.height;
    // Jacks beyond inputRows keep the entry's default of 0.
    for (int i = 0; i < v.inputRows; ++i) e.inputX[i] = v.inputX[i];
    for (int i = 0; i < DeviceMeasurementEntry::kPorts; ++i) e.portX[i] = v.portX[i];
    addEntry(e);
  }
}

// A slot counts as free while its code is -1, so an entry passed in with that code doesn't occupy
// its slot and the next call overwrites it. The constructor takes five of the ten slots.
int ZD_DeviceRoutingView::addEntry(const DeviceMeasurementEntry& e) {
  for (int i = 0; i < kEntrySlots; ++i) {
    if (entries_[i].code != -1) continue;
    entries_[i] = e;
    return i;
  }
  return -1;
}

// Asking for -1 returns the first free slot, or -1 when the table is full.
int ZD_DeviceRoutingView::findEntry(int code) const {
  for (int i = 0; i < kEntrySlots; ++i)
    if (entries_[i].code == code) return i;
  return -1;
}

// A free slot inside the range gives a valid pointer too, to an entry whose code is -1. The
// pointer leads into this view and must not outlive it.
const DeviceMeasurementEntry* ZD_DeviceRoutingView::entry(int slot) const {
  return slot >= 0 && slot < kEntrySlots ? &entries_[slot] : nullptr;
}

void ZD_DeviceRoutingView::drawContent(CDrawContext* context) {
  if (!artwork_ || !context) return;
  const int m = currentStatusWord().modelIndex();
  if (m > kLastModel) return;
  const ModelFamily f = modelFamily(m);
  const CRect v = getViewSize();
  CRect left = VLDrawTools::scaleRect(v, 0.5, 1.0, kAlignTopLeft);
  // The right half is the left one moved by its own width: in a view 400 wide, 0 to 200 and 200 to
  // 400.
  CRect right = left;
  right.offset(left.getWidth(), 0);

  const CColor c = ZDColors::deviceColour(productSlotOfProductId(chosenBox().identity.productId));
  // The darker blends are for left pictures, setting them back from the right one: c20 for ZD and
  // ZDT, c10 for ZDX.
  const CColor c20 = VLDrawTools::blendColors(c, kBlackCColor, 0.2);
  const CColor c10 = VLDrawTools::blendColors(c, kBlackCColor, 0.1);

  bool pending = false;
  auto picture = [&](VLPathContainer& art, const CRect& r, const CColor& colour) {
    zd::artwork::DrawOptions options;
    options.alignment = kAlignBottomCenter;
    options.colour = colour;
    // Not built yet: painted again at the next idle, until the catalogue has built it.
    if (!art.draw(context, r, options)) pending = true;
  };
  SVGPathView& a = *artwork_;
  switch (f) {
    case ModelFamily::ZD:
      // Half-size pictures aligned to the inner bottom corners, so that they meet at the middle of
      // the view.
      picture(a.svg_zd_back, VLDrawTools::scaleRect(left, 0.5, 0.5, kAlignBottomRight), c20);
      picture(a.svg_zd_front, VLDrawTools::scaleRect(right, 0.5, 0.5, kAlignBottomLeft), c);
      break;
    case ModelFamily::ZDT: {
      CRect raised = left;
      // The factor is negative, which moves up: 4 pixels for a height of 100.
      raised.offset(0, left.getHeight() * kRaisedLeft);
      picture(a.svg_zdt, raised, c20);
      picture(a.svg_zdt_front, right, c);
      break;
    }
    case ModelFamily::ZDX:
      picture(a.svg_zdx, left, c10);
      picture(a.svg_zdx_back, right, c);
      break;
    case ModelFamily::ZDXN4:
      if (m == kModel10) {
        picture(a.svg_zdxn4v2, v, kNoColor);
      } else {
        picture(a.svg_zdxn4_front, left, c);
        picture(a.svg_zdxn4_back, right, c);
      }
      break;
    default: break;
  }
  // Requested once after all pictures were tried, so one unbuilt picture doesn't keep the other
  // from being drawn.
  if (pending) setDirty(true);
}
