/*
 * Lays out the page's header and list, answers its own controls and sorts the incoming records. A
 * record passes through addMessage in a fixed order: parts of a System Exclusive message are
 * summed first, then the open pop-up flashes the kind, then the filter either drops the record or
 * lets it into the list. The child pointers are null before createChildren and after
 * childrenRemoved, so the handlers test them before use. The filter's on/off state is kept outside
 * the page, and its button takes it up when it is built.
 */
#include "ui/midi/vl_midi_monitor.h"

#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/midi/midi_editor_link.h"
#include "ui/midi/monitor_filter.h"
#include "ui/midi/vl_filter_options.h"
#include "ui/midi/vl_midi_monitor_view.h"
#include "ui/toolkit/vl_new_text_button.h"
#include "ui/toolkit/vl_text_label2.h"

using namespace VSTGUI;

namespace {

constexpr float kButtonFontSize = 9.f;
// The "Scroll" button's glow while on, over its white face.
constexpr float kScrollGlow = 0.35f;
constexpr int32_t kTitleFontSize = 10;
constexpr uint16_t kLengthMask = 0xFFFF;

// The column titles and how far right of the header's left edge each starts, as a fraction of
// the header's width ("Type" also moves past the two icon buttons).
struct ColumnTitle {
  const char* text;
  double at;
};
constexpr ColumnTitle kTitles[VL_MIDI_Monitor::kColumnTitles] = {
    {"Type", 0.01}, {"Chan", 0.30}, {"V1", 0.39}, {"V2", 0.47}, {"In", 0.59}, {"Out", 0.65}};

CRect movedBy(CRect r, double dx) {
  r.offset(dx, 0);
  return r;
}

}  // namespace

VL_MIDI_Monitor::VL_MIDI_Monitor(const CRect& rect, float baseUnit, IControlListener* childListener,
                                 VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, childListener, tipManager) {
  setBackgroundColor(blendColors(kBlackCColor, kWhiteCColor, 0.1));
}

VL_MIDI_Monitor::~VL_MIDI_Monitor() = default;

VLTextLabel2* VL_MIDI_Monitor::columnTitle(int i) const {
  return i >= 0 && i < kColumnTitles ? titles[i] : nullptr;
}

void VL_MIDI_Monitor::createChildren() {
  const float u = getScaledUnit();
  const CRect all(0, 0, getWidth(), getHeight());
  const CRect header = scaleRect(all, 1, 0.08, kAlignTopRight);
  const CRect body = scaleRect(all, 1, 0.92, kAlignBottomRight);

  const CRect clearRect = scaleRect(header, 0.1, 1, kAlignTopRight);
  clear =
      new VLNewTextButton(clearRect, this, kClearTag, "Clear", u, getTipManager(), kButtonFontSize);
  clear->setMomentary(true);
  clear->setCacheOn(true);
  const CColor clearFill = withAlpha(kRedCColor, 0.2);
  clear->setFillColor(clearFill);
  clear->setOnOffColors(clearFill, clearFill);
  addView(clear);

  scroll = new VLNewTextButton(movedBy(clearRect, -clearRect.getWidth()), this, kScrollTag,
                               "Scroll", u, getTipManager(), kButtonFontSize);
  scroll->setLatching(true);
  scroll->setCacheOn(true);
  const CColor scrollFill = withAlpha(kWhiteCColor, 0.2);
  scroll->setFillColor(scrollFill);
  scroll->setOnOffColors(scrollFill, scrollFill);
  scroll->glowAlpha = kScrollGlow;  // on: lit clearly above the off face
  // Lit from the start to match the list, whose auto-scroll is on when it is made.
  scroll->setValue(1.f);
  scroll->setTexts("Auto-scroll", nullptr, nullptr);
  addView(scroll);

  listView = new VL_MIDI_MonitorView(body, u);
  // The list keeps this pointer, so the button has to exist before the list is wired up.
  listView->setScrollButton(scroll);
  listView->setArtwork(artwork);
  addView(listView);

  const CRect filterRect = scaleRect(header, 0.05, 0.8, kAlignBottomLeft);
  filter = new VLSVG_Button(filterRect, this, kFilterTag, artwork ? &artwork->svg_filter : nullptr,
                            kNoColor, u, getTipManager(), "Filter MIDI", nullptr, nullptr, 1.f);
  filter->setLatching(true);
  filter->setHoverColor(kGreenCColor);
  filter->setValue(monitorFilterOn() ? 1.f : 0.f);
  addView(filter);

  const CRect configureRect = movedBy(filterRect, filterRect.getWidth());
  configure =
      new VLSVG_Button(configureRect, this, kConfigureTag, artwork ? &artwork->svg_cog2 : nullptr,
                       kWhiteCColor, u, getTipManager(), "Configure Filter", nullptr, nullptr, 1.f);
  configure->setLatching(true);
  addView(configure);

  const CRect titleRect = scaleRect(header, 0.15, 0.8, kAlignBottomLeft);
  for (int i = 0; i < kColumnTitles; ++i) {
    double dx = header.getWidth() * kTitles[i].at;
    // In a header 1000 wide the two icon buttons take 50 each, so "Type" starts at 10 + 100 = 110
    // and "Chan" at 300.
    if (i == 0) dx += filterRect.getWidth() + configureRect.getWidth();
    titles[i] = new VLTextLabel2(movedBy(titleRect, dx), kTitles[i].text, kTitleFontSize, u);
    addView(titles[i]);
  }
}

