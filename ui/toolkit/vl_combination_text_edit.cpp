/*
 * Holds what the numeric containers share: making the children, routing their reports and passing
 * settings down to them. A variant's build calls makePanel, makeField and makeArrow, adds the
 * results, and ends with finishChildren. The children report to valueChanged, and routeChild
 * decides what reaches the container's own listener. Setters store the value in the container
 * first and then hand it to a child if there is one, so they also work before a build.
 */
#include "ui/toolkit/vl_combination_text_edit.h"

#include <cstdio>
#include <cstring>

#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_text_util.h"

using namespace VSTGUI;

namespace {
// The panel's border width and corner factor are the panel factor and twice it.
constexpr float kPanelCorner = 2.f;
const CColor kArrowColour = VLDrawTools::withAlpha(kWhiteCColor, 0.1);
}  // namespace

VLCombinationTextEdit::VLCombinationTextEdit(const CRect& rect, IControlListener* listener,
                                             int32_t controlTag, float minimum, float maximum,
                                             int32_t decimals, const char* captionText,
                                             float baseUnit, float size, VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, listener, tipManager),
      captionFontSize(size),
      colour(withAlpha(kWhiteCColor, 0.01)),
      min(minimum),
      max(maximum),
      precision(decimals),
      tag(controlTag),
      fontSize(size) {
  zd::copyUtf8Bounded(caption, kCaptionSize, captionText);
  setBackgroundColor(kNoColor);
}

// The child pointers are left out and start null: those of the original point to children that
// belong to it.
VLCombinationTextEdit::VLCombinationTextEdit(const VLCombinationTextEdit& o)
    : VLContainer(o),
      IControlListener(o),
      panelFactor(o.panelFactor),
      captionFontSize(o.captionFontSize),
      captionClickable(o.captionClickable),
      arrowsShown(o.arrowsShown),
      colour(o.colour),
      min(o.min),
      max(o.max),
      precision(o.precision),
      tag(o.tag),
      fontSize(o.fontSize),
      noteNames(o.noteNames),
      colourSet(o.colourSet) {
  std::memcpy(caption, o.caption, sizeof caption);
  // The kit copied the children, which still report to the original: the copy builds its own.
  removeAll(true);
  built_ = false;
}

// The setters and the routing take null to mean "not built"; a pointer left standing here would
// lead them to a removed view.
void VLCombinationTextEdit::childrenRemoved() {
  field = nullptr;
  panel = nullptr;
  captionButton = nullptr;
  leftArrow = nullptr;
  rightArrow = nullptr;
  router = nullptr;
}

//------------------------------------------------------------------------------------------------
VLRoundPanel* VLCombinationTextEdit::makePanel(const CRect& rect, const CColor& body) {
  panel = new VLRoundPanel(rect, kNoColor, body, panelFactor, kPanelCorner * panelFactor,
                           getScaledUnit());
  return panel;
}

VLBasicNumbericTextEdit* VLCombinationTextEdit::makeField(const CRect& rect) {
  field = new VLBasicNumbericTextEdit(rect, this, tag, min, max, precision, caption,
                                      getScaledUnit(), fontSize, kFieldBoxWidth, kBlackCColor,
                                      kWhiteCColor, getTipManager(), nullptr);
  field->focusFirst = false;
  field->alignment = 1;
  field->setHoriAlign(kCenterText);
  field->setTextColor(withAlpha(kWhiteCColor, 0.8));
  field->setHoverColor(kWhiteCColor);
  field->noteNames = noteNames;
  return field;
}

VLControlArrow* VLCombinationTextEdit::makeArrow(const CRect& rect, int32_t direction) {
  const bool left = direction == VLControlArrow::kLeft;
  // These tags are the same in every container, so routeChild tells the arrows apart by pointer
  // and not by tag.
  auto* arrow = new VLControlArrow(rect, this, left ? zd::kLeftArrowTag : zd::kRightArrowTag,
                                   getScaledUnit(), direction, kArrowColour);
  (left ? leftArrow : rightArrow) = arrow;
  return arrow;
}

