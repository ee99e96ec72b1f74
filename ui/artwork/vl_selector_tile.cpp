/*
 * Builds one pickable tile: artwork at the left, a name and an optional text beside it, on a
 * background whose brightness shows hover and selection. The constructor only copies the record's
 * content; createChildren later turns it into child views, so the size fractions have to be set
 * before that. The tile handles the mouse itself and hands its name label to the listener as the
 * sign of a left press.
 */
#include "ui/artwork/vl_selector_tile.h"

#include <cstring>
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
// The content sits 10 % of the tile height inside it; the texts start 2 % of the width after the
// artwork.
constexpr double kInnerInset = 0.1;
constexpr double kTextGap = 0.02;
constexpr double kArtworkInsetUnits = 2.;
// The name label is 10 units high with its bottom at the middle of the text area.
constexpr double kNameHeightUnits = 10.;
constexpr float kNameFontSize = 9.f;
constexpr float kTextFontSize = 8.f;
constexpr float kFlagFontSize = 8.f;
// The artwork mode of a greyed artwork.
constexpr int32_t kGreyedMode = 2;
const CColor kGrey(127, 127, 127, 255);
const CColor kNameColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.1);
const CColor kTextColour = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.2);

}  // namespace

VLSelectorTile::VLSelectorTile(const CRect& rect, IControlListener* listener, float baseUnit,
                               const TileRecord& record)
    : VLContainer(rect, baseUnit, listener, nullptr),
      artwork(record.artwork),
      colour(record.colour),
      value(record.value),
      artworkMode(record.artworkMode),
      unsupported(record.flagged),
      flagCharacter(record.flagCharacter) {
  // The texts are copied into the tile, while the artwork stays a shared pointer that must outlive
  // it.
  zd::copyUtf8Bounded(name, sizeof name, record.name);
  zd::copyUtf8Bounded(text, sizeof text, record.text);
  copyArtworkId(tag, sizeof tag, record.tag);
  lighten(kRestingLight);
}

VLSelectorTile::VLSelectorTile(const VLSelectorTile& o)
    : VLContainer(o),
      artworkWidth(o.artworkWidth),
      artworkHeight(o.artworkHeight),
      textHeight(o.textHeight),
      artwork(o.artwork),
      colour(o.colour),
      value(o.value),
      artworkMode(o.artworkMode),
      selected(o.selected),
      unsupported(o.unsupported),
      flagCharacter(o.flagCharacter) {
  std::memcpy(name, o.name, sizeof name);
  std::memcpy(text, o.text, sizeof text);
  std::memcpy(tag, o.tag, sizeof tag);
  // The kit copied the children: the copy builds its own.
  removeAll(true);
  // Marks the children as not built, so that createChildren makes new ones for the copy and fills
  // its own pointers.
  built_ = false;
}

// The pointers don't own the views. Clearing them lets the null tests in disable and onMouseDown
// hold after the children are gone.
void VLSelectorTile::childrenRemoved() {
  artworkView = nullptr;
  nameLabel = nullptr;
  textLabel = nullptr;
}

CColor VLSelectorTile::artworkColour() const {
  if (!unsupported) return colour;
  // The record's own colour is dropped. With a flag character the grey goes halfway to green,
  // about (63, 191, 63); without one it goes 40 % to black, about 76 in each channel.
  return blendColors(kGrey, flagCharacter ? kGreenCColor : kBlackCColor, flagCharacter ? 0.5 : 0.4);
}

