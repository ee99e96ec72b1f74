/*
 * Builds the settings page as two columns of fixed-height rows and turns what the user does there
 * into settings, folder openings or box commands. createChildren places the controls from the
 * process-wide values and ends in refreshDeviceSettings, which the report decoder also calls while
 * the page is open, so the LED switch follows the shown box. Changes arrive in valueChanged, which
 * finds the control by pointer; childrenRemoved nulls those pointers, so a rebuild starts afresh
 * and later calls find nothing stale. An LED change goes two ways: into the status words kept here
 * and as a command to the box.
 */
#include "ui/editor/options_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/app_folders.h"
#include "app/settings.h"
#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "plugin/plugin_link.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_beauty_button.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_roundpanel.h"
#include "ui/toolkit/vl_text_label.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;

namespace {

const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kGrey(127, 127, 127, 255);
const CColor kGreen(0, 255, 0, 255);

// Each column holds rows of 8 % of its height.
constexpr double kRowHeight = 0.08;
constexpr float kTitleSize = 10.f;
constexpr float kCheckBoxCaptionSize = 9.f;
constexpr float kButtonFontSize = 9.f;
// The status byte of the words that holds the option flags, and the byte with the model index.
constexpr int kStatusFlagsByte = 3;
constexpr int kModelByte = 2;
// First-generation boxes (model index 0 and 1) have no LED-style option.
constexpr int kFirstLaterModel = 2;

// Controls hold floats; the check boxes are set to 0 or 1, so half way separates the two states.
bool isOn(const CControl* control) { return control->getValue() > 0.5f; }

// Keeps the size and shifts by one row height: in a column 500 high, rows are 40 high and the
// second starts at 40.
CRect nextRow(const CRect& row) { return VLDrawTools::scaleRect(row, 1., 1., kAlignTopLeft, 1.); }

// The page's buttons: momentary, a faint grey when off and green when pressed.
void styleButton(VLBeautyButton* button) {
  button->setMomentary(true);
  button->setOffColor(VLDrawTools::withAlpha(kGrey, 0.1));
  button->setOnColor(VLDrawTools::withAlpha(kGreen, 0.25));
}

}  // namespace

// Reads all eight status bytes, changes one and writes all eight back, so the other flags and
// bytes keep their values. With mask 0x04, a flags byte of 0x81 becomes 0x85 when on, and 0x85
// becomes 0x81 when off. The command to the box is the caller's task.
void zd::setDeviceOptionFlag(uint8_t mask, bool on) {
  uint8_t words[8];
  currentStatusWords(words);
  words[kStatusFlagsByte] =
      on ? uint8_t(words[kStatusFlagsByte] | mask) : uint8_t(words[kStatusFlagsByte] & ~mask);
  setCurrentStatusWords(words);
}

// The page passes itself to VLContainer before its own IControlListener part is constructed, as
// that base comes second. The base constructor may therefore keep the pointer but must not call
// through it.
ZD_Options::ZD_Options(const CRect& rect, float baseUnit, IControlListener* editor,
                       VLTipMan* tipManager)
    : VLContainer(rect, baseUnit, this, tipManager), editor_(editor) {}

ZD_Options::~ZD_Options() = default;

// The pointers are plain and do not keep the views alive. A control added to createChildren needs
// its pointer nulled here too, or refreshDeviceSettings and valueChanged would work with a view
// that is gone.
void ZD_Options::childrenRemoved() {
  background = nullptr;
  applicationTitle = deviceTitle = middleCLabel = ledStyleLabel = nullptr;
  toolTipsBox = onTopBox = noteNumbersBox = nullptr;
  middleCSwitch = ledStyleSwitch = nullptr;
  logButton = snapshotsButton = factoryResetButton = nullptr;
}

