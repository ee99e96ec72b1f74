/*
 * Draws the picture of a box as a rounded panel and looks after the jack views that lie over it as
 * siblings in the same container. setDeviceInfo keeps the status words, translates the model byte
 * into shownWord and lays out the jacks for that family; refreshDeviceInfo repeats this from the
 * kept words. Painting reads shownWord and draws the panel alone. The jack setters write straight
 * into the jacks and mark them for redrawing where needed, and they do nothing for a jack that
 * does not exist, so the jacks have to be made in onAttached first.
 */
#include "ui/inputs/zandrel_device.h"

#include <cstring>

#include "device/catalogue.h"
#include "device/selection.h"

using namespace VSTGUI;

ZandrelDevice::ZandrelDevice(const CRect& rect, IControlListener* listener, int32_t tag,
                             float baseUnit)
    : VLControl(rect, listener, tag, baseUnit) {}

ZandrelDevice::~ZandrelDevice() { artwork = nullptr; }

void ZandrelDevice::setArtwork(SVGPathView* catalogue) {
  artwork = catalogue;
  // Jacks that do not exist yet receive the catalogue when onAttached makes them.
  for (const auto& j : jacks)
    if (j) j->setArtwork(catalogue);
}

void ZandrelDevice::setTipManager(VLTipMan* manager) {
  tipManager = manager;
  for (const auto& j : jacks)
    if (j) j->tipManager = manager;
}

void ZandrelDevice::onAttached() {
  // This covers the picture alone: the jacks are siblings, not children, and keep their own mouse
  // setting.
  setMouseEnabled(false);
  auto* parent = dynamic_cast<CViewContainer*>(getParentView());
  for (int i = 0; i < kJacks; ++i) {
    if (!jacks[size_t(i)]) {
      // A jack starts with an empty rectangle and gets its place from layOutJacks. It reports to
      // the picture's own listener, told apart by its tag.
      jacks[size_t(i)] = makeOwned<ZandrelJack>(CRect(), listener_, zd::inputs::kJackTag + i,
                                                getScaledUnit(), tipManager);
      jacks[size_t(i)]->setArtwork(artwork);
    }
  }
  if (!parent) return;
  for (const auto& j : jacks) {
    // Attaching again reuses the jacks, and one that is already in a container must not be added
    // twice.
    if (j->getParentView()) continue;
    j->remember();  // the container takes this reference
    parent->addView(j.get());
  }
  onLayoutChanged();
}

bool ZandrelDevice::removed(CView* parent) {
  if (auto* container = dynamic_cast<CViewContainer*>(parent)) {
    // Only the container's reference is given up; the array keeps the jacks, with their values,
    // for the next attach.
    for (const auto& j : jacks)
      if (j && j->getParentView() == container) container->removeView(j.get(), true);
  }
  return VLControl::removed(parent);
}

//------------------------------------------------------------------------------------------------
void ZandrelDevice::keepStatusWords(const uint8_t firstWord[4], const uint8_t secondWord[4]) {
  std::memcpy(keptWords.data(), firstWord, 4);
  std::memcpy(keptWords.data() + 4, secondWord, 4);
  wordsKept = true;
}

void ZandrelDevice::setDeviceInfo(const uint8_t firstWord[4], const uint8_t secondWord[4]) {
  // The words are kept as the box sent them: laying out again must not exchange white and black
  // a second time.
  keepStatusWords(firstWord, secondWord);
  laidOut = true;
  std::memcpy(shownWord.data(), firstWord, 4);
  // Family and colour are read from this translated byte from here on, both for the layout and for
  // painting.
  shownWord[2] = currentColourOrder(firstWord[0], firstWord[2]);
  layOutJacks(int(modelFamily(modelIndexOf(shownWord[2]))));
  setDirty(true);
}

void ZandrelDevice::refreshDeviceInfo() {
  if (!wordsKept) return;
  // A copy is passed because setDeviceInfo writes into keptWords with memcpy, whose source and
  // target must not overlap.
  const std::array<uint8_t, 8> words = keptWords;
  setDeviceInfo(words.data(), words.data() + 4);
}

void ZandrelDevice::layOutJacks(int family) {
  const CRect view = getViewSize();
  auto place = [this](int i, const CRect& r) {
    if (ZandrelJack* j = jackAt(i)) j->setViewRect(r, true, true);
  };
  auto show = [this](int i, bool shown) {
    if (ZandrelJack* j = jackAt(i)) j->setShown(shown);
  };
  // The picture cut into equal columns of its full height, one per jack, left to right.
  auto columns = [&](const CRect& picture, int count) {
    // A picture 400 wide starting at 10 and cut for 4 jacks gives columns of 100, so jack 2 spans
    // 210 to 310.
    const double w = picture.getWidth() / count;
    for (int i = 0; i < count; ++i)
      place(i,
            CRect(picture.left + i * w, picture.top, picture.left + (i + 1) * w, picture.bottom));
  };
  switch (family) {
    case int(ModelFamily::ZD):
      place(0, fitAspectRect(scaleRect(fitAspectRect(view, 2.3), 0.95, 0.95), 1.4));
      // No case of this switch hides jack 0, so only the others need setting here.
      for (int i = 1; i < kJacks; ++i) show(i, false);
      break;
    case int(ModelFamily::ZDT):
    case int(ModelFamily::ZDXN4):
      columns(scaleRect(fitAspectRect(view, 5.428), 0.945, 0.95), 4);
      // Showing is needed as well as placing, since a box of another family may have hidden some
      // of these jacks before.
      for (int i = 0; i < kJacks; ++i) show(i, true);
      break;
    case int(ModelFamily::ZDX):
      columns(scaleRect(fitAspectRect(view, 3.8), 0.95, 0.95), 3);
      for (int i = 0; i < 3; ++i) show(i, true);
      show(3, false);
      break;
    default: break;  // a box of no known family leaves the jacks as they are
  }
}

