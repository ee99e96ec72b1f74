/*
 * Shows and edits one MIDI transformer slot at a time for the box the page is bound to. A
 * control's change enters at valueChanged, is written into the slot bytes through editSlot, and is
 * followed by scheduleReport, which sends the slots to the box after a short pause. The box's
 * answer comes back through takeTransformerState, and loadInstance paints the controls from the
 * bytes. The slots live either in the shared device model, used under its lock, or in the page's
 * own copy; without a model, edits wait until that copy is known. Pending edits must go out before
 * the page changes box.
 */
#include "ui/midi/zdk_transformer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>

#include "device/box_sends.h"
#include "device/catalogue.h"
#include "device/command.h"
#include "device/device_model.h"
#include "device/model_layout.h"
#include "device/selection.h"
#include "platform/os/clock.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/artwork/vl_tile_selector.h"
#include "ui/midi/transformer_buttons.h"
#include "ui/midi/transformer_host.h"
#include "ui/midi/transformer_setups.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_movable_text_label.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_timers.h"

using namespace VSTGUI;
using Section = TransformerSlot::Section;

namespace {

constexpr int32_t kTitleFontSize = 11;
constexpr int32_t kLabelFontSize = 10;
constexpr float kButtonFontSize = 10.f;
constexpr float kFieldFontSize = 10.f;
constexpr double kHalfAlpha = 0.5;
// The highlight of the shown instance's fields on activity.
constexpr CColor kActivityYellow{255, 255, 0, 255};
constexpr int kChannels = 16;
constexpr float kChannelSteps = 15.f;
constexpr float kValueSteps = 127.f;
// The transpose range spans 127 steps, as 0..127 does, so one 0..1 field value and one stored byte
// serve both readings: a byte of 60 stands for transpose 0, and 72 for +12.
constexpr int kTransposeMin = -60;
constexpr int kTransposeMax = 67;
constexpr int kValueMax = 127;
constexpr uint8_t kNoOutputType = 0;

const CColor kPageColour = VLDrawTools::blendColors(CColor(127, 127, 127, 255), kBlackCColor, 0.3);
const CColor kPanelColour = VLDrawTools::withAlpha(kWhiteCColor, 0.06);
const CColor kBandColour = VLDrawTools::withAlpha(kWhiteCColor, 0.1);
const CColor kChosenFill = VLDrawTools::withAlpha(kGreenCColor, 0.5);
const CColor kTabOn = VLDrawTools::withAlpha(kWhiteCColor, 0.8);
const CColor kSourceTint = VLDrawTools::blendColors(kWhiteCColor, kBlackCColor, 0.2);

// Indexed by the section's number, as are the labels and tags below, so the order here must follow
// Section: Transform, Duplicate, Delete.
const char* const kSectionNames[3] = {"Transform", "Duplicate", "Delete"};
const char* const kSectionLabels[3] = {"MIDI Messages to Transform", "MIDI Messages to Duplicate",
                                       "MIDI Messages to Delete"};
// In place of the section label while the page waits for its box's slots.
const char* const kWaitingText = "Waiting for the box's Transformer settings";
constexpr int32_t kSectionTags[3] = {ZDK_Transformer::kTransformTag, ZDK_Transformer::kDuplicateTag,
                                     ZDK_Transformer::kDeleteTag};

struct TypeTile {
  const char* name;
  int32_t value;
  const char* icon;  // null: none
  int32_t group;
};
constexpr TypeTile kOutputTypes[] = {
    {"Off", kNoOutputType, nullptr, 0}, {"Control Change", 0xB0, "CC", 0},
    {"Note On / Off", 0x90, "NT", 0},   {"Program Change", 0xC0, "PC", 0},
    {"Aftertouch", 0xA0, "AT", 1},      {"Channel Pressure", 0xD0, "AT", 1},
    {"Pitch Bend", 0xE0, "PB", 1},
};
constexpr TypeTile kMatchTypes[] = {
    {"Any Type", TransformerSlot::kAnyType, nullptr, 0},
    {"Control Change", 0xB0, "CC", 0},
    {"Note On / Off", 0x90, "NT", 0},
    {"Program Change", 0xC0, "PC", 1},
    {"Aftertouch", 0xA0, "AT", 1},
    {"Channel Pressure", 0xD0, "AT", 1},
};
constexpr int32_t kTwoColumns = 2;

// The option entries carry their index as value, so the switch's index is the option value.
int optionOf(const VLCheckBoxNumericTextEditWithOption* field) {
  const VLMultiValueSwitch* option = field ? field->getOptionSwitch() : nullptr;
  return option ? std::max(0, option->getSelectedIndex()) : 0;
}

float fieldValue(const VLCheckBoxNumericTextEdit* composite) {
  const VLBasicNumbericTextEdit* field = composite ? composite->getField() : nullptr;
  return field ? std::clamp(field->getValue(), 0.f, 1.f) : 0.f;
}

void setFieldValue(VLCheckBoxNumericTextEdit* composite, float value) {
  if (VLBasicNumbericTextEdit* field = composite ? composite->getField() : nullptr)
    field->setValue(std::clamp(value, 0.f, 1.f));
}

// Field value to channel 1..16, rounded by the added 0.5: channel 10 is held as 9/15 = 0.6, and
// 0.6 * 15 + 1 + 0.5 = 10.5 is cut to 10. Plain truncation could give 9 after a small float error.
uint8_t channelOf(float v) { return uint8_t(int(v * kChannelSteps + 1 + 0.5f)); }
uint8_t numberOf(float v) { return uint8_t(int(v * kValueSteps + 0.5f)); }
// The inverse of channelOf, after dropping the switch bit. A stored channel of 0 gives a negative
// value, which setFieldValue clamps to channel 1.
float channelValue(uint8_t channel) {
  return float(int(channel & TransformerSlot::kNumberMask) - 1) / kChannelSteps;
}
float numberValue(uint8_t number) {
  return float(number & TransformerSlot::kNumberMask) / kValueSteps;
}

CRect moved(CRect r, double dx, double dy) {
  r.offset(dx, dy);
  return r;
}

VLOpenTileSelector* makeOpener(const CRect& rect, IControlListener* listener, int32_t tag, float u,
                               VLTipMan* tips, SVGPathView* art, const TypeTile* tiles,
                               size_t count) {
  auto* opener =
      new VLOpenTileSelector(rect, listener, tag, u, tips, tips ? "Set Message Type" : nullptr);
  opener->groups = kTwoColumns;
  opener->named = true;
  opener->showPending = false;
  for (size_t i = 0; i < count; ++i) {
    // A type tile carries its name alone: the name label then takes the tile's whole height.
    TileSpec spec;
    spec.name = tiles[i].name;
    spec.value = tiles[i].value;
    spec.group = tiles[i].group;
    if (tiles[i].icon && art) {
      spec.artwork = &art->svg_midi_modes;
      spec.tag = tiles[i].icon;
    }
    opener->addTile(spec);
  }
  return opener;
}

}  // namespace