void ZD_Options::createChildren() {
  const float u = getScaledUnit();
  // Children are placed relative to the page's own corner, so the rectangle starts at 0, 0 and not
  // at the page's position in the window.
  const CRect page(0, 0, getWidth(), getHeight());
  VLTipMan* tips = getTipManager();

  // Added first, because views are drawn in the order they were added: any later and the panel
  // would cover the controls.
  background = new VLRoundPanel(page, kNoColor, blendColors(kBlack, kWhite, 0.1), 0.f, 3.f, u);
  addView(background);

  auto title = [&](const CRect& row, const char* text) {
    auto* label =
        new VLTextLabel(scaleRect(row, 1., 0.9, kAlignTopLeft), text, kTitleSize, u, true, kWhite);
    addView(label);
    return label;
  };
  auto checkBox = [&](const CRect& row, double width, const char* text, VLPathContainer* icon,
                      bool value) {
    const CRect r = insetRect(scaleRect(row, width, 0.9, kAlignTopLeft), 2., 2., kAlignCenter);
    auto* box = new VLSVG_OptionCheckBox(r, this, 0, text, icon, u, tips, 1.f);
    box->setFontColor(blendColors(kWhite, kGrey, 0.3));
    box->setFontSize(kCheckBoxCaptionSize);
    box->setValue(value ? 1.f : 0.f);
    addView(box);
    return box;
  };
  auto button = [&](const CRect& r, IControlListener* listener, int32_t tag, const char* text,
                    const char* tipTitle) {
    auto* b = new VLBeautyButton(insetRect(r, 2., 2., kAlignCenter), listener, tag, text, u, tips,
                                 kButtonFontSize);
    b->setTexts(tipTitle, "---", "---");
    styleButton(b);
    addView(b);
    return b;
  };

  // Application settings.
  const CRect left = insetRect(scaleRect(page, 0.5, 1., kAlignTopLeft), 5 * u, 5 * u, kAlignCenter);
  // row is a cursor: each nextRow moves it down, so inserting a control shifts those below it. It
  // is set anew for the right column.
  CRect row = scaleRect(left, 1., kRowHeight, kAlignTopLeft);
  applicationTitle = title(row, "Application Settings");

  row = nextRow(row);
  middleCLabel = new VLTextLabel(scaleRect(row, 0.2, 0.9, kAlignTopLeft), "Middle C: ", 10.f, u,
                                 false, kWhite);
  addView(middleCLabel);
  // Sized from the label, not the row: half of 0.2 is a tenth of the row, so a 300 wide row gives
  // a label of 60 and a switch of 30.
  const CRect middleC = scaleRect(middleCLabel->getViewSize(), 0.5, 1., kAlignRightMiddle, 0., 1.);
  middleCSwitch = new VLMultiValueSwitch(middleC, this, 0, u, "Middle C", tips);
  static constexpr const char* kOctaves[] = {"C2", "C3", "C4", "C5"};
  // The entries run from 2 to 5 in order, so the entry at index i stands for i + 2. valueChanged
  // relies on this to turn the index back into a value.
  for (uint8_t v = 2; v <= 5; ++v) middleCSwitch->addEntry(kOctaves[v - 2], nullptr, v);
  middleCSwitch->fontSize = 10.;
  // A stored value outside the entries is shown as the nearest one, 0 as C2 and 7 as C5; the
  // setting itself is not changed here.
  middleCSwitch->selectValue(uint8_t(std::clamp(noteNamingSettings().noteNaming.load(), 2, 5)));
  addView(middleCSwitch);

  // Without a catalogue the check boxes are still built, only with a null icon.
  SVGPathView* art = artwork;
  row = nextRow(row);
  noteNumbersBox = checkBox(row, 0.54, "Use MIDI note numbers", art ? &art->svg_numbers : nullptr,
                            noteNamingSettings().useNoteNumbers.load());
  row = nextRow(row);
  toolTipsBox = checkBox(row, 0.4, "Show tooltips", art ? &art->svg_tips : nullptr,
                         appSettings().showToolTips.load());
  row = nextRow(row);
  onTopBox = checkBox(row, 0.64, "Keep UI on top of other apps", art ? &art->svg_top_most : nullptr,
                      appSettings().topMost.load());

  const CRect logRect = scaleRect(left, 0.4, kRowHeight, kAlignBottomLeft);
  logButton = button(logRect, this, 0, "View log", "Show Update log in File Manager");
  // The shift of -1 puts this button one button height above the log button, so the pair grows
  // upwards from the column's foot.
  snapshotsButton = button(scaleRect(logRect, 1., 1., kAlignTopLeft, -1.), this, 0,
                           "Snapshots Folder", "Open Presets Folder");

  // Device settings.
  const CRect right =
      insetRect(scaleRect(page, 0.5, 1., kAlignTopRight), 5 * u, 5 * u, kAlignCenter);
  row = scaleRect(right, 1., kRowHeight, kAlignTopLeft);
  deviceTitle = title(row, "Device Settings");
  row = nextRow(row);
  ledStyleLabel = new VLTextLabel(scaleRect(row, 0.25, 0.9, kAlignTopLeft), "LED Style: ", 10.f, u,
                                  false, kWhite);
  addView(ledStyleLabel);
  const CRect led = scaleRect(ledStyleLabel->getViewSize(), 1.2, 1., kAlignRightMiddle, 0., 1.05);
  ledStyleSwitch = new VLMultiValueSwitch(led, this, 0, u, "LED Style", tips);
  // The order matters: index 0 means the flag is clear and index 1 that it is set, both in
  // refreshDeviceSettings and in valueChanged.
  ledStyleSwitch->addEntry("Normally Off", nullptr, 0);
  ledStyleSwitch->addEntry("Normally On", nullptr, 1);
  ledStyleSwitch->fontSize = 10.;
  addView(ledStyleSwitch);

  factoryResetButton = button(scaleRect(right, 0.4, kRowHeight, kAlignBottomLeft), editor_,
                              kFactoryResetTag, "Factory Reset", "Factory Reset Device");
  factoryResetButton->setClearHoverOnExit(true);

  // Must come after the LED switch is created, since it picks the switch's entry and enabled
  // state, which are not set above.
  refreshDeviceSettings();
}