CRect ZandrelDevice::pictureRect() const {
  // For the families with several jacks the aspect matches layOutJacks but the width factor is a
  // little larger: where the fitted rectangle is 1000 wide, the four-jack panel takes 960 and its
  // jacks share 945. The starting values serve a family without a case, which drawContent does not
  // paint.
  float aspect = 2.8f, width = 0.95f;
  switch (modelFamily(modelIndexOf(shownWord[2]))) {
    case ModelFamily::ZD:
      aspect = 1.48f;
      width = 0.95f;
      break;
    case ModelFamily::ZDT:
    case ModelFamily::ZDXN4:
      aspect = 5.428f;
      width = 0.96f;
      break;
    case ModelFamily::ZDX:
      aspect = 3.8f;
      width = 0.962f;
      break;
    default: break;
  }
  return scaleRect(fitAspectRect(getViewSize(), aspect), width, 0.95f);
}

void ZandrelDevice::drawContent(CDrawContext* context) {
  // Until setDeviceInfo has run, shownWord describes no box, so nothing is painted.
  if (deviceCount.load() <= 0 || !laidOut) return;
  if (modelFamily(modelIndexOf(shownWord[2])) == ModelFamily::Unknown) return;
  drawPanel(context, pictureRect(), colourIndexOf(shownWord[2]));
}

void ZandrelDevice::drawPanel(CDrawContext* context, const CRect& rect, int colourIndex) {
  CGraphicsPath* path = context->createGraphicsPath();
  if (!path) return;
  const float u = getScaledUnit();
  // The inset leaves room for the outline, half of which falls outside the path. The corner radius
  // follows the height: 120 gives 10.
  path->addRoundRect(insetRect(rect, u, u), rect.getHeight() / 12.);
  context->setFillColor(withAlpha(deviceShadeColour(colourIndex), 0.5));
  context->setFrameColor(CColor(0, 0, 0, 255));
  context->setLineWidth(u);
  // Stroked before the fill, so the half-transparent shade also tints the inner half of the black
  // line.
  context->drawGraphicsPath(path, CDrawContext::kPathStroked);
  context->drawGraphicsPath(path, CDrawContext::kPathFilled);
  // createGraphicsPath hands over a reference, which is given back here.
  path->forget();
}

//------------------------------------------------------------------------------------------------
ZandrelJack* ZandrelDevice::jack(int index) const { return jackAt(index); }

bool ZandrelDevice::selectJack(int index) {
  if (index < 0 || index >= kJacks) return false;
  for (int j = 0; j < kJacks; ++j) {
    ZandrelJack* jack = jackAt(j);
    // Jacks whose mark is already right are left alone and not redrawn.
    if (!jack || jack->selected == (j == index)) continue;
    jack->selected = j == index;
    jack->setDirty(true);
  }
  // Compared only after the marks are set, so they are put right even when the input is already
  // current. The result is true only for a real change of input.
  if (index == currentInput.load()) return false;
  currentInput = index;
  setDirty(true);
  return true;
}

void ZandrelDevice::setJackPedalKind(int index, int pedalKind) {
  ZandrelJack* j = jackAt(index);
  // Setting the same kind again has to stop here, or the loop below would reset live values to 0.
  if (!j || j->pedalKind == pedalKind) return;
  j->pedalKind = pedalKind;
  // Another controller on the input: it starts at rest, not where the last one was.
  for (float& value : j->values) value = 0.f;
  j->setDirty(true);
}

int ZandrelDevice::jackPedalKind(int index) const {
  const ZandrelJack* j = jackAt(index);
  return j ? j->pedalKind : -1;
}

void ZandrelDevice::setJackPedalShown(int index, bool shown) {
  ZandrelJack* j = jackAt(index);
  if (!j || j->pedalShown == shown) return;
  j->pedalShown = shown;
  j->setDirty(true);
}

void ZandrelDevice::setJackValues(int index, float first, float second, int state,
                                  bool forceRedraw) {
  ZandrelJack* j = jackAt(index);
  if (!j) return;
  const float given[2] = {first, second};
  for (int s = 0; s < 2; ++s) {
    // A value of -1 leaves its slot alone: -1 and 0.5 change slot 1 only. forceRedraw stores an
    // equal value again, which also renews the flash request.
    if (given[s] == -1.f || (given[s] == j->values[s] && !forceRedraw)) continue;
    j->values[s] = given[s];
    // State 0 clears a pending flash, whereas setJackValue can only raise one.
    j->flashRequest = state != 0;
    j->setDirty(true);
  }
}

void ZandrelDevice::setJackValue(int index, int slot, float value, bool flash) {
  ZandrelJack* j = jackAt(index);
  // This reaches all three slots, 0 to 2, while setJackValues covers the first two.
  if (!j || slot < 0 || slot > 2 || j->values[slot] == value) return;
  j->values[slot] = value;
  if (flash) j->flashRequest = true;
  j->setDirty(true);
}

float ZandrelDevice::jackValue(int index, int slot) const {
  const ZandrelJack* j = jackAt(index);
  return j && slot >= 0 && slot < 3 ? j->values[slot] : 0.f;
}

void ZandrelDevice::setJackRawValues(int index, int first, int second) {
  ZandrelJack* j = jackAt(index);
  if (!j) return;
  j->rawReading1 = first;
  j->rawReading2 = second;
  // The readings are stored even while the text is off; only rebuilding the text is skipped.
  if (j->isRawTextOn()) j->updateRawValueText();
}
