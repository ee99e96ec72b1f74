/*
 * Lays out a column of square-like cells from the top of the bar and puts one control in each,
 * moving a cell cursor down as it goes. The controls report straight to the listener given to the
 * constructor; the bar handles no presses. The artwork, tip manager and firmware switch are read
 * during the build, so they must be set before it. What outlives a rebuild is the three enabled
 * flags: the setters store them whether or not tabs exist, and createChildren applies them to the
 * new tabs at its end.
 */
#include "ui/editor/page_bar.h"

#include "app/settings.h"
#include "firmware/firmware_icon.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor_tags.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_tilebar.h"

using namespace VSTGUI;

namespace {

// A tab's cell: the largest rectangle of this width / height ratio at the top of the bar.
constexpr double kCellAspect = 1.15;
// A tab takes this much of its cell, about its centre.
constexpr double kTabShare = 0.9;
// The auto-select button's cell lies this many cells below the Snapshot Manager's.
constexpr double kAutoSelectGap = 1.1;

const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);
const CColor kGrey(127, 127, 127, 255);

// What differs between tabs, handed to the tab lambda in createChildren. The artwork points into
// the catalogue, so the catalogue must stay alive while the tabs use it.
struct TabSpec {
  int32_t tag;
  const char* title;
  VLPathContainer* artwork;
};

// The manual pages of the bar's controls; set at every build, so a rebuilt bar keeps them.
constexpr int32_t kRoutingPage = 20;
constexpr int32_t kTransformerPage = 21;
constexpr int32_t kSnapshotsPage = 26;
constexpr int32_t kAutoSelectPage = 7;
constexpr int32_t kAppSettingsPage = 27;

}  // namespace

PageBar::PageBar(const CRect& rect, float baseUnit, IControlListener* listener)
    : VLContainer(rect, baseUnit, listener, nullptr) {
  setBackgroundColor(kNoColor);
}

// Only the pointers to the children are cleared. The enabled flags, artwork and tip manager stay,
// because the next createChildren needs them.
void PageBar::childrenRemoved() {
  snapshotsTab = inputEditorTab = routingTab = transformerTab = manualButton = appSettingsTab =
      nullptr;
  autoSelectButton = nullptr;
  background = nullptr;
  firmwareIcon = nullptr;
}