// The page binds to the box shown at this moment. Edits and requests use pageBox rather than the
// current box, so a later switch of box does not redirect them until currentBoxChanged is called.
ZDK_Transformer::ZDK_Transformer(const CRect& rect, float baseUnit, IControlListener* childListener,
                                 SVGPathView* catalogue, VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager),
      artwork(catalogue),
      pageBox(shownBox()) {
  setBackgroundColor(kPageColour);
}

ZDK_Transformer::~ZDK_Transformer() {
  // Edits still waiting for the delay would be lost with the page, so they go out now. The timer
  // is stopped before the page lets go of it, as its ticks are addressed to this object.
  sendPendingReport();
  if (reportTimer) {
    reportTimer->stop();
    reportTimer->forget();
  }
}

//------------------------------------------------------------------------------------------------
// Working copy

int ZDK_Transformer::workingRecord() const {
  // The index of the page's box in the model's table, or -1 when there is no model or the box has
  // no record there. With -1, reads and edits use own.
  if (!deviceModel) return -1;
  const int record = settingsIndexOfIdentity(pageBox.identity.productId, pageBox.identity.typeCode);
  return record >= 0 && record < kRecordCount ? record : -1;
}

bool ZDK_Transformer::pageBoxGone() const {
  return !pageBox.deviceId.empty() && devicePort().deviceWithId(pageBox.deviceId) < 0;
}

TransformerSlots ZDK_Transformer::slotsOfRecord(int record) const {
  // Gives a copy, taken under the model's lock, so callers can use the slots after the lock is
  // released. An index outside the table falls back to own.
  if (!deviceModel || record < 0 || record >= kRecordCount) return own;
  TransformerSlots slots;
  auto guard = deviceModel->lock();
  const uint8_t* at =
      deviceModel->table().records[record].header() + zd::layout::header::kTransformerSlots;
  for (size_t i = 0; i < slots.size(); ++i) slots[i].load(at + i * TransformerSlot::kSize);
  return slots;
}

void ZDK_Transformer::takeKnownSlots() {
  // Does nothing with a model. Otherwise own is replaced by what is remembered for this box, or by
  // default slots with ownKnown false, which holds edits back until the box reports.
  if (deviceModel) return;
  const std::optional<TransformerSlots> known = zd::knownTransformerSetups().find(pageBox);
  own = known.value_or(TransformerSlots{});
  ownKnown = known.has_value();
}

// A report carries the whole set of slots, so without this wait the first edit would overwrite the
// box's settings with default slots.
bool ZDK_Transformer::editsAllowed() const { return deviceModel || ownKnown; }

void ZDK_Transformer::refuseEdit() {
  // An entry that ends as the page is built anew (its box changed) leaves nothing to show again:
  // the new build shows the slots and asks the box.
  if (!isBuilt()) return;
  // The controls show the slots as they are, and the box is asked again.
  loadInstance();
  // This must follow loadInstance, whose showSection writes the section's label into the same
  // place.
  if (matchLabel) matchLabel->setText(kWaitingText, true);
  requestTransformerState();
}

TransformerSlot ZDK_Transformer::workingSlot(int i) const {
  if (i < 0 || i >= kTransformerInstances) return TransformerSlot();
  return slotsOfRecord(workingRecord())[size_t(i)];
}