void VLSelectorTile::createChildren() {
  const float u = getScaledUnit();
  const CRect view(0, 0, getWidth(), getHeight());
  const CRect inner = insetRect(view, kInnerInset * view.getHeight(), -1, kAlignCenter);
  const CRect artworkArea = scaleRect(inner, artworkWidth, artworkHeight, kAlignLeft);

  artworkView =
      new VLSVG_View(insetRect(artworkArea, kArtworkInsetUnits * u, -1, kAlignCenter), u, artwork);
  artworkView->setTintColor(artworkColour());
  artworkView->setElementId(tag);
  if (unsupported) artworkView->setTintMode(kGreyedMode);
  // Set last, so a record's non-zero mode replaces the greyed mode; the grey tint colour stays.
  if (artworkMode != 0) artworkView->setTintMode(artworkMode);
  // The children take no mouse, so hovering and pressing concern the tile as a whole.
  artworkView->setMouseEnabled(false);
  addView(artworkView);
  if (unsupported && flagCharacter) {
    // The second element ends the string, as the label takes text and not a single character.
    const char flag[2] = {flagCharacter, 0};
    auto* flagLabel = new VLTextLabel(scaleRect(artworkArea, 0.4, 0.4, kAlignTopRight), flag,
                                      kFlagFontSize, u, false, kWhiteCColor);
    flagLabel->setMouseEnabled(false);
    addView(flagLabel);
  }

  // With an inner width of 200 and artworkWidth 0.3, the artwork takes 60 and the text 0.68 * 200
  // = 136, aligned right from 64, which leaves the gap of 4.
  const CRect textArea = scaleRect(inner, 1. - artworkWidth - kTextGap, 1., kAlignRightMiddle);
  // Without a text the name has the full height. With one, in an area 50 high at unit 1, the name
  // spans 15..25 and the text, at textHeight 0.4, spans 30..50.
  CRect nameRect(textArea);
  if (text[0]) {
    const double middle = textArea.getCenter().y;
    nameRect = CRect(textArea.left, middle - kNameHeightUnits * u, textArea.right, middle);
    textLabel = new VLTextLabel(scaleRect(textArea, 1., textHeight, kAlignBottomRight), text,
                                kTextFontSize, u, false, kTextColour);
    textLabel->setHoriAlign(kLeftText);
    textLabel->setMouseEnabled(false);
  }
  nameLabel = new VLTextLabel(nameRect, name, kNameFontSize, u, false, kNameColour);
  nameLabel->setHoriAlign(kLeftText);
  nameLabel->setMouseEnabled(false);
  addView(nameLabel);
  if (textLabel) addView(textLabel);
  // A disable call made before the children existed could not reach them, so it is repeated now
  // that they do.
  if (!isEnabled()) disable();
}

//------------------------------------------------------------------------------------------------
void VLSelectorTile::lighten(double amount) {
  setBackgroundColor(blendColors(kBlackCColor, kWhiteCColor, amount));
  setDirty(true);
}

void VLSelectorTile::setSelected(bool on) {
  // An unchanged state returns early and so leaves a hover background as it is.
  if (on == selected) return;
  selected = on;
  lighten(on ? kSelectedLight : kRestingLight);
}

void VLSelectorTile::disable() {
  // The hover look has to go here: once the tile is disabled, onMouseExited returns before it
  // would reset anything.
  setHovered(false);
  lighten(kRestingLight + (selected ? kSelectedExtra : 0.));
  setEnabled(false);
  setDirty(true);
  if (artworkView) artworkView->setEnabled(false);
  if (nameLabel) nameLabel->setEnabled(false);
  if (textLabel) textLabel->setEnabled(false);
}

CMouseEventResult VLSelectorTile::onMouseDown(CPoint& where, const CButtonState& buttons) {
  // A disabled tile swallows every press, so it neither reports a choice nor opens its help.
  if (!isEnabled()) return kMouseEventHandled;
  if (buttons.isRightButton()) {
    if (VLHelpHost* host = getHelpHost(); host && hasHelp()) {
      // A copy is converted to frame coordinates, leaving the caller's point unchanged.
      CPoint anchor(where);
      localToFrame(anchor);
      host->toggleFor(this, anchor);
    }
    return kMouseEventHandled;
  }
  if (!buttons.isLeftButton()) return kMouseEventHandled;
  // The grid may close and destroy this tile: nothing of it is touched after telling it.
  if (IControlListener* listener = getChildListener(); listener && nameLabel)
    listener->valueChanged(nameLabel);
  // Tells the frame to send no move or release for this press, since the tile may no longer exist
  // by then.
  return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult VLSelectorTile::onMouseMoved(CPoint&, const CButtonState&) {
  return kMouseEventHandled;
}

CMouseEventResult VLSelectorTile::onMouseUp(CPoint&, const CButtonState&) {
  return kMouseEventHandled;
}

CMouseEventResult VLSelectorTile::onMouseEntered(CPoint&, const CButtonState&) {
  if (!isEnabled()) return kMouseEventHandled;
  setHovered(true);
  // 0.5 for a plain tile, 0.6 for the selected one.
  lighten(kHoverLight + (selected ? kSelectedExtra : 0.));
  return kMouseEventHandled;
}

CMouseEventResult VLSelectorTile::onMouseExited(CPoint&, const CButtonState&) {
  if (!isEnabled()) return kMouseEventHandled;
  setHovered(false);
  // A selected tile settles at 0.35 + 0.1 = 0.45 after the pointer leaves, slightly darker than
  // the 0.5 that setSelected gave it.
  lighten(kRestingLight + (selected ? kSelectedExtra : 0.));
  return kMouseEventHandled;
}
