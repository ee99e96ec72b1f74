/*
 * Shows one shared tip bubble for many controls. A control's VLTipExt chooses the title, the value
 * text and the anchor and calls showTip or hideTip on the VLTipMan. The manager measures and
 * places the bubble while painting; if the place differs from the view's rectangle, a free bubble
 * is hidden, moved and shown again by successive idle calls, so idle has to be called repeatedly.
 * The fade timer's ticks arrive in notify, which computes the alpha that the next paint uses.
 */
#include "ui/toolkit/vl_tooltip.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;

namespace {
void copyText(char* dest, size_t size, const char* src) {
  // A null source leaves the buffer as it was. Callers that want null to mean empty clear the
  // first byte beforehand.
  if (!src) return;
  std::strncpy(dest, src, size - 1);
  // strncpy writes no terminator when the source fills the space.
  dest[size - 1] = 0;
}

void dropFont(CFontDesc*& font) {
  if (!font) return;
  font->forget();
  font = nullptr;
}
}  // namespace

//------------------------------------------------------------------------------------------------
VLTipMan::VLTipMan(const CRect& rect, float baseUnit) : VLView(rect, baseUnit) {
  setMouseEnabled(false);
}

// Look and texts are copied; the fonts, the fade timer, the running fade and the current owner are
// not, so the copy starts without a tip on show.
VLTipMan::VLTipMan(const VLTipMan& o) : VLView(o), background(o.background), fontSize(o.fontSize) {
  pad_ = o.pad_;
  below_ = o.below_;
  std::memcpy(title_, o.title_, sizeof title_);
  std::memcpy(valueText_, o.valueText_, sizeof valueText_);
}

VLTipMan::~VLTipMan() {
  releaseTimer(fadeTimer_);
  dropFont(titleFont_);
  dropFont(valueFont_);
}

void VLTipMan::draw(CDrawContext* context) {
  if (isEnabled()) drawView(context);
}

void VLTipMan::setPad(float pad) {
  if (pad == pad_) return;
  pad_ = pad;
  setDirty(true);
}

void VLTipMan::updateFonts() {
  if (!titleFont_) titleFont_ = new CFontDesc("Arial", 0, kBoldFace);
  if (!valueFont_) valueFont_ = new CFontDesc("Arial", 0, kNormalFace);
  titleFont_->setSize(fontSize * getScaledUnit());
  valueFont_->setSize(fontSize * getScaledUnit());
}

void VLTipMan::startFadeTimer() {
  if (!fadeTimer_) fadeTimer_ = new CVSTGUITimer(this, kFadePeriodMs, false);
  // The request that showTip left for the first paint is now met.
  startTimer_ = false;
  fadeTimer_->start();
}

void VLTipMan::showTip(const char* title, const char* valueText, const CPoint& anchor, bool below,
                       CView* owner) {
  // A non-zero sequence_ means that idle is in the middle of hiding and moving the bubble; a tip
  // asked for during that time is dropped.
  if (!isEnabled() || sequence_ != 0) return;
  below_ = below;
  shownTicks_ = 0;
  const char* t = title ? title : "";
  // The stored title was cut to this length, so the comparison stops there too and an overlong
  // title still counts as unchanged.
  bool titleChanged = std::strncmp(title_, t, sizeof title_ - 1) != 0;
  if (titleChanged) copyText(title_, sizeof title_, t);
  if (fadeAlpha_ > 0.f) {
    if (titleChanged || owner != tipOwner_) {
      // Idle hides the view, moves it and shows it again; the alpha stays.
      sequence_ = 1;
      fadeStep_ = kFadeSteps;
      showRequested_ = true;
      // A bubble that was fading out may reach alpha 0 before a paint starts the new tip.
      retargetPending_ = direction_ == -1;
    } else {
      // The same title and owner: a bubble that was fading out turns back, and just its value text
      // and anchor are replaced.
      direction_ = 1;
    }
  } else {
    direction_ = 1;
    // The fade-in is started by the paint, not here, so its steps do not run before the bubble has
    // been measured.
    startTimer_ = true;
    showRequested_ = true;
    fadeStep_ = 0;
    setDirty(true);
  }
  // Without this a null value text would leave the previous tip's value on show.
  valueText_[0] = 0;
  copyText(valueText_, sizeof valueText_, valueText);
  tipOwner_ = owner;
  anchor_ = anchor;
}

