#include "ui/inputs/draw_pedals.h"

#include <algorithm>
#include <initializer_list>

#include "ui/artwork/catalogue.h"
#include "ui/toolkit/vl_drawtools.h"

using namespace VSTGUI;

namespace {

using zd::artwork::DrawOptions;

// Any alignment code but left (4) and bottom (10) centres the drawing.
constexpr int32_t kCentred = 3;

// The frame that parts drawn together share: the union of their bounds (which builds each part
// that is not built yet).
CRect sharedBounds(std::initializer_list<VLPathContainer*> parts) {
  CRect b;
  bool any = false;
  for (VLPathContainer* p : parts) {
    const CRect r = p->getBounds(nullptr);
    if (r.getWidth() <= 0 && r.getHeight() <= 0) continue;
    b = any ? CRect(std::min(b.left, r.left), std::min(b.top, r.top), std::max(b.right, r.right),
                    std::max(b.bottom, r.bottom))
            : r;
    any = true;
  }
  return b;
}

// A part fitted into rect by the shared frame, against the bottom edge.
DrawOptions partOptions(const CRect& bounds, CRect* drawn = nullptr) {
  DrawOptions o;
  o.alignment = zd::artwork::kAlignBottom;
  o.bounds = bounds;
  o.drawnRect = drawn;
  return o;
}

// The same, turned by angle degrees (clockwise on the screen) about the pivot, a point given as
// fractions of rect from its left edge and from its bottom edge.
DrawOptions turnedOptions(const CRect& bounds, const CRect& rect, float angle, double fromLeft,
                          double fromBottom, CRect* drawn = nullptr) {
  DrawOptions o = partOptions(bounds, drawn);
  o.rotation = angle;
  o.centre =
      CPoint(rect.left + fromLeft * rect.getWidth(), rect.bottom - fromBottom * rect.getHeight());
  return o;
}

}  // namespace

void DrawPedals::drawPedal(CDrawContext* context, const CRect& rect, int kind, float value1,
                           float value2, float value3) {
  if (!artwork || !context) return;
  switch (kind) {
    case 0: drawContinuousPedal(context, rect, value1); break;
    case 1: drawSustainPedal(context, rect, value1); break;
    case 2: drawHiHatPedal(context, rect, value1); break;
    case 3: drawFootswitch(context, rect, value1, value2); break;
    case 4: drawSoftPot(context, rect, value1); break;
    case 5: drawEncoder(context, rect, value1, value2); break;
    case 6:
    case 7:
    case 8: drawComposite(context, rect, kind, value1, value2, value3); break;
    default: break;
  }
}

CRect DrawPedals::drawContinuousPedal(CDrawContext* context, const CRect& rect, float value1) {
  CRect result;
  if (!artwork) return result;
  const float v = VLDrawTools::clamp01(value1);
  const CRect b = sharedBounds({&artwork->svg_exp_body, &artwork->svg_exp_arm});
  artwork->svg_exp_body.draw(context, rect, partOptions(b, &result));
  artwork->svg_exp_arm.draw(context, rect, turnedOptions(b, rect, -18.99f * v, 0.52, 0.15));
  return result;
}

CRect DrawPedals::drawSustainPedal(CDrawContext* context, const CRect& rect, float value1) {
  CRect result;
  if (!artwork) return result;
  const float v = VLDrawTools::clamp01(value1);
  const CRect b = sharedBounds({&artwork->svg_sus_arm, &artwork->svg_sus_body});
  artwork->svg_sus_arm.draw(context, rect, turnedOptions(b, rect, 5.f * v, 0.2, 0.2, &result));
  artwork->svg_sus_body.draw(context, rect, partOptions(b));
  return result;
}

CRect DrawPedals::drawHiHatPedal(CDrawContext* context, const CRect& rect, float value1) {
  CRect result;
  if (!artwork) return result;
  const float v = VLDrawTools::clamp01(value1);
  const CRect b = sharedBounds({&artwork->svg_hh_arm, &artwork->svg_hh_body});
  artwork->svg_hh_body.draw(context, rect, partOptions(b, &result));
  artwork->svg_hh_arm.draw(context, rect, turnedOptions(b, rect, -4.7f * v, 0.85, 0.045));
  // The cover of the body lies over the arm.
  artwork->svg_hh_body.drawElementsWithId(context, rect, "COVER1", zd::artwork::kAlignBottom,
                                          kArtworkNoColor, 1.f);
  return result;
}