// Hands the shown instance's slot to edit, which changes its bytes in place. With a record the
// callback runs while the model is locked, so it should only touch the slot and leave controls and
// sends to the caller.
void ZDK_Transformer::editSlot(const std::function<void(TransformerSlot&)>& edit) {
  if (instance < 0 || instance >= kTransformerInstances) return;
  // The page's box has left (the window takes the next box at its next idle): the edit changes
  // no record, and its report goes nowhere.
  if (pageBoxGone()) return;
  const int record = workingRecord();
  if (record < 0) {
    edit(own[size_t(instance)]);
    if (ownKnown && !deviceModel) zd::knownTransformerSetups().keep(pageBox, own);
    return;
  }
  auto guard = deviceModel->lock();
  uint8_t* at = deviceModel->table().records[record].header() +
                zd::layout::header::kTransformerSlots + size_t(instance) * TransformerSlot::kSize;
  // The slot is decoded, changed and written back within one lock, so another thread using the
  // same lock sees either the old bytes or the new ones.
  TransformerSlot slot(at);
  edit(slot);
  slot.store(at);
}

//------------------------------------------------------------------------------------------------
// The report

void ZDK_Transformer::scheduleReport() {
  // A call restarts the delay, so a quick run of changes gives one report after the last of them.
  // Address and record are noted now, because pageBox may have changed by the time the report goes
  // out.
  const int record = workingRecord();
  // Edits of another box than the pending report's go out to their own box first.
  if (pending && (!sameBox(pendingAddress, pageBox) || pendingRecord != record)) sendReport();
  pending = true;
  pendingAddress = pageBox;
  pendingRecord = record;
  if (!reportTimer) reportTimer = new CVSTGUITimer(this, kReportDelayMs, false);
  reportTimer->stop();
  reportTimer->start();
}

void ZDK_Transformer::sendReport() {
  if (reportTimer) reportTimer->stop();
  // The pending state is taken and cleared before anything is sent, so a call without a due report
  // sends nothing, and one report is not sent twice.
  const bool due = std::exchange(pending, false);
  const int record = std::exchange(pendingRecord, -1);
  zd::BoxSends to(std::exchange(pendingAddress, {}));
  if (!due) return;
  // The slots are read at this point and not when the edit was made, so the report holds the
  // latest bytes, for the whole set of instances.
  const Report64 report = buildTransformerReport(slotsOfRecord(record));
  to.raw(report, kRawReportTimeoutMs);
}

void ZDK_Transformer::sendPendingReport() { sendReport(); }

void ZDK_Transformer::idle() {
  // A second way out for a report whose time has passed while the timer's tick has not arrived;
  // sendReport stops the timer, so the tick does not repeat it.
  if (pending && reportTimer && reportTimer->isRunning() &&
      zd::os::steadyMs() >= reportTimer->getNextFire())
    sendReport();
}

CMessageResult ZDK_Transformer::notify(CBaseObject* sender, IdStringPtr message) {
  if (isTimerTick(sender, reportTimer, message)) {
    sendReport();
    return kMessageNotified;
  }
  return VLContainer::notify(sender, message);
}

void ZDK_Transformer::requestBoxState() {
  zd::BoxSends box(pageBox);
  box.command(CommandCode::RequestTransformerState, 1.f, 0, zd::Mirror::Yes);
  box.command(CommandCode::RequestRoutingState, 1.f, 0, zd::Mirror::Yes);
}

void ZDK_Transformer::requestTransformerState() {
  zd::BoxSends(pageBox).command(CommandCode::RequestTransformerState, 1.f, 0, zd::Mirror::Yes);
}

void ZDK_Transformer::currentBoxChanged() { currentBoxChanged(shownBox()); }

void ZDK_Transformer::currentBoxChanged(const BoxAddress& box) {
  // The order matters. Without a model the pending report is built from own, so it has to leave
  // while own still holds the old box's slots; after takeKnownSlots the old box would be sent the
  // new one's settings.
  sendReport();
  pageBox = box;
  // The standalone program's slots were the old box's: the new box's are what the window knows
  // of it until its report comes.
  takeKnownSlots();
  if (isBuilt()) rebuild(getViewSize(), true, false);
}

void ZDK_Transformer::takeTransformerState(const uint8_t* report, size_t length,
                                           const BoxAddress& from) {
  // The slots start at byte 4, one after another. A report too short for the full set is dropped
  // whole, so the page is not left with a mix of old and new slots.
  constexpr size_t kFirstSlot = 4;
  if (!report || length < kFirstSlot + sizeof(TransformerSlots::value_type::bytes) * own.size())
    return;
  TransformerSlots slots;
  for (size_t i = 0; i < slots.size(); ++i)
    slots[i].load(report + kFirstSlot + i * TransformerSlot::kSize);
  // A report of another box, or one that comes while the page's box is not the shown one, does not
  // touch the controls. Without a model it is remembered, ready for when the page turns to that
  // box.
  if (!sameBox(from, pageBox) || !isShownBox(pageBox)) {
    if (!deviceModel) zd::knownTransformerSetups().keep(from, slots);
    return;
  }
  // From here on edits are allowed, and loadInstance also takes the waiting text off the label.
  own = slots;
  ownKnown = true;
  if (!deviceModel) zd::knownTransformerSetups().keep(pageBox, own);
  loadInstance();
}

//------------------------------------------------------------------------------------------------
// Building

