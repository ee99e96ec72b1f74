/*
 * Keeps the chosen box, the control's value and the marks on the icons in step. A choice arrives
 * either from the editor through setSelectedDevice or from a clicked icon through valueChanged,
 * and both end in the same value. The icons exist only after the first onAttached, so the artwork,
 * chosen index and box count are kept here and missing icons are passed over. Changes of the count
 * merely request a layout, which the next paint carries out.
 */
#include "ui/inputs/zan_selector.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

ZanSelector::ZanSelector(const CRect& rect, IControlListener* listener, int32_t tag, float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {
  columns.fill(rect);
}

ZanSelector::ZanSelector(const ZanSelector& o)
    : VLControl(o),
      SVGSupport(o),
      ZDColors(o),
      IControlListener(o),
      DeviceChooserView(o),
      artwork(o.artwork),
      chosenIndex(o.chosenIndex),
      boxCount(o.boxCount),
      relayoutRequest(o.relayoutRequest),
      columns(o.columns),
      status(o.status) {}

ZanSelector::~ZanSelector() {
  // An icon can outlive the chooser if something else still holds a reference, so it must not keep
  // a pointer to this listener.
  for (const auto& i : icons)
    if (i) i->setListener(nullptr);
  artwork = nullptr;
}

void ZanSelector::setArtwork(SVGPathView* catalogue) {
  artwork = catalogue;
  for (const auto& i : icons)
    if (i) i->setArtwork(catalogue);
}

void ZanSelector::onAttached() {
  auto* parent = dynamic_cast<CViewContainer*>(getParentView());
  for (int i = 0; i < kIcons; ++i) {
    auto& icon = icons[size_t(i)];
    if (!icon) {
      // valueChanged subtracts the same base tag to get the box number back.
      icon = makeOwned<DeviceIcon>(getViewSize(), this, zd::inputs::kDeviceIconTag + i,
                                   static_cast<float>(getZoom()));
      icon->setArtwork(artwork);
      icon->setShown(false);
    }
    // Icons are made once and reused; after a removal they have no parent and are added again
    // here.
    if (parent && !icon->getParentView()) {
      icon->remember();  // the container takes this reference
      parent->addView(icon.get());
    }
  }
}

bool ZanSelector::removed(CView* parent) {
  if (auto* container = dynamic_cast<CViewContainer*>(parent)) {
    // Passing true gives up the reference the container received in onAttached. The chooser's own
    // pointer keeps the icon alive for the next attach.
    for (const auto& i : icons)
      if (i && i->getParentView() == container) container->removeView(i.get(), true);
  }
  return VLControl::removed(parent);
}

//------------------------------------------------------------------------------------------------
void ZanSelector::drawContent(CDrawContext*) {
  // However many requests came in between two paints, they cost one layout.
  if (!relayoutRequest) return;
  relayoutRequest = false;
  const CRect view = getViewSize();
  const int n = std::clamp(boxCount, 0, kIcons);
  const float width = static_cast<float>(view.getWidth());
  // In a width of 300, two boxes get columns of 100 and a margin of (300 - 200) / 2 = 50; a full
  // row of four gets 75 each and no margin. Columns past n are placed as well, further to the
  // right.
  const float c = n == kIcons ? width / 4.f : width / 3.f;
  const float margin = (width - static_cast<float>(n) * c) / 2.f;
  for (int i = 0; i < kIcons; ++i) {
    const CRect column(view.left + margin + i * c, view.top, view.left + margin + (i + 1) * c,
                       view.bottom);
    columns[size_t(i)] = column;
    if (DeviceIcon* ic = icon(i)) ic->setViewRect(column, true, true);
  }
}

void ZanSelector::noteNews() {
  relayoutRequest = true;
  setDirty(true);
}

void ZanSelector::setDeviceCount(int count) {
  boxCount = std::clamp(count, 0, kIcons);
  relayoutRequest = true;
  for (int i = 0; i < kIcons; ++i)
    if (DeviceIcon* ic = icon(i)) ic->setShown(iconBelongsShown(i));
  setShown(boxCount > 1);
  setDirty(true);
}

void ZanSelector::setIconBoxes(const std::vector<BoxAddress>& boxes) {
  // Every slot is rewritten, so no address from a longer earlier list stays behind.
  for (size_t i = 0; i < iconBoxes.size(); ++i)
    iconBoxes[i] = i < boxes.size() ? boxes[i] : BoxAddress{};
}

const BoxAddress& ZanSelector::boxOfIcon(int n) const {
  // The result is a reference, so the empty address has to outlive the call.
  static const BoxAddress none;
  return n >= 0 && n < kIcons ? iconBoxes[size_t(n)] : none;
}

void ZanSelector::keepDeviceStatus(int box, const uint8_t firstWord[4],
                                   const uint8_t secondWord[4]) {
  if (box < 0 || box >= kIcons) return;
  std::memcpy(status[size_t(box)].data(), firstWord, 4);
  std::memcpy(status[size_t(box)].data() + 4, secondWord, 4);
  if (DeviceIcon* ic = icon(box)) ic->setConfigVersion(firstWord[0]);
}

//------------------------------------------------------------------------------------------------
void ZanSelector::choose(int box) {
  if (DeviceIcon* ic = icon(box); ic && ic->setChosen(true)) {
    // Not with a single box: its icon stays hidden with the chooser.
    if (!ic->isShown() && iconBelongsShown(box)) ic->setShown(true);
  }
}

bool ZanSelector::setSelectedDevice(int box, bool notify) {
  if (box < 0 || box >= kIcons) return false;
  // Kept before the selector is attached, so that the icons take it once they exist.
  chosenIndex = box;
  if (!isAttached()) return false;
  setValue(static_cast<float>(box) / 127.f);
  if (notify) VLControl::valueChanged();
  setDirty(true);
  // All icons are set, not just the previous one: chosenIndex has already been overwritten and may
  // also have changed while no icon existed.
  for (int i = 0; i < kIcons; ++i) {
    if (i == box)
      choose(i);
    else if (DeviceIcon* ic = icon(i))
      ic->setChosen(false);
  }
  return true;
}

void ZanSelector::valueChanged(CControl* control) {
  if (!control) return;
  const int n = control->getTag() - zd::inputs::kDeviceIconTag;
  if (n < 0 || n >= kIcons) return;
  if (n != chosenIndex) {
    // The old icon has to be released before chosenIndex is overwritten.
    if (DeviceIcon* old = icon(chosenIndex)) old->setChosen(false);
    chosenIndex = n;
    choose(n);
  }
  const float value = static_cast<float>(n) / 127.f;
  // Checked apart from the index, which may have been set before attaching while the value lagged
  // behind; the listener then still hears of the click. The exact comparison works because
  // setSelectedDevice forms the value by the same division.
  if (value == getValue()) return;  // the chosen box again: nothing to tell
  setValue(value);
  VLControl::valueChanged();
}