void VLTipMan::hideTip(CView* owner) {
  // A control can hide no tip but its own: once another owner has taken over the bubble, a late
  // hide from the first is ignored.
  if (!isEnabled() || owner != tipOwner_) return;
  // A tip hidden before its first paint is never shown: that paint would start its fade-in.
  if (showRequested_ && fadeAlpha_ <= 0.f) {
    showRequested_ = false;
    startTimer_ = false;
  }
  // Already fading out; resetting fadeStep_ again would restart the fade with every repeated call.
  if (direction_ == -1) return;
  retargetPending_ = false;
  direction_ = -1;
  fadeStep_ = 0;
  setDirty(true);
}

void VLTipMan::setHeld(bool held) {
  // Just the change from held to free asks for a fade-out, so setHeld(false) on a free bubble has
  // no effect. idle carries out the request.
  bool release = held_ && !held;
  held_ = held;
  if (release) {
    pending_ = false;
    fadeOutPending_ = true;
  }
}

bool VLTipMan::idle() {
  // The move takes three calls: 1 hides the view, 2 gives it the new rectangle, -1 shows it and
  // returns to 0. The result is true just for the call that shows it again.
  switch (sequence_) {
    case 1:
      setVisible(false);
      sequence_ = 2;
      return false;
    case 2:
      sequence_ = -1;
      if (pending_) {
        if (getViewSize() != pendingRect_) {
          setViewSize(pendingRect_, true);
          invalidateCache();
        }
        pending_ = false;
      }
      return false;
    case -1:
      sequence_ = 0;
      setVisible(true);
      return true;
    default:
      if (pending_ && held_) {
        // A held bubble moves in one call, without hiding: it follows a changing value.
        pending_ = false;
        if (getViewSize() != pendingRect_) {
          setViewSize(pendingRect_, true);
          invalidateCache();
          setDirty(true);
        }
      }
      // This is reached only outside the move sequence, so a release during a move waits until the
      // bubble is back.
      if (fadeOutPending_) {
        fadeOutPending_ = false;
        direction_ = -1;
        fadeStep_ = 0;
        setDirty(true);
        // An earlier fade may have ended and stopped the timer; without a running timer the alpha
        // would never change.
        startFadeTimer();
      }
      return false;
  }
}

CMessageResult VLTipMan::notify(CBaseObject* sender, IdStringPtr message) {
  if (!isTimerTick(sender, fadeTimer_, message)) {
    setDirty(true);
    return kMessageNotified;
  }
  if (fadeStep_ <= kFadeSteps)
    ++fadeStep_;
  else
    fadeStep_ = kFadeSteps;
  // direction_ is 1 while fading in, 0 while fully shown and -1 while fading out. Half way through
  // the steps the alpha is 0.5^0.05, about 0.97, on the way in and 0.5^8, about 0.004, on the way
  // out, so both fades do most of their change early.
  if (direction_ == 1) {
    if (fadeAlpha_ < 1.f)
      fadeAlpha_ = std::pow(static_cast<float>(fadeStep_) / kFadeSteps, 0.05f);
    else
      direction_ = 0;
    setDirty(true);
  } else if (direction_ == 0) {
    // The count goes on while the bubble is held, but it cannot end the tip until the hold is
    // released.
    if (++shownTicks_ > kShownTicks && !held_) {
      direction_ = -1;
      fadeStep_ = 0;
    }
  } else if (direction_ == -1) {
    // The end is noticed one tick after the alpha has reached 0, so a paint at 0 can come before
    // the timer stops.
    if (fadeAlpha_ > 0.f) {
      fadeAlpha_ = std::pow(static_cast<float>(kFadeSteps - fadeStep_) / kFadeSteps, 8.f);
    } else if (retargetPending_) {
      // The old tip is gone, the new one is still to be shown: it fades in.
      fadeAlpha_ = 0.f;
      retargetPending_ = false;
      direction_ = 1;
      fadeStep_ = 0;
    } else {
      fadeAlpha_ = 0.f;
      showRequested_ = false;
      fadeTimer_->stop();
      direction_ = 1;
      fadeStep_ = 0;
    }
    setDirty(true);
  }
  return kMessageNotified;
}