void PageBar::createChildren() {
  const float u = getScaledUnit();
  const CRect whole(0, 0, getWidth(), getHeight());
  background = new VLTileBar(whole, kNoColor, blendColors(kGrey, kBlack, 0.55), 1.f, 2.f, u);
  addView(background);

  // The width sets the size in a tall bar: 69 wide gives cells 60 high, as 69 / 1.15 = 60.
  CRect cell = fitAspectRect(whole, kCellAspect, kAlignTopLeft);
  const double h = cell.getHeight();
  // Without a catalogue the tab pointers stay null, which the setters below allow for.
  if (!artwork) return;

  IControlListener* listener = getChildListener();
  auto tab = [&](const CRect& in, const TabSpec& spec, float scale, float unit) {
    // The button covers 0.9 of the cell in each direction, so neighbouring tabs keep a gap. It is
    // not added here: the caller finishes its settings and then calls addView.
    auto* button =
        new VLSVG_Button(scaleRect(in, kTabShare, kTabShare, kAlignCenter), listener, spec.tag,
                         spec.artwork, kNoColor, unit, tipManager, spec.title, "---", "---", scale);
    button->setLatching(true);
    button->setMomentary(true);
    return button;
  };
  // Moves the cursor relative to where it stands, in cell heights, so an extra step shifts
  // everything built after it.
  auto next = [&](double cells) { cell.offset(0, cells * h); };

  inputEditorTab = tab(cell, {zd::tags::kInputEditorTab, "Input Editor", &artwork->svg_jack}, 1, u);
  // Every build lights this tab, whichever page is open, since the bar keeps no record of the
  // shown page.
  inputEditorTab->setValue(1.f);
  addView(inputEditorTab);
  next(1);
  routingTab = tab(cell, {zd::tags::kRoutingTab, "Routing", &artwork->svg_routing}, 1, u);
  routingTab->helpPage = kRoutingPage;
  addView(routingTab);
  next(1);
  transformerTab = tab(cell, {zd::tags::kTransformerTab, "Transformer", &artwork->svg_wand}, 1, u);
  transformerTab->setTintColor(kWhite);
  transformerTab->setHelpLink(kTransformerVideo);
  transformerTab->helpPage = kTransformerPage;
  addView(transformerTab);
  next(1);
  snapshotsTab =
      tab(cell, {zd::tags::kSnapshotsTab, "Snapshot Manager", &artwork->svg_presets_icon}, 1, u);
  snapshotsTab->helpPage = kSnapshotsPage;
  addView(snapshotsTab);
  const CRect snapshotCell = cell;

  // Starts again from the fourth cell, at 3 cells down, so the gap puts this button at 4.1, App
  // Settings at 5.1 and the manual at 6.1. With 60 high cells these are 246, 306 and 366, and the
  // column ends at 426.
  cell = snapshotCell;
  next(kAutoSelectGap);
  autoSelectButton = new VLAutoButton(scaleRect(cell, kTabShare, kTabShare, kAlignCenter), listener,
                                      zd::tags::kAutoSelect, u, tipManager);
  autoSelectButton->setIconColor(withAlpha(kWhite, 0.7));
  autoSelectButton->setMomentary(true);
  autoSelectButton->setLatching(true);
  // Read from the setting at each build, so a rebuilt bar shows the current state.
  autoSelectButton->setValue(appSettings().autoFollow.load() ? 1.f : 0.f);
  autoSelectButton->setOnColor(MakeCColor(0xF0, 0xE8, 0xD1, 0xFF));
  autoSelectButton->setOffColor(withAlpha(kWhite, 0.2));
  autoSelectButton->helpPage = kAutoSelectPage;
  addView(autoSelectButton);
  next(1);

  appSettingsTab =
      tab(cell, {zd::tags::kAppSettingsTab, "App Settings", &artwork->svg_cog2}, 0.8f, u);
  // On and off share one colour, so this tab's colour does not tell whether its page is shown.
  appSettingsTab->setOnOffColors(withAlpha(kWhite, 0.7), withAlpha(kWhite, 0.7));
  appSettingsTab->setClearHoverOnExit(true);
  appSettingsTab->helpPage = kAppSettingsPage;
  addView(appSettingsTab);
  next(1);

  // The manual button's unit is the bar's zoom alone, so it differs in weight from the tabs.
  const float zoom = static_cast<float>(getZoom());
  manualButton =
      tab(cell, {zd::tags::kManual, "Open Manual", &artwork->svg_pdf_manual}, 0.9f, zoom);
  // Takes back the latching that the tab lambda turned on: this button opens the manual and has no
  // page whose state it could show.
  manualButton->setLatching(false);
  manualButton->setIconColor(withAlpha(kWhite, 0.65));
  manualButton->setOnOffColors(withAlpha(kWhite, 0.65), withAlpha(kWhite, 0.65));
  addView(manualButton);

  if (firmwareButton) {
    // Gets the whole bar as its rectangle instead of a cell, so the cursor has no part in its
    // place.
    firmwareIcon = new FirmwareIcon(whole, listener, &artwork->svg_firmware_icon, u, tipManager);
    addView(firmwareIcon);
  }
  // New tabs know nothing of earlier calls, so the stored flags are passed through the setters
  // once the tabs exist.
  setTabsEnabled(routingEnabled_, snapshotsEnabled_);
  setTransformerTabEnabled(transformerEnabled_);
}

// The flags are stored first and apply even with no tabs built: a call before the first build, or
// between two builds, takes effect when createChildren ends.
void PageBar::setTabsEnabled(bool routing, bool snapshots) {
  routingEnabled_ = routing;
  snapshotsEnabled_ = snapshots;
  if (routingTab) routingTab->setEnabled(routing);
  if (snapshotsTab) snapshotsTab->setEnabled(snapshots);
}

void PageBar::setTransformerTabEnabled(bool enabled) {
  transformerEnabled_ = enabled;
  if (transformerTab) transformerTab->setEnabled(enabled);
}