void ZDK_Transformer::childrenRemoved() {
  // The container has removed the views, so the pointers are cleared; loadInstance and the mode
  // methods test them for null. The chosen instance, own and a pending report stay as they are, so
  // a rebuild can show the same slot.
  std::fill(std::begin(instances), std::end(instances), nullptr);
  std::fill(std::begin(sections), std::end(sections), nullptr);
  std::fill(std::begin(sources), std::end(sources), nullptr);
  power = nullptr;
  matchType = outputType = nullptr;
  matchChannel = matchValue = outputChannel = nullptr;
  value1 = value2 = nullptr;
  popup = nullptr;
  matchLabel = operationLabel = nullptr;
}

void ZDK_Transformer::createChildren() {
  const double W = getWidth();
  const double H = getHeight();
  const CRect P(0, 0, W, H);
  const float u = getScaledUnit();
  IControlListener* editor = getChildListener();
  VLTipMan* tips = getTipManager();
  const int model = currentStatusWord().modelIndex();
  // A rebuild after a size change keeps slots that are already known; otherwise the store is asked
  // once more.
  if (!ownKnown) takeKnownSlots();

  addView(new VLMovablePanel(P, kNoColor, kPanelColour, 0.f, 2.f, u));

  const CRect top = scaleRect(P, 1, 0.45, kAlignTopLeft);
  auto* title = new MovableTextLabel(
      scaleRect(insetRect(top, 8 * u, 8 * u), 0.35, 0.2, kAlignTopLeft, -0.1, 0.01), "TRANSFORMER",
      kTitleFontSize, u, false);
  title->setHoriAlign(kLeftText);
  addView(title);

  const CRect pictureArea =
      insetRect(scaleRect(scaleRect(P, 0.6, 0.32, kAlignTopCenter), 1, 0.8, kAlignTopCenter, 0.13),
                8 * u, 8 * u);
  if (routingPictureMaker) {
    if (CView* picture = routingPictureMaker(pictureArea, u, artwork)) addView(picture);
  }
  // Rows beyond the model's count stay null. These buttons report to the editor, unlike the slot
  // controls below, which report to this page.
  const int rows = std::min(kSourceRows, zd::transformerSourceRows(model));
  for (int r = 0; r < rows; ++r) {
    sources[r] = new VLSVG_Button(zd::transformerButtonRect(pictureArea, model, r), editor,
                                  kSourceTags[r], artwork ? &artwork->svg_wand : nullptr,
                                  kSourceTint, u, tips, "Send To Transformer", "On", "Off", 1.f);
    addView(sources[r]);
  }

  // The instance buttons, only for boxes with more than one input; a box with one edits
  // instance 0.
  const bool severalInputs = inputCountOfModel() > 1;
  if (!severalInputs) instance = 0;
  CRect zone = insetRect(scaleRect(top, 0.05, 0.25, kAlignBottomLeft), 5 * u, 5 * u);
  for (int i = 0; i < kTransformerInstances; ++i) {
    // One digit and the closing zero: instance 0 reads "1". The array holds no more, so this works
    // for up to nine instances.
    const char caption[2] = {char('1' + i), 0};
    instances[i] =
        new VLTextButton(insetRect(zone, u, u), this, kInstanceTags[i], caption, u,
                         VLDrawTools::withAlpha(kWhiteCColor, kHalfAlpha), kNoColor, kTabOn,
                         kButtonFontSize, tips, nullptr, nullptr, nullptr, VLTextButton::kStyleTab);
    instances[i]->setRadioMode(true);
    instances[i]->setValue(i == instance ? 1.f : 0.f);
    addView(instances[i]);
    // The buttons are made in either case and only hidden for a single input, so their pointers
    // are set whatever the model.
    instances[i]->setShown(severalInputs);
    zone.offset(zone.getWidth(), 0);
  }

  const CRect lower = scaleRect(P, 0.98, 0.55, kAlignBottomCenter);
  addView(new VLMovablePanel(lower, kNoColor, kPanelColour, 0.f, 2.f, u));
  const CRect strip = scaleRect(lower, 1, 0.15, kAlignTopLeft);
  const CRect square(strip.left, strip.top, strip.left + strip.getHeight(), strip.bottom);
  power = new VLSVG_Button(insetRect(square, 2 * u, 2 * u), this, kPowerTag,
                           artwork ? &artwork->svg_power_icon : nullptr, kWhiteCColor, u, tips,
                           "Transformer On / Off", "On", "Off", 1.f);
  addView(power);

  CRect sectionRect(square.right + 110 * u, square.top + 1.5 * u,
                    square.right + 110 * u + 2.5 * square.getWidth(), square.bottom + 1.5 * u);
  for (int s = 0; s < 3; ++s) {
    sections[s] = new VLTextButton(sectionRect, this, kSectionTags[s], kSectionNames[s], u,
                                   kWhiteCColor, kNoColor, kTabOn, kButtonFontSize, tips, nullptr,
                                   nullptr, nullptr, VLTextButton::kStyleTab);
    sections[s]->setRadioMode(true);
    addView(sections[s]);
    sectionRect.offset(0.12 * W, 0);
  }

  // The match band and body, then the operation band and body 0.2 H lower.
  const double bandTop = strip.top + 1.2 * strip.getHeight();
  const CRect band =
      scaleRect(CRect(strip.left, bandTop, strip.right, bandTop + 0.08 * H), 0.98, 1, kAlignCenter);
  const CRect body(band.left, band.bottom, band.right, band.bottom + 0.1 * H);
  const double step = 0.2 * H;
  MovableTextLabel** labels[2] = {&matchLabel, &operationLabel};
  const char* labelTexts[2] = {kSectionLabels[0], "Operation"};
  for (int k = 0; k < 2; ++k) {
    const CRect b = moved(band, 0, k * step);
    addView(new VLMovablePanel(b, kNoColor, kBandColour, 0.f, 1.f, u));
    CRect labelRect = scaleRect(b, 0.5, 1, kAlignTopLeft);
    labelRect.offset(0.02 * W, 0);
    *labels[k] = new MovableTextLabel(labelRect, labelTexts[k], kLabelFontSize, u, false);
    (*labels[k])->setHoriAlign(kLeftText);
    addView(*labels[k]);
    addView(new VLMovablePanel(moved(body, 0, k * step), kNoColor, kPanelColour, 0.f, 1.f, u));
  }

  auto column = [&](const CRect& area, int columns, int c) {
    const CRect upper = scaleRect(area, 1, 0.9, kAlignTopLeft);
    const double w = upper.getWidth() / columns;
    return CRect(upper.left + c * w, upper.top, upper.left + (c + 1) * w, upper.bottom);
  };
  auto checkField = [&](const CRect& r, int32_t tag, const char* caption, int min, int max) {
    auto* f = new VLCheckBoxNumericTextEdit(insetRect(r, 4 * u, 0), this, tag, float(min),
                                            float(max), 0, caption, u, kFieldFontSize, tips);
    return f;
  };

  matchChannel = checkField(column(body, 3, 1), kMatchChannelTag, "Channel", 1, kChannels);
  matchChannel->setOffText("Any");
  addView(matchChannel);
  matchValue = checkField(column(body, 3, 2), kMatchValueTag, "Note / CC", 0, kValueMax);
  matchValue->setOffText("Any");
  addView(matchValue);

  const CRect opBody = moved(body, 0, step);
  outputType = makeOpener(insetRect(column(opBody, 4, 0), 4 * u, 0), this, kOutputTypeTag, u, tips,
                          artwork, kOutputTypes, std::size(kOutputTypes));
  outputType->glowWhenOn = false;
  addView(outputType);
  outputChannel = checkField(column(opBody, 4, 1), kOutputChannelTag, "Channel", 1, kChannels);
  addView(outputChannel);
  value1 = new VLCheckBoxNumericTextEditWithOption(
      insetRect(column(opBody, 4, 2), 4 * u, 0), this, kValue1Tag, float(kTransposeMin),
      float(kTransposeMax), 0, "Value 1", u, kFieldFontSize, tips);
  // The order of the options is part of the stored meaning: editComposite and the two mode methods
  // use the indexes, 0 and 1 for value1, 0 to 2 for value2.
  value1->addOption("+/-", "Transpose", 0);
  value1->addOption("=", "Set equal to", 1);
  value2 = new VLCheckBoxNumericTextEditWithOption(insetRect(column(opBody, 4, 3), 4 * u, 0), this,
                                                   kValue2Tag, 0.f, float(kValueMax), 0, "Value 2",
                                                   u, kFieldFontSize, tips);
  value2->addOption("=", "Set equal to", 0);
  value2->addOption("inv", "Invert", 1);
  value2->addOption("+/-", "Offset", 2);
  for (VLCheckBoxNumericTextEditWithOption* f : {value1, value2}) {
    f->dimWhenUnchecked = false;
    addView(f);
  }
  outputChannel->dimWhenUnchecked = false;

  matchType = makeOpener(scaleRect(column(body, 3, 0), 0.98, 1, kAlignCenter), this, kMatchTypeTag,
                         u, nullptr, artwork, kMatchTypes, std::size(kMatchTypes));
  matchType->glowWhenOn = false;
  addView(matchType);

  // loadInstance needs the children in place, and it switches the controls on again when the slot
  // is on. The requests come last, so an answer finds controls to refresh.
  setControlsEnabled(false);
  loadInstance();
  requestBoxState();
}