void VLTipMan::paintBubble(CDrawContext* context) {
  if (!isEnabled() || !context) return;
  if (startTimer_) startFadeTimer();
  // A requested tip passes even at alpha 0, because this paint has to measure it and find its
  // place.
  if (fadeAlpha_ <= 0.f && !showRequested_) return;
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  if (!titleFont_ || !valueFont_) updateFonts();
  // An empty line is an empty path: a tip with no title still shows its value line.
  auto textPath = [context](CFontDesc* font, const char* text) {
    return owned(text[0] ? context->createTextPath(font, text) : context->createGraphicsPath());
  };
  auto titlePath = textPath(titleFont_, title_);
  auto valuePath = textPath(valueFont_, valueText_);
  if (!titlePath || !valuePath) return;

  const double u = getScaledUnit(), p = pad_, s = titleFont_->getSize();
  // The "---" that showValueTip passes for an unavailable control selects the one-line form: the
  // bubble is one text row high and the value is not drawn.
  const bool oneLine = valueText_[0] == '-';
  CRect tb = titlePath->getBoundingBox(), vb = valuePath->getBoundingBox();
  // The wider line decides. With pad 4, unit 2 and font size 20, texts 50.5 and 70.2 wide give 66,
  // then 86; the height is 12 + 40 = 52 for two lines or 8 + 20 = 28 for one.
  int W = static_cast<int>(2 * p * u + tb.getWidth());
  if (2 * p * u + vb.getWidth() > W) W = static_cast<int>(2 * p * u + vb.getWidth());
  int H = oneLine ? static_cast<int>(static_cast<int>(p * u) + s)
                  : static_cast<int>(static_cast<int>(1.5 * p * u) + 2 * s);

  CRect bubble;
  if (below_) {
    bubble.left = static_cast<int>(anchor_.x - W * 0.5);
    bubble.top = anchor_.y;
  } else {
    bubble.left = static_cast<int>(anchor_.x - W / 2);
    // Above the anchor the bubble ends pad_ short of it; below, it starts right at it.
    bubble.top = anchor_.y - (H + p);
  }
  bubble.right = bubble.left + W;
  bubble.bottom = bubble.top + H;
  // Kept inside the frame: left, then right (which wins), then top. The bottom is free.
  if (bubble.left < 0) bubble.offset(-bubble.left, 0);
  CRect frame = unzoomedFrameRect();
  if (bubble.right > frame.right) bubble.offset(frame.right - bubble.right, 0);
  if (bubble.top < 0) bubble.offset(0, -bubble.top);

  if (bubble != getViewSize() && !held_) {
    // Idle moves the view; nothing is painted in this pass.
    pendingRect_ = bubble;
    pending_ = true;
    sequence_ = 1;
    // Makes the view dirty again at the end of this pass. Once idle has applied the rectangle, the
    // same texts and anchor give the same bubble, and that paint takes the other branch.
    redrawAgain_ = true;
    if (showRequested_) {
      showRequested_ = false;
      retargetPending_ = false;
      // A newly requested tip fades in from step 0; a move without a request leaves the running
      // fade alone.
      direction_ = 1;
      fadeStep_ = 0;
      startFadeTimer();
    }
  } else {
    // Held: painted at once, and idle gives the view the new place (the kit clips a view's
    // painting to its own size).
    if (bubble != getViewSize()) {
      pendingRect_ = bubble;
      pending_ = true;
    }
    const float a = fadeAlpha_;
    // The inset keeps the border, which is u wide and centred on the outline, within the bubble.
    auto body =
        owned(context->createRoundRectGraphicsPath(insetRect(bubble, u, u, kAlignCenter), 1.0));
    context->setLineWidth(u);
    context->setFillColor(withAlpha(background, a));
    context->setFrameColor(withAlpha(kBlackCColor, a));
    context->drawGraphicsPath(body, CDrawContext::kPathFilled);
    context->drawGraphicsPath(body, CDrawContext::kPathStroked);
    context->setFillColor(withAlpha(kBlackCColor, a));
    CRect titleBox(bubble.left, bubble.top + static_cast<int>(p * u * 0.5), bubble.right, 0);
    // The bottom of 0 above is a placeholder; the height is set here.
    titleBox.setHeight(s + 1);
    CGraphicsTransform t;
    if (title_[0]) {
      centerPathInRect(t, titlePath, titleBox);
      context->drawGraphicsPath(titlePath, CDrawContext::kPathFilled, &t);
    }
    if (!oneLine) {
      CRect valueBox(titleBox);
      // With s = 20, pad 4 and unit 2 the value row lies 20 + 4 = 24 below the title row.
      valueBox.offset(0, static_cast<int>(s + static_cast<int>(p * u * 0.5)));
      centerPathInRect(t, valuePath, valueBox);
      context->drawGraphicsPath(valuePath, CDrawContext::kPathFilled, &t);
    }
  }
  if (redrawAgain_ || showRequested_) setDirty(true);
  redrawAgain_ = false;
}