void VL_MIDI_Monitor::childrenAttached() {
  if (filter) filter->helpPage = kHelpTopic;
  if (scroll) scroll->helpPage = kHelpTopic;
}

void VL_MIDI_Monitor::childrenRemoved() {
  clear = scroll = nullptr;
  filter = configure = nullptr;
  for (auto*& t : titles) t = nullptr;
  listView = nullptr;
  popup = nullptr;
}

// Opening twice or closing twice changes nothing, because popup doubles as the open flag. The
// pop-up covers the left quarter of the list and is added after it, so it is drawn on top.
void VL_MIDI_Monitor::openFilterOptions(bool open) {
  if (open) {
    if (popup || !listView) return;
    popup = new VL_Filter_Options(scaleRect(listView->getViewSize(), 0.25, 1, kAlignTopLeft),
                                  getScaledUnit(), getChildListener(), getTipManager());
    popup->setBackgroundColor(blendColors(kBlackCColor, kWhiteCColor, 0.15));
    popup->setArtwork(artwork);
    addView(popup);
  } else if (popup) {
    removeView(popup, true);
    // The pop-up has left the page, so the pointer must be cleared or the next record would be
    // flashed through it.
    popup = nullptr;
  }
}

void VL_MIDI_Monitor::valueChanged(CControl* control) {
  const bool on = control->getValue() > 0.5f;
  switch (control->getTag()) {
    case kConfigureTag: openFilterOptions(on); break;
    // Clearing also resumes following: the list's flag and the button are set together so that
    // they agree even if the user had scrolled away.
    case kClearTag:
      if (listView) {
        listView->clear();
        listView->setAutoScroll(true);
      }
      if (scroll) scroll->setValue(1.f);
      if (editorLink) editorLink->requestWindowRedraw();
      break;
    case kFilterTag: setMonitorFilterOn(on); break;
    case kScrollTag:
      if (listView) listView->setAutoScroll(on);
      break;
    default: break;
  }
}

void VL_MIDI_Monitor::addMessage(uint32_t firstWord, uint32_t secondWord) {
  addMessage(MonitorRecord::fromWords(firstWord, secondWord));
}

// Only the last part of a split System Exclusive message goes on, carrying the whole length in
// value1. Parts of 20, 20 and 8 bring the total to 20, 40 and 48, and one record with 48 goes on
// to the filter. The work is done on a copy, as the caller's record is const.
void VL_MIDI_Monitor::addMessage(const MonitorRecord& message) {
  MonitorRecord r = message;
  if (r.status == MonitorRecord::kSystemExclusive && r.value2 != MonitorRecord::kWholeMessage) {
    // A message sent in parts: the first part starts the total, the last one shows it.
    const int before = r.value2 == MonitorRecord::kFirstPart ? 0 : sysexTotal;
    // The mask keeps the sum within the 16 bits that value1 is given below: 65530 + 10 becomes 4.
    sysexTotal = (before + r.value1) & kLengthMask;
    if (r.value2 != MonitorRecord::kLastPart) return;
    r.value1 = static_cast<uint16_t>(sysexTotal);
  }
  // The flash comes before the filter test, so a kind's box also flashes for records that are then
  // hidden.
  if (popup) popup->flashKind(r);
  if (zd::monitorFilterHides(r)) {
    if (filter) filter->triggerFlash();
    return;
  }
  if (listView) listView->pushRecord(r);
}