//------------------------------------------------------------------------------------------------
// Showing a slot

VLTextButton* ZDK_Transformer::instanceButton(int i) const {
  return i >= 0 && i < kTransformerInstances ? instances[i] : nullptr;
}

VLTextButton* ZDK_Transformer::sectionButton(Section section) const {
  return sections[int(section)];
}

VLSVG_Button* ZDK_Transformer::sourceButton(int row) const {
  return row >= 0 && row < kSourceRows ? sources[row] : nullptr;
}

void ZDK_Transformer::showTypeFill(VLOpenTileSelector* opener, int byte) {
  if (!opener) return;
  const uint8_t v = uint8_t(opener->getShownValue());
  const bool chosen = byte == TransformerSlot::kMatchType
                          ? v != TransformerSlot::kAnyType
                          : v != kNoOutputType && v != TransformerSlot::kAnyType;
  opener->setFillColor(chosen ? kChosenFill : kNoColor);
}

void ZDK_Transformer::showSection(Section section) {
  for (int s = 0; s < 3; ++s) {
    if (!sections[s]) continue;
    sections[s]->setValue(s == int(section) ? 1.f : 0.f);
    sections[s]->setHovered(false);
    sections[s]->setDirty(true);
  }
  if (matchLabel) matchLabel->setText(kSectionLabels[int(section)], true);
  setOperationEnabled(section != Section::Delete);
}