//------------------------------------------------------------------------------------------------
VLTipExt::VLTipExt(CView* owner, VLTipMan* manager, const char* t, const char* on, const char* off,
                   const char* u)
    : tipOwner(owner), tipManager(manager) {
  copyText(title, sizeof title, t);
  copyText(onText, sizeof onText, on);
  copyText(offText, sizeof offText, off);
  copyText(unit, sizeof unit, u);
}

// The hover timer is not shared: the copy makes its own when it first needs one. tipOwner still
// names the source's view until it is set anew.
VLTipExt::VLTipExt(const VLTipExt& o)
    : tipOwner(o.tipOwner),
      hiddenOnce(o.hiddenOnce),
      valueMode(o.valueMode),
      below(o.below),
      state(o.state),
      offAtZero(o.offAtZero),
      tipsDisabled(o.tipsDisabled),
      stateTipShown(o.stateTipShown),
      anchorMode(o.anchorMode),
      tipManager(o.tipManager) {
  std::memcpy(title, o.title, sizeof title);
  std::memcpy(onText, o.onText, sizeof onText);
  std::memcpy(offText, o.offText, sizeof offText);
  std::memcpy(unit, o.unit, sizeof unit);
  std::memcpy(unavailableText, o.unavailableText, sizeof unavailableText);
}

VLTipExt::~VLTipExt() { releaseTimer(hoverTimer); }

void VLTipExt::setTexts(const char* t, const char* on, const char* off) {
  // A null title empties the title, while a null on or off text keeps the old one.
  title[0] = 0;
  copyText(title, sizeof title, t);
  copyText(onText, sizeof onText, on);
  copyText(offText, sizeof offText, off);
}

void VLTipExt::setUnit(const char* u) {
  unit[0] = 0;
  copyText(unit, sizeof unit, u);
}

// An on text of "---" is the mark for a control without hover tips.
bool VLTipExt::hasTip() const { return std::strcmp(onText, "---") != 0; }

void VLTipExt::restartHoverTimer() {
  // The ticks go to the owning view, not to this object. Stop and start together begin the full
  // interval again.
  if (!hoverTimer) hoverTimer = new CVSTGUITimer(tipOwner, kHoverMs, false);
  hoverTimer->stop();
  hoverTimer->start();
  // Lets hideTipOnce hide again after this new hover period.
  hiddenOnce = false;
}

void VLTipExt::releaseHold() {
  if (tipManager && tipManager->isHeld()) tipManager->setHeld(false);
}