void VLCombinationTextEdit::finishChildren() {
  // Needs the field and arrows to exist already, so it comes last in a build. The calls below are
  // virtual: a variant's override passes the state on to its additional children as well.
  if (router) router->setTarget(field);
  if (leftArrow) leftArrow->setTarget(field);
  if (rightArrow) rightArrow->setTarget(field);
  if (isDimmed()) setDimmed(true);
  if (!isShown()) setShown(false);
}

//------------------------------------------------------------------------------------------------
void VLCombinationTextEdit::routeChild(CControl* control) {
  if (!control) return;
  if (control == leftArrow || control == rightArrow) {
    // An arrow is not reported itself. The step makes the field report, which comes back through
    // valueChanged and goes to the listener as the field's change. Without a field the press does
    // nothing.
    if (field) {
      if (control == leftArrow)
        field->stepDown();
      else
        field->stepUp();
    }
    return;
  }
  if (control == captionButton) {
    setDimmed(control->getValue() < 0.5f);
  } else if (control != field) {
    // A child unknown to the base, such as a variant's option switch, stops here; the variant has
    // to report it.
    return;
  }
  if (owner()) owner()->valueChanged(control);
}

void VLCombinationTextEdit::valueChanged(CControl* control) { routeChild(control); }

//------------------------------------------------------------------------------------------------
void VLCombinationTextEdit::setShown(bool shown) {
  if (field) field->setShown(shown);
  if (panel) panel->setShown(shown);
  if (captionButton) {
    captionButton->setShown(shown);
    if (shown && !captionClickable) captionButton->setMouseEnabled(false);
  }
  // A change of arrowsShown takes effect only with the next call of setShown.
  if (leftArrow) leftArrow->setShown(shown && arrowsShown);
  if (rightArrow) rightArrow->setShown(shown && arrowsShown);
  setDirty(true);
  VLContainer::setShown(shown);
}

void VLCombinationTextEdit::setDimmed(bool dimmed) {
  if (field) field->setDimmed(dimmed);
  if (leftArrow) leftArrow->setDimmed(dimmed);
  if (rightArrow) rightArrow->setDimmed(dimmed);
  if (captionButton) captionButton->setDimmed(dimmed);
  VLExt::setDimmed(dimmed);
}

void VLCombinationTextEdit::setColour(const CColor& c) {
  // Set before the comparison, so that asking for the colour already in place still counts as a
  // choice.
  colourSet = true;
  if (c == colour) return;
  colour = c;
  if (panel) panel->setBodyColor(c);
  setDirty(true);
}

void VLCombinationTextEdit::setDisplayMax(float value) {
  if (value == max) return;
  max = value;
  if (!field) return;
  field->max = value;
  field->setValue(field->getValue());
  field->setDirty(true);
}

void VLCombinationTextEdit::setDisplayMin(float value) {
  if (value == min) return;
  min = value;
  if (!field) return;
  field->min = value;
  field->setDirty(true);
}

void VLCombinationTextEdit::setCaption(const char* text) {
  // Null keeps the old caption. A text of 130 characters is stored as 127 and so differs at the
  // 128th when it is set again: it is then copied anew each time.
  if (!text || std::strncmp(text, caption, kCaptionSize) == 0) return;
  std::snprintf(caption, sizeof caption, "%s", text);
  if (captionButton) captionButton->setText(caption);
  setDirty(true);
}

void VLCombinationTextEdit::refreshValue() {
  if (field) field->setValue(field->getValue());
}

void VLCombinationTextEdit::setNoteNames(bool on) {
  if (on == noteNames) return;
  noteNames = on;
  if (!field) return;
  field->noteNames = on;
  // Must follow the new flag, since setting the value again rebuilds the text with it.
  field->setValue(field->getValue());
  field->setDirty(true);
}

void VLCombinationTextEdit::showActivity(float value, char activityTag) {
  // A flash for a hidden field is dropped and not made up for later, for example while a check box
  // has the field switched off.
  if (field && field->isShown()) field->VLMeterTimer::trigger(value, activityTag);
}
