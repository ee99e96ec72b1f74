#include "ui/artwork/catalogue.h"

using namespace VSTGUI;

namespace {

// A rect of fraction f of r's width and height, centred on r's centre.
CRect fractionOf(const CRect& r, double f) {
  const double w = r.getWidth() * f, h = r.getHeight() * f;
  const double cx = r.left + r.getWidth() / 2.0, cy = r.top + r.getHeight() / 2.0;
  return CRect(cx - w / 2.0, cy - h / 2.0, cx + w / 2.0, cy + h / 2.0);
}

CRect moved(CRect r, double x, double y) {
  r.left += x;
  r.right += x;
  r.top += y;
  r.bottom += y;
  return r;
}

// Parts after the base: bottom-aligned, fitted by their own bounds, nothing else.
bool drawPart(VLPathContainer* part, CDrawContext* context, const CRect& r) {
  return part->draw(context, r, {.alignment = zd::artwork::kAlignBottom});
}

// The base with every option the composite received, its placed rect going into d and, when
// the caller asked for it, to the caller too.
bool drawBase(VLPathContainer* base, CDrawContext* context, const CRect& dest,
              const zd::artwork::DrawOptions& options, CRect& d) {
  zd::artwork::DrawOptions baseOptions = options;
  baseOptions.drawnRect = &d;
  if (!base->draw(context, dest, baseOptions)) return false;
  if (options.drawnRect) *options.drawnRect = d;
  return true;
}

// The button of a switch over its body rect: 0.4 of the body, moved across by `across` of its width
// and down by (state x 0.2 - 0.53) of its height.
CRect buttonRect(const CRect& body, float across, float state) {
  const float down = state * 0.2f - 0.53f;
  return moved(fractionOf(body, 0.4f), across * body.getWidth(), down * body.getHeight());
}

}  // namespace

// The two switch composites: the base, then per switch its body and its button. The three-button
// switch places its centre switch first, then left and right; the dual switch left and right.
template <int N>
bool VLThreePartSet<N>::compose(CDrawContext* context, const CRect& dest,
                                const zd::artwork::DrawOptions& options) {
  CRect d;
  if (!drawBase(part[0], context, dest, options, d)) return false;
  const double w = d.getWidth(), h = d.getHeight();
  CRect bodies[3];
  int order[3] = {0, 1, 2};
  float across = 0.08f;
  if constexpr (N == 3) {
    bodies[1] = moved(fractionOf(d, 0.29f), -0.016 * w, -0.18 * h);
    bodies[0] = moved(bodies[1], -0.33f * w, 0);
    bodies[2] = moved(bodies[0], 2 * 0.33f * w, 0);
    order[0] = 1;
    order[1] = 0;
    across = 0.053f;
  } else {
    bodies[0] = moved(fractionOf(d, 0.29f), -0.33f * w, -0.18 * h);
    bodies[1] = moved(bodies[0], 2 * 0.305f * w, 0);
  }
  bool result = true;
  for (int k = 0; k < N; ++k) {
    const int i = order[k];
    if (!drawPart(part[1], context, bodies[i])) return false;
    result = drawPart(part[2], context, buttonRect(bodies[i], across, partState[i]));
    if (!result) return false;
  }
  return result;
}

template class VLThreePartSet<2>;
template class VLThreePartSet<3>;

bool SVG_NORD_TRIPPLE_COMPLETE::compose(CDrawContext* context, const CRect& dest,
                                        const zd::artwork::DrawOptions& options) {
  CRect d;
  if (!drawBase(part[0], context, dest, options, d)) return false;
  const double w = d.getWidth(), h = d.getHeight();
  const CRect t1 = moved(fractionOf(d, 0.64f), 0, 0.05f * h);
  const CRect t2 = moved(t1, -0.31f * w, 0);
  const CRect treadles[3] = {t1, t2, moved(t2, 2 * 0.31f * w, 0)};
  bool result = true;
  for (int i = 0; i < 3; ++i) {
    result = partState[i] > 0.5f ? drawPart(part[2], context,
                                            moved(treadles[i], 0, 0.02f * treadles[i].getHeight()))
                                 : drawPart(part[1], context, treadles[i]);
    if (!result) return false;
  }
  return result;
}