CRect DrawPedals::drawFootswitch(CDrawContext* context, const CRect& rect, float value1,
                                 float value2) {
  CRect result;
  if (!artwork) return result;
  const CRect b = sharedBounds(
      {&artwork->svg_footswitch, &artwork->svg_footswitch_a, &artwork->svg_footswitch_b});
  artwork->svg_footswitch.draw(context, rect, partOptions(b, &result));
  // A pressed switch shows its cap missing.
  if (value1 < 0.5f) artwork->svg_footswitch_a.draw(context, rect, partOptions(b));
  if (value2 < 0.5f) artwork->svg_footswitch_b.draw(context, rect, partOptions(b));
  return result;
}

CRect DrawPedals::drawSoftPot(CDrawContext* context, const CRect& rect, float value1) {
  CRect result;
  if (!artwork) return result;
  const CRect b = artwork->svg_soft_pot.getBounds(nullptr);
  artwork->svg_soft_pot.draw(context, rect, partOptions(b, &result));
  // The highlight slides along the ribbon; at the far end it may reach past it.
  const double d = VLDrawTools::clamp01(value1) * 0.78 * rect.getWidth();
  const CRect moved(rect.left + d, rect.top, rect.right + d, rect.bottom);
  artwork->svg_soft_pot_hl.draw(context, moved, partOptions(b));
  return result;
}

CRect DrawPedals::drawEncoder(CDrawContext* context, const CRect& rect, float value1,
                              float value2) {
  CRect result;
  if (!artwork) return result;
  CRect b = artwork->svg_encoder_base.getBounds(nullptr);
  artwork->svg_encoder_base.draw(context, rect, partOptions(b, &result));
  // A pushed button sits lower: the frame moves up under it.
  if (value2 > 0.5f) {
    const double up = 0.015 * b.getHeight();
    b.top -= up;
    b.bottom -= up;
  }
  // Each new value shows the other knob picture, which looks like turning.
  if (value1 != -1.f && value1 != lastEncoderValue) encoderToggle = !encoderToggle;
  VLPathContainer& knob = encoderToggle
                              ? static_cast<VLPathContainer&>(artwork->svg_encoder_button_up1)
                              : static_cast<VLPathContainer&>(artwork->svg_encoder_button_up2);
  knob.draw(context, rect, partOptions(b));
  if (value1 != -1.f) lastEncoderValue = value1;
  return result;
}

bool DrawPedals::drawComposite(CDrawContext* context, const CRect& rect, int kind, float value1,
                               float value2, float value3, CRect* out) {
  if (!artwork) return false;
  // The set carries the values for this one draw only.
  auto drawWith = [&](auto& set, std::initializer_list<float> states) {
    std::copy(states.begin(), states.end(), set.partState);
    const bool drawn = drawArtworkCentred(&set, context, rect, out);
    set.resetPartStates();
    return drawn;
  };
  switch (kind) {
    case 6: return drawWith(artwork->tripple_button_switch_complete, {value1, value2, value3});
    // The third treadle always shows at rest.
    case 7: return drawWith(artwork->svg_nord_tripple_complete, {value1, value2});
    case 8: return drawWith(artwork->marshall_complete, {value1, value2});
    default: return false;
  }
}

bool DrawPedals::drawArtworkCentred(VL_SVG_BaseObject* picture, CDrawContext* context,
                                    const CRect& rect, CRect* out) {
  if (!picture) return false;
  DrawOptions o;
  o.alignment = kCentred;
  o.drawnRect = out;
  return picture->draw(context, rect, o);
}

int switchCountOfPedalKind(int kind) {
  switch (kind & 0xFF) {
    case 1:
    case 5: return 1;
    case 3:
    case 8: return 2;
    case 6: return 3;
    default: return 0;
  }
}

int valueCountOfPedalKind(int kind) {
  switch (kind & 0xFF) {
    case 3:
    case 5:
    case 8: return 2;
    case 6:
    case 7: return 3;
    default: return 1;
  }
}