void ZD_Options::refreshDeviceSettings() {
  // Null before the first build and after the children are removed; the next createChildren
  // catches up.
  if (!ledStyleSwitch) return;
  const DeviceStatusWord word = currentStatusWord();
  // The model index is the low four bits only: 0x11 gives model 1, a first-generation box.
  const int model = word.bytes[kModelByte] & 0x0F;
  if (model < kFirstLaterModel) {
    ledStyleSwitch->setEnabled(false);
    snprintf(ledStyleSwitch->unavailableText, sizeof ledStyleSwitch->unavailableText, "%s",
             "Not supported on 1st gen.");
  } else {
    ledStyleSwitch->setEnabled(deviceFirmwareAtLeast(2, 9, 4, -1));
    snprintf(ledStyleSwitch->unavailableText, sizeof ledStyleSwitch->unavailableText, "%s",
             "Update firmware to enable");
  }
  // Set even when the switch is disabled, so it still shows the box's state: a flags byte of 0x24
  // selects index 1, 0x20 index 0.
  ledStyleSwitch->setSelectedIndex((word.bytes[kStatusFlagsByte] & zd::kLedNormallyOnFlag) ? 1 : 0);
}

void ZD_Options::valueChanged(CControl* control) {
  // Has to precede the comparisons: while the page is not built its pointers are null, and a null
  // control would match logButton.
  if (!control) return;
  NoteNamingSettings& notes = noteNamingSettings();
  // The two folder buttons are momentary: a press tells the page with the value unchanged (0).
  if (control == logButton) {
    char folder[1024] = {};
    appFolders().appDataFolder(folder, sizeof folder);
    if (folder[0] == 0) return;
    const std::string path = std::string(folder) + "/" + kLogFileName;
    // A path that would not fit the 1024 bytes with its terminator is dropped, not cut short.
    if (path.size() < sizeof folder) revealInExplorer(path.c_str());
  } else if (control == snapshotsButton) {
    const std::string folder = plugin_link::snapshotRootFolder();
    if (!folder.empty()) revealInExplorer(folder.c_str());
  } else if (control == noteNumbersBox) {
    // The value is stored before bit 0 of changed is raised, so code that reacts to the bit finds
    // the new value.
    notes.useNoteNumbers = isOn(control);
    notes.changed |= 1;
  } else if (control == toolTipsBox) {
    appSettings().showToolTips = isOn(control);
    // The setting alone would not reach the running window, so its tip manager is switched at
    // once.
    if (VLTipMan* tips = getTipManager()) tips->setEnabled(isOn(control));
  } else if (control == onTopBox) {
    appSettings().topMost = isOn(control);
  } else if (control == middleCSwitch) {
    const int32_t index = middleCSwitch->getSelectedIndex();
    // Index 0 to 3 becomes 2 to 5. No selection gives 0, which fails the range test and leaves the
    // setting alone.
    const int value = index >= 0 ? 2 + index : 0;
    if (value >= 2 && value <= 5) {
      notes.noteNaming = value;
      notes.changed |= 1;
    }
  } else if (control == ledStyleSwitch) {
    const int32_t index = ledStyleSwitch->getSelectedIndex();
    // The kept status words change before the command goes out, so a rebuild before the box's next
    // report already shows the new choice. Any index but 1, including no selection, counts as
    // normally off.
    zd::setDeviceOptionFlag(zd::kLedNormallyOnFlag, index == 1);
    zd::sendToCurrentBox(CommandCode::SetLedStyle, float(index == 1 ? 1 : 0), 1);
  }
}