void ZDK_Transformer::loadInstance() {
  // Paints the controls from the stored bytes of the shown instance. No report is scheduled here,
  // so the channel correction below stays in the working copy until a later report carries it.
  if (instance < 0 || instance >= kTransformerInstances) return;
  // A stored output channel 0 reads as channel 1, and is written so.
  editSlot([](TransformerSlot& s) {
    if (s.bytes[TransformerSlot::kOutputChannel] == 0) s.bytes[TransformerSlot::kOutputChannel] = 1;
  });
  const TransformerSlot e = workingSlot(instance);
  const auto& b = e.bytes;

  for (VLOpenTileSelector* opener : {matchType, outputType}) {
    if (!opener) continue;
    const int byte =
        opener == matchType ? TransformerSlot::kMatchType : TransformerSlot::kOutputType;
    // A byte with no tile of its own shows as the first tile; the stored byte is left alone until
    // the user picks a type.
    const TileRecord* tile = opener->findTile(b[size_t(byte)]);
    if (!tile && !opener->getTiles().empty()) tile = opener->getTiles().front().get();
    opener->showTile(tile);
    showTypeFill(opener, byte);
  }

  if (matchChannel) {
    setFieldValue(matchChannel, channelValue(b[TransformerSlot::kMatchChannel]));
    // The match bytes use the switch bit the other way round from the output bytes: set means no
    // condition and an unchecked box, while the number beside it is kept.
    matchChannel->setChecked((b[TransformerSlot::kMatchChannel] & TransformerSlot::kSwitchBit) ==
                             0);
  }
  if (matchValue) {
    setFieldValue(matchValue, numberValue(b[TransformerSlot::kMatchValue]));
    matchValue->setChecked((b[TransformerSlot::kMatchValue] & TransformerSlot::kSwitchBit) == 0);
  }
  // The modes come before the values, so a number is put into a field that already has its range:
  // a value1 byte of 72 shows as +12 in transpose and as 72 in set equal.
  setValue2Mode(b[TransformerSlot::kFlags]);
  setValue1Mode(e.value1SetEqual());
  showSection(e.section());
  if (power) power->setValue(e.isOn() ? 1.f : 0.f);

  if (outputChannel) {
    const uint8_t c = b[TransformerSlot::kOutputChannel];
    // Channels count from 1 in the byte and from 0 in the field: channel 5 gives 4/15. The mask
    // drops the switch bit, which the subtraction leaves in place for channels from 1 up.
    setFieldValue(outputChannel, float((c - 1) & TransformerSlot::kNumberMask) / kChannelSteps);
    outputChannel->setChecked((c & TransformerSlot::kSwitchBit) != 0);
  }
  if (value1) {
    setFieldValue(value1, numberValue(b[TransformerSlot::kValue1]));
    value1->setChecked((b[TransformerSlot::kValue1] & TransformerSlot::kSwitchBit) != 0);
  }
  if (value2) {
    setFieldValue(value2, numberValue(b[TransformerSlot::kValue2]));
    value2->setChecked((b[TransformerSlot::kValue2] & TransformerSlot::kSwitchBit) != 0);
  }
  setControlsEnabled(e.isOn());
  // Checking a field enables it: in Delete the output fields stay disabled.
  if (e.section() == Section::Delete) setOperationEnabled(false);

  for (int i = 0; i < kTransformerInstances; ++i) {
    if (!instances[i]) continue;
    const CColor c = VLDrawTools::withAlpha(kWhiteCColor, own[size_t(i)].isOn() ? 1. : kHalfAlpha);
    if (instances[i]->onCaptionColor != c) instances[i]->setFontColor(c);
  }
  setDirty(true);
}

void ZDK_Transformer::setInstanceEnabled(int i, bool on) {
  if (i < 0 || i >= kTransformerInstances) return;
  const int shown = instance;
  // editSlot works on the member instance, so it points at i for the length of the edit and is put
  // back before setControlsEnabled, which acts on the shown one. No report is scheduled.
  instance = i;
  editSlot([on](TransformerSlot& s) { s.setOn(on); });
  instance = shown;
  if (i == instance) setControlsEnabled(on);
  if (instances[i])
    instances[i]->setFontColor(VLDrawTools::withAlpha(kWhiteCColor, on ? 1. : kHalfAlpha));
}

void ZDK_Transformer::flashInstance(int i, const CColor& colour) {
  if (i < 0 || i >= kTransformerInstances || !instances[i]) return;
  instances[i]->setFlashColor(colour);
  instances[i]->triggerFlash();
  // The button flashes for whichever instance was active; the fields belong to the shown instance,
  // so they light only for it, and only where the field is checked.
  if (i != instance) return;
  for (VLCheckBoxNumericTextEdit* f :
       {outputChannel, static_cast<VLCheckBoxNumericTextEdit*>(value1),
        static_cast<VLCheckBoxNumericTextEdit*>(value2)}) {
    if (!f || !f->isChecked()) continue;
    // The fields of the shown instance light yellow, whatever colour the instance flashes in.
    if (VLBasicNumbericTextEdit* edit = f->getField()) edit->setFlashColour(kActivityYellow);
    f->showActivity(1.f, char(f->getTag()));
  }
}

