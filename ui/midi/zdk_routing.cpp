/*
 * Builds the routing page's views, back to front, and asks the box for the state they show.
 * createChildren picks the layout from the current status word; firmware tests then decide which
 * channel controls are made and which commands are sent. The controls start with default values,
 * and nothing here fills in the box's answers. The child pointers are borrowed from the container:
 * they are set while building and cleared by childrenRemoved, and the mouse handlers test the
 * background before using it.
 */
#include "ui/midi/zdk_routing.h"

#include <algorithm>

#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "ui/midi/routing_panel.h"
#include "ui/midi/routing_tags.h"
#include "ui/toolkit/vl_check_box_and_text.h"
#include "ui/toolkit/vl_numeric_text_edit.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;
using namespace zd::routing_tags;

namespace {

constexpr float kTitleFontSize = 12.f;
constexpr float kFieldFontSize = 12.f;
constexpr float kFieldBoxWidth = 30.f;
constexpr float kFieldCaptionGap = 5.f;
// Boxes below this configuration version, and models 0 and 1, have the older page.
constexpr uint8_t kRoutingLayoutVersion = 11;
// The Input Channel field's caption goes above its box.
constexpr int32_t kCaptionAbove = 4;

// A negative input would wrap to a high byte value (-1 becomes 255), so it is sent as input 0.
void sendOpening(zd::BoxSends& box, CommandCode code) {
  box.command(code, 0.f, uint8_t(std::max(0, box.input())), zd::Mirror::No);
}

}  // namespace