SVGPathView::SVGPathView(const CRect& size, float unit)
    : VLView(size, unit),
      tripple_button_switch_complete(&svg_3button_footswitch_base, &svg_switch_body,
                                     &svg_switch_button),
      marshall_complete(&svg_marshall_base, &svg_switch_body, &svg_switch_button),
      svg_nord_tripple_complete(&svg_nord_tripple_base, &svg_nord_tripple_up,
                                &svg_nord_tripple_down) {
#define ZD_ARTWORK_POINTER(CLASS, FIELD) &FIELD,
  memberList = {ZD_ARTWORK_MEMBERS(ZD_ARTWORK_POINTER)};
#undef ZD_ARTWORK_POINTER
  priority = {&svg_hh_body,
              &svg_hh_arm,
              &svg_exp_body,
              &svg_exp_arm,
              &svg_footswitch,
              &svg_footswitch_a,
              &svg_footswitch_b,
              &svg_sus_arm,
              &svg_sus_body,
              &svg_encoder_base,
              &svg_encoder_button_up1,
              &svg_encoder_button_up2,
              &svg_encoder_complete,
              &svg_soft_pot,
              &svg_soft_pot_hl,
              &svg_nord_tripple_complete,
              &tripple_button_switch_complete,
              &marshall_complete,
              &svg_midi_port,
              &svg_usb_sym,
              &svg_cog,
              &svg_cog2,
              &svg_jack,
              &svg_keyboard,
              &svg_about,
              &svg_midi_modes,
              &svg_global,
              &svg_watch_video,
              &svg_usb_port,
              &svg_save,
              &svg_delete,
              &svg_loop,
              &svg_load_preset,
              &svg_routing,
              &svg_save_icon,
              &svg_presets_icon,
              &svg_firmware_icon,
              &svg_newpreset_icon,
              &svg_refresh,
              &svg_analyse,
              &svg_power_icon,
              &svg_at_icon,
              &svg_wand,
              &svg_pdf_manual,
              &svg_transpose,
              &svg_more,
              &svg_reset,
              &svg_pdf_manual_2,
              &svg_youtube,
              &svg_auto_icon,
              &svg_pol_reversed,
              &svg_pol_straight,
              &svg_zdx,
              &svg_zdxn4_front,
              &svg_zdxn4_back,
              &svg_zdt,
              &svg_zdt_front,
              &svg_zd_front,
              &svg_zd_back,
              &svg_zdx_back,
              &svg_zdxn4v2,
              &svg_zdx_wiring,
              &svg_zdxn4_wiring,
              &svg_zdt_wiring,
              &svg_zd_wiring,
              &svg_nohub,
              &svg_usb_b_port,
              &svg_filter,
              &svg_filter_up,
              &svg_filter_down,
              &svg_advanced,
              &svg_duplicate_icon,
              &svg_rename_icon,
              &svg_close_icon,
              &svg_info,
              &svg_tips,
              &svg_numbers,
              &svg_top_most,
              &svg_cc_icon};
}

SVGPathView::~SVGPathView() {
  for (auto it = memberList.rbegin(); it != memberList.rend(); ++it) {
    (*it)->clearElements();
    (*it)->clearGradients();
  }
}

void SVGPathView::draw(CDrawContext* context) {
  if (complete) return;
  if (buildNextArtwork(context, true)) return;
  if (buildNextArtwork(context, false)) return;
  complete = true;
}

bool zd::artwork::buildFirstNeeded(std::span<VL_SVG_BaseObject* const> entries,
                                   CDrawContext* context, bool requestedOnly) {
  for (VL_SVG_BaseObject* entry : entries) {
    if (entry->ensureBuilt(context, requestedOnly)) return true;
  }
  return false;
}

bool SVGPathView::buildNextArtwork(CDrawContext* context, bool requestedOnly) {
  // Dirty while work is left, so that the frame paints the view again; clean once a pass finds
  // nothing (marking it dirty first would already ask the frame for one more paint).
  const bool built = zd::artwork::buildFirstNeeded(priority, context, requestedOnly);
  setDirty(built);
  return built;
}

void SVGPathView::buildAll(CDrawContext* context) {
  while (!complete) draw(context);
}