void ZDK_Transformer::setControlsEnabled(bool on) {
  if (power) power->setValue(on ? 1.f : 0.f);
  if (instance >= 0 && instance < kTransformerInstances && instances[instance]) {
    // Gives full white when on (1 * 0.5 + 0.5 = 1) and half when off. The power button must have
    // its new value first, as it is read back here.
    const float p = power ? power->getValue() : 0.f;
    instances[instance]->setFontColor(VLDrawTools::withAlpha(kWhiteCColor, p * 0.5 + 0.5));
  }
  for (VLTextButton* s : sections)
    if (s) s->setDimmed(!on);
  if (matchType) matchType->setDimmed(!on);
  if (outputType) outputType->setDimmed(!on);
  if (matchChannel) matchChannel->setDimmed(!on);
  if (matchValue) matchValue->setDimmed(!on);
  if (matchLabel) matchLabel->setDimmed(!on);
  // In Delete the operation controls stay as setOperationEnabled left them; going on would enable
  // them again.
  if (workingSlot(instance).section() == Section::Delete) return;
  if (operationLabel) operationLabel->setDimmed(!on);
  for (VLCheckBoxNumericTextEdit* f :
       {outputChannel, static_cast<VLCheckBoxNumericTextEdit*>(value1),
        static_cast<VLCheckBoxNumericTextEdit*>(value2)}) {
    if (!f) continue;
    f->setDimmed(!on);
    // Switching off only dims the fields and does not disable them; switching on also undoes an
    // earlier disabling by Delete.
    if (on) f->setEnabled(true);
  }
  if (on && operationLabel) operationLabel->setEnabled(true);
}

void ZDK_Transformer::setOperationEnabled(bool on) {
  if (outputChannel) outputChannel->setEnabled(on);
  if (value1) value1->setEnabled(on);
  if (value2) value2->setEnabled(on);
  if (operationLabel) operationLabel->setEnabled(on);
}

void ZDK_Transformer::setValue1Mode(bool setEqual) {
  if (!value1) return;
  value1->setDisplayMin(setEqual ? 0.f : float(kTransposeMin));
  value1->setDisplayMax(setEqual ? float(kValueMax) : float(kTransposeMax));
  value1->refreshValue();
  if (VLMultiValueSwitch* option = value1->getOptionSwitch())
    option->setSelectedIndex(setEqual ? 1 : 0);
  value1->setDirty(true);
}

void ZDK_Transformer::setValue2Mode(uint8_t flags) {
  if (!value2) return;
  VLBasicNumbericTextEdit* field = value2->getField();
  const uint8_t mode = flags & TransformerSlot::kValue2Mask;
  const bool invert = mode == TransformerSlot::kValue2Invert;
  const bool offset = mode == TransformerSlot::kValue2Offset;
  if (field) {
    // strncpy gets one less than the array's size, so the last byte is left alone and must already
    // be zero to end the text.
    std::strncpy(field->displayOverride, invert ? "Inv" : "", sizeof field->displayOverride - 1);
    field->setMouseEnabled(!invert);
    field->setDirty(true);
  }
  if (VLControlArrow* a = value2->getLeftArrow()) a->setMouseEnabled(!invert);
  if (VLControlArrow* a = value2->getRightArrow()) a->setMouseEnabled(!invert);
  const float min = offset ? float(kTransposeMin) : 0.f;
  const float max = offset ? float(kTransposeMax) : float(kValueMax);
  if (field &&
      (field->VLNumericTextEditData::min != min || field->VLNumericTextEditData::max != max)) {
    value2->setDisplayMin(min);
    value2->setDisplayMax(max);
    value2->refreshValue();
  }
  if (VLMultiValueSwitch* option = value2->getOptionSwitch())
    option->setSelectedIndex(invert ? 1 : offset ? 2 : 0);
  value2->setDirty(true);
}

//------------------------------------------------------------------------------------------------
// Edits

void ZDK_Transformer::selectInstance(int index) {
  // instance is set first, because loadInstance and the edits after it work on that member.
  instance = index;
  for (int i = 0; i < kTransformerInstances; ++i) {
    if (!instances[i]) continue;
    if (i != index) instances[i]->setValue(0.f);
    instances[i]->setHovered(false);
  }
  setDirty(true);
  loadInstance();
}

void ZDK_Transformer::selectSection(Section section) {
  editSlot([section](TransformerSlot& s) { s.setSection(section); });
  showSection(section);
}