ZDK_Routing::ZDK_Routing(const CRect& rect, float baseUnit, IControlListener* childListener,
                         VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {}

void ZDK_Routing::createChildren() {
  // Views added later lie over earlier ones, so the background goes in first.
  const float u = getScaledUnit();
  const CRect all(0, 0, getWidth(), getHeight());
  background = new VLTileBar(
      all, kNoColor, blendColors(CColor(127, 127, 127, 255), kBlackCColor, 0.35), 1.f, 2.f, u);
  addView(background);

  const DeviceStatusWord status = currentStatusWord();
  // Either test alone is enough: version 12 with model 1 still gets the older page, as does
  // version 10 with model 5.
  const bool older = status.configVersion() < kRoutingLayoutVersion || status.modelIndex() < 2;
  CRect titleRect = scaleRect(all, 0.29, 0.08, kAlignTopLeft);
  titleRect.offset(older ? 0 : 0.01 * all.getWidth(), 0.01 * all.getWidth());
  title = new VLTextLabel(titleRect, older ? "MIDI Transformer" : "MIDI ROUTING", kTitleFontSize, u,
                          true, kWhiteCColor);
  if (!older) title->setHoriAlign(kLeftText);
  title->setBackColor(kNoColor);
  title->setFrameColor(kNoColor);
  addView(title);

  panel = new RoutingPanel(all, u, getChildListener(), getTipManager());
  panel->setArtwork(artwork);
  panel->setBackgroundColor(CColor(127, 127, 127, 0));
  addView(panel);

  zd::BoxSends box = zd::BoxSends::current();  // the page's questions all go to one box
  sendOpening(box, CommandCode::SyncModelHeader);
  if (older) buildChannelControls(all);
  if (deviceFirmwareAtLeast(2, 7, 0, 1)) {
    sendOpening(box, CommandCode::RequestRoutingState);
  } else {
    sendOpening(box, CommandCode::RequestOutputChannel);
    sendOpening(box, CommandCode::RequestTransformerSetup);
    sendOpening(box, CommandCode::RequestLoopState);
  }
}

void ZDK_Routing::buildChannelControls(const CRect& all) {
  // Lays the fields from left to right by moving one rectangle, c, past what was just placed. The
  // order of the blocks is the order on the page, so a new field must move c as well.
  const float u = getScaledUnit();
  const CColor fieldBox = withAlpha(kBlackCColor, 0.2);
  auto field = [&](const CRect& r, int32_t tag, float min, float max, const char* caption) {
    return new VLNumericTextEdit(r, getChildListener(), tag, min, max, 0, caption, u,
                                 kFieldFontSize, kFieldBoxWidth, kFieldCaptionGap, kWhiteCColor,
                                 fieldBox, kWhiteCColor);
  };
  CRect c = scaleRect(all, 0.29, 0.08, kAlignTopLeft);
  c.offset(0.14 * all.getHeight(), 0.1 * all.getHeight());
  // Spacing factor for the gap before Transpose: without the input field it gives 1.15 * 0.85 =
  // 0.98 field widths, with it 1.09 * 0.85 = 0.93.
  double step = 1.15;
  if (deviceFirmwareAtLeast(2, 6, 0, 1)) {
    const CRect box = fitAspectRect(scaleRect(c, 0.85, 0.85, kAlignLeft), 1, kAlignTopLeft);
    // The check box enables the Input Channel field: it stands under that field, where its
    // caption reads whole (in the square before the field the caption had no room at all).
    CRect oneChannelRect(box.left, c.bottom, c.right + box.getWidth(), c.bottom + c.getHeight());
    oneChannel = new VLCheckBoxAndText(oneChannelRect, getChildListener(), kOneChannelOnly,
                                       "Only Process One Channel", u, kWhiteCColor, fieldBox,
                                       float(box.getHeight() * 0.6), kFieldFontSize * 0.8f, 2, 4,
                                       getTipManager(), nullptr, nullptr, nullptr);
    addView(oneChannel);
    c.offset(box.getWidth(), 0);
    inputChannel = field(c, kInputChannel, 1, 16, "Input Channel");
    inputChannel->alignment = kCaptionAbove;
    inputChannel->setEnabled(0.f);
    addView(inputChannel);
    c.offset(1.09 * 0.95 * c.getWidth(), 0);
    step = 1.09;
  }
  outputChannel = field(c, kOutputChannel, 1, 16, "Output Channel");
  addView(outputChannel);
  // Tested apart from the input pair above, so transpose and inputChannel must be checked for null
  // separately.
  if (deviceFirmwareAtLeast(2, 6, -1, -1)) {
    c.offset(step * 0.85 * c.getWidth(), 0);
    transpose = field(c, kTranspose, -60, 67, "Transpose");
    transpose->setValue(0.5f);
    transpose->setDefaultValue(0.5f);
    addView(transpose);
  }
}

void ZDK_Routing::childrenRemoved() {
  // The container has let go of the views; the pointers are cleared so that the accessors give
  // null and the mouse handlers skip the background.
  background = nullptr;
  title = nullptr;
  panel = nullptr;
  oneChannel = nullptr;
  inputChannel = outputChannel = transpose = nullptr;
}

namespace {
bool handled(CMouseEventResult r) {
  return r != kMouseEventNotHandled && r != kMouseEventNotImplemented;
}
}  // namespace

CMouseEventResult ZDK_Routing::onMouseDown(CPoint& where, const CButtonState& buttons) {
  const CMouseEventResult r = VLContainer::onMouseDown(where, buttons);
  // A null background means the page is not built; the container's answer then stands.
  if (handled(r) || !background) return r;
  return background->onMouseDown(where, buttons);
}

CMouseEventResult ZDK_Routing::onMouseMoved(CPoint& where, const CButtonState& buttons) {
  const CMouseEventResult r = VLContainer::onMouseMoved(where, buttons);
  if (handled(r) || !background) return r;
  return background->onMouseMoved(where, buttons);
}

CMouseEventResult ZDK_Routing::onMouseUp(CPoint& where, const CButtonState& buttons) {
  const CMouseEventResult r = VLContainer::onMouseUp(where, buttons);
  if (handled(r) || !background) return r;
  return background->onMouseUp(where, buttons);
}