CPoint VLTipExt::anchorPoint() {
  if (!tipOwner) return CPoint();
  const CRect& size = tipOwner->getViewSize();
  CPoint c = size.getCenter();
  tipOwner->localToFrame(c);
  // The anchor is the middle of the upper or lower edge in frame coordinates. The half height is
  // cut to an integer: 25 gives 12.
  int half = static_cast<int>(size.getHeight() * 0.5);
  c.y += below ? half : -half;
  return c;
}

void VLTipExt::onHoverStart(float value) {
  if (hasTip()) stateTipShown = false;
  if (!tipManager || tipsDisabled || !title[0] || !hasTip()) return;
  showStateTip(value);
  tipManager->setHeld(valueMode);
  // In value mode no tip has been shown yet; state 0 lets showValueTip show one when a value
  // arrives. Otherwise the tip is already up and its hover time starts.
  if (valueMode)
    state = 0;
  else
    restartHoverTimer();
}

void VLTipExt::showStateTip(float value) {
  // The state tip appears once per hover; leaving the owner or starting a new hover allows the
  // next.
  if (!tipManager || (!valueMode && stateTipShown)) return;
  stateTipShown = true;
  CPoint a = anchorPoint();
  // Half the width moves the anchor from the middle to the right edge.
  if (anchorMode == 1 && tipOwner) a.x += tipOwner->getWidth() / 2.;
  if (valueMode) return;
  const char* text = value > 0.5f ? (onText[0] ? onText : "On") : (offText[0] ? offText : "Off");
  tipManager->showTip(title, text, a, below, tipOwner);
}

void VLTipExt::showValueTip(float value, int32_t kind, bool available) {
  if (!tipManager || tipsDisabled || state != 0) return;
  if (!available) {
    // Passing no owner means that the control's own hideTip does not match this tip; it fades once
    // its shown time is over.
    tipManager->showTip(unavailableText, "---", anchorPoint(), false, nullptr);
  } else if (!title[0]) {
    return;
  } else if (valueMode) {
    char text[kTextSize + 32];
    // A value of 0.5 with the unit "dB" reads "0.50 dB"; with offAtZero, exactly 0 reads "Off".
    if (offAtZero && value == 0.f)
      std::snprintf(text, sizeof text, "Off");
    else
      std::snprintf(text, sizeof text, "%.2f %s", value, unit);
    // In value mode the on and off texts serve as alternative titles for kinds 1 and 2.
    const char* t = kind == 1 ? onText : kind == 2 ? offText : title;
    tipManager->showTip(t, text, anchorPoint(), false, tipOwner);
  } else {
    showStateTip(value);
  }
  if (!valueMode) restartHoverTimer();
}

void VLTipExt::onHoverEnd() {
  if (!tipManager || tipsDisabled) return;
  releaseHold();
  tipManager->hideTip(tipOwner);
  // State 2 blocks further value tips until the next hover start or mouse exit sets it to 0.
  if (valueMode) state = 2;
}

void VLTipExt::hideTipOnce() {
  // Repeated calls ask the manager once; restartHoverTimer clears the flag.
  if (tipManager && !hiddenOnce) tipManager->hideTip(tipOwner);
  hiddenOnce = true;
}

namespace {
bool outsideOwner(const CView* owner, const CPoint& where) {
  if (!owner) return true;
  const CRect& r = owner->getViewSize();
  return !VLDrawTools::pointInside(where.x, where.y, r.left, r.top, r.right, r.bottom);
}
}  // namespace

void VLTipExt::onOwnerMouseExited(const CPoint& where) {
  stateTipShown = false;
  if (!tipManager || tipsDisabled) return;
  if (valueMode) releaseHold();
  if (!title[0]) return;
  // A point still within the owner leaves a state tip on show, while a value tip is hidden below
  // wherever the mouse is.
  if (outsideOwner(tipOwner, where)) hideTipOnce();
  state = 0;
  if (valueMode) tipManager->hideTip(tipOwner);
}

void VLTipExt::hideIfOutside(const CPoint& where) {
  if (!tipManager || tipsDisabled || !title[0]) return;
  state = 0;
  if (outsideOwner(tipOwner, where)) hideTipOnce();
}