void ZDK_Transformer::editComposite(CControl* control) {
  const int32_t tag = control->getTag();
  VLCheckBoxNumericTextEdit* composite = tag == kMatchChannelTag    ? matchChannel
                                         : tag == kMatchValueTag    ? matchValue
                                         : tag == kOutputChannelTag ? outputChannel
                                         : tag == kValue1Tag        ? value1
                                                                    : value2;
  if (!composite) return;
  // The composite reports its check box, its field and its option switch under its one tag: each
  // byte is read from the child that holds it, never from the child that happened to report.
  const bool checked = composite->isChecked();
  const float v = fieldValue(composite);
  if (control == composite->getCheckBox()) composite->setChecked(checked);
  constexpr uint8_t kBit = TransformerSlot::kSwitchBit;
  if (tag == kMatchChannelTag || tag == kMatchValueTag) {
    const int byte =
        tag == kMatchChannelTag ? TransformerSlot::kMatchChannel : TransformerSlot::kMatchValue;
    const uint8_t number = tag == kMatchChannelTag ? channelOf(v) : numberOf(v);
    editSlot([&](TransformerSlot& s) {
      // Unchecking sets the bit but keeps the number: channel 10 stays 10 beside the bit, so
      // checking the box again brings it back.
      s.bytes[size_t(byte)] = uint8_t(number | (checked ? 0 : kBit));
    });
  } else if (tag == kOutputChannelTag) {
    editSlot([&](TransformerSlot& s) {
      s.bytes[TransformerSlot::kOutputChannel] = uint8_t(channelOf(v) | (checked ? kBit : 0));
    });
  } else if (tag == kValue1Tag) {
    const bool setEqual = optionOf(value1) > 0;
    editSlot([&](TransformerSlot& s) {
      s.bytes[TransformerSlot::kValue1] = uint8_t(numberOf(v) | (checked ? kBit : 0));
      uint8_t& f = s.bytes[TransformerSlot::kFlags];
      f = setEqual ? uint8_t(f | TransformerSlot::kValue1SetEqual)
                   : uint8_t(f & ~TransformerSlot::kValue1SetEqual);
    });
    setValue1Mode(setEqual);
  } else {
    const int option = optionOf(value2);
    uint8_t flags = 0;
    editSlot([&](TransformerSlot& s) {
      s.bytes[TransformerSlot::kValue2] = uint8_t(numberOf(v) | (checked ? kBit : 0));
      uint8_t& f = s.bytes[TransformerSlot::kFlags];
      // Both mode bits are cleared first, so the old mode does not mix with the new: option 0
      // leaves them clear, 1 sets Invert, 2 sets Offset.
      f = uint8_t(f & ~TransformerSlot::kValue2Mask);
      if (option & 1) f |= TransformerSlot::kValue2Invert;
      if (option & 2) f |= TransformerSlot::kValue2Offset;
      flags = f;
    });
    setValue2Mode(flags);
  }
  composite->setDirty(true);
}

void ZDK_Transformer::closeTypePopup() {
  if (!popup) return;
  // popup is cleared before the view is removed, so code that runs during the removal does not
  // find a view on its way out.
  VLTileSelector* open = popup;
  popup = nullptr;
  removeView(open, true);
}

void ZDK_Transformer::toggleTypePopup(VLOpenTileSelector* opener) {
  if (!opener) return;
  // A second report from the same opener closes its pop-up. tileChosen tells a picked tile from a
  // plain close and is reset at once, or the next close would count as a choice.
  if (popup && popup->getOpener() == opener) {
    const bool chosen = opener->tileChosen != 0;
    opener->tileChosen = 0;
    if (chosen && editsAllowed()) {
      const int byte =
          opener == matchType ? TransformerSlot::kMatchType : TransformerSlot::kOutputType;
      const uint8_t value = uint8_t(opener->getShownValue());
      editSlot([&](TransformerSlot& s) { s.bytes[size_t(byte)] = value; });
      showTypeFill(opener, byte);
    }
    VLTileSelector* open = popup;
    popup = nullptr;
    removeView(open, true);
    // The refusal comes after the pop-up is gone: it repaints the opener with the stored type in
    // place of the tile just picked.
    if (chosen && !editsAllowed()) refuseEdit();
    return;
  }
  closeTypePopup();
  CRect r = scaleRect(CRect(0, 0, getWidth(), getHeight()), 0.96, 0.28, kAlignBottomCenter);
  // With a page height of 100 the pop-up covers 72 to 100, over the operation rows. For the output
  // type it moves up by 25.2, to 46.8 to 74.8, over the match rows, which leaves the operation
  // body at 82.9 in view.
  if (opener == outputType) r.offset(0, -0.9 * r.getHeight());
  popup = new VLTileSelector(r, this, getScaledUnit(), opener);
  addView(popup);
}

void ZDK_Transformer::valueChanged(CControl* control) {
  if (!control || instance < 0 || instance >= kTransformerInstances) return;
  if (transformerHost) transformerHost->markProjectChanged();
  const int32_t tag = control->getTag();
  // Choosing an instance works while the slots are still unknown, and it returns without
  // scheduling a report.
  for (int i = 0; i < kTransformerInstances; ++i) {
    if (tag == kInstanceTags[i]) {
      selectInstance(i);
      return;
    }
  }
  const bool typeOpener = tag == kMatchTypeTag || tag == kOutputTypeTag;
  if (!editsAllowed() && !typeOpener) {
    refuseEdit();
    return;
  }
  if (tag == kTransformTag) {
    selectSection(Section::Transform);
  } else if (tag == kDuplicateTag) {
    selectSection(Section::Duplicate);
  } else if (tag == kDeleteTag) {
    selectSection(Section::Delete);
  } else if (tag == kPowerTag) {
    const bool on = control->getValue() > 0.5f;
    editSlot([on](TransformerSlot& s) { s.setOn(on); });
    setControlsEnabled(on);
    setDirty(true);
  } else if (typeOpener) {
    toggleTypePopup(tag == kMatchTypeTag ? matchType : outputType);
    // Opening and closing the pop-up is no edit; its choice waits for the box's slots as well.
    if (!editsAllowed()) return;
  } else if (tag == kMatchChannelTag || tag == kMatchValueTag || tag == kOutputChannelTag ||
             tag == kValue1Tag || tag == kValue2Tag) {
    editComposite(control);
  } else {
    return;
  }
  // Refused edits and unknown tags have returned before this point, so they cause no report.
  scheduleReport();
}
