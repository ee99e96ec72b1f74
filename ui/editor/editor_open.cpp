// Opening the window: the frame at the size of the UI scale, the layout panel that every later
// rectangle comes from, the artwork catalogue, the tool-tip and help overlays, the header with
// logo, device picture and device chooser, the page bar, the input page with all its controls
// (editor_input_page.cpp), the MIDI activity lights and the restore button. Almost every
// control of the input page starts hidden: the controls appear once a box reported its
// configuration.
#include <cmath>

#include "app/settings.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/help_view.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/editor_tags.h"
#include "ui/editor/editor_window_actions.h"
#include "ui/editor/input_fields.h"
#include "ui/editor/layout_steps.h"
#include "ui/editor/page_bar.h"
#include "ui/editor/zdk_layout.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zd_logo.h"
#include "ui/midi/midi_activity.h"
#include "ui/toolkit/vl_auto_button.h"
#include "ui/toolkit/vl_flashing_text_button.h"
#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_tilebar.h"
#include "ui/toolkit/vl_tooltip.h"

using namespace VSTGUI;
using zd::editor::moved;
using zd::editor::part;

namespace {

// The manual the help view opens, up to the page number.
constexpr const char* kManualAddress = "https://www.velmoor.com/MIDI_Zandrel_2.9.4.pdf#page=";
// Reports asking the window to follow a box or input are ignored this long after it opened.
constexpr int64_t kFollowHoldOffMs = 500;
// The tool-tip overlay's padding, raised from its own 2.
constexpr float kTipPad = 5.f;

const CColor kWhite(255, 255, 255, 255);
const CColor kBlack(0, 0, 0, 255);

}  // namespace

bool Editor::open(void* parent) {
  // The standalone program's window has no parent: the frame gets a top-level window.
  if (!parent && windowActions_ && !isOffscreen() && !isTopLevel()) return openTopLevel();
  if (!PluginEditor::open(parent)) return false;
  activationOverlay = nullptr;
  deactivateButton = nullptr;
  controlsEnabled = false;
  if (plugin_) uiScale = persistedUiScale();
  rect.top = 0;
  rect.left = 0;
  rect.bottom = static_cast<int16_t>(std::trunc(uiScale * kDesignHeight));
  rect.right = static_cast<int16_t>(std::trunc(uiScale * kDesignWidth));

  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), this);
  frame->setBackgroundColor(makeColor(kBackground));
  // A window of another shape than the layout's (a host's window the editor fills) shows the
  // whole layout, by the smaller of its width's and its height's ratios to the design size.
  VLExt::setFrameLayoutAspect(frame, double(kDesignWidth) / kDesignHeight);
  frame->setEventObserver(&gestureWatch_);
  const CRect r0 = initialFrameRect();
  buildShell(r0);
  buildInputPageControls();

  inputPageModel_ = std::make_unique<zd::InputPageModel>();
  tipManager->setEnabled(appSettings().showToolTips.load());

  const bool owner = ownsDeviceLink();
  showStartupNotice(true);
  if (deviceCount.load() != 0 && owner) {
    controlsEnabled = false;
    deviceCountRequest = 1;
    showStartupNotice(false);
  }
  for (VLTextButton* b :
       {invertButtons[0], invertButtons[1], invertButtons[2], toggleButtons[0], toggleButtons[1],
        toggleButtons[2], smoothingButton, static_cast<VLTextButton*>(calibrateButton)})
    b->setStyle(VLTextButton::kStyleRaised);
  hideInputPageControls();

  // The MIDI activity lights start at the window's right edge, outside the visible area; the idle
  // places them beside the device picture once a box that has them reported its model. The
  // panel shows no hover tip: its lights would sit under the bubble while traffic flows.
  midiActivity = new MIDIActivity(layout->activityPanelRect(CRect()), uiScale, this, nullptr);
  addToFrame(midiActivity);
  midiActivity->setShown(false);

  buildModeChoosers();

  const CRect restore =
      moved(part(inputPage->getViewSize(), 0.3, 0.09, kAlignBottomCenter), 0, -0.1);
  restoreButton = new VLTextButton(restore, this, zd::tags::kRestore, "Restore Control Interfaces",
                                   uiScale, kWhite, kNoColor, CColor(255, 255, 0, 255), 10, nullptr,
                                   nullptr, nullptr, nullptr, VLTextButton::kStyleRoundFrame);
  restoreButton->setShown(false);
  restoreButton->setMomentary(true);
  addToFrame(restoreButton);

  if (windowActions_) windowActions_->addWindowControls(*this);
  if (helpView) moveToTop(helpView);
  attachFirmwarePage();
  assignManualPages();
  captureGeometry(frame);

  // The window appears, painted; a window that cannot be made announces nothing.
  if (!showFrame()) return false;
  if (owner) announceOpenWindow();
  return true;
}

void Editor::announceOpenWindow() {
  windowAnnounced_ = true;
  preparePump();
  // The window shows the current box, noted by its address (also while an update has it away); a
  // current box from the settings file that names no open box gives way to the first.
  chooseShownBoxOnOpen();
  if (plugin_) {
    plugin_->setEditorOpened(true);
    plugin_->publishEditor();
    // Asks every box for its state when boxes are open.
    plugin_->onEditorOpened();
  }
  pumpEnabled = true;
  holdOffTimer().start(kFollowHoldOffMs);
  hidManager().autoRescan.store(1);
  windowOpen = true;
}

//------------------------------------------------------------------------------------------------
void Editor::buildShell(const CRect& r0) {
  const float u = uiScale;
  layout = new ZDKLayout(r0, CColor(127, 127, 127, 255), CColor(127, 127, 127, 255), 0.f, 0.f, u);
  layout->rowPointHeight = 0.114f;
  addToFrame(layout);
  const CRect l = layout->getViewSize();
  const CRect header = part(l, 1., ZDKLayout::kHeaderHeight, kAlignTopLeft);

  CRect pageAreaTop = part(r0, 1., 0.79, kAlignTop);
  pageAreaRect = pageAreaTop.offset(0, 0.225 * r0.getHeight());

  artwork = new SVGPathView(CRect(0, 0, 1, 1), 1.f);
  addToFrame(artwork);

  tipManager = new VLTipMan(CRect(0, 0, 1, 1), u);
  tipManager->setPad(kTipPad);

  helpView = new VL_Help_View(CRect(0, 0, 60 * u, 25 * u), nullptr, 0, u, artwork);
  helpView->setManualLinkPrefix(kManualAddress);
  helpView->setShown(false);
  addToFrame(helpView);
  // Every toolkit view attached from now on finds the help view through the frame.
  VLExt::registerHelpView(frame, helpView);

  headerBar = new VLTileBar(header, kNoColor, blendColors(kBlack, kWhite, 0.2), 1.f, 2.f, u);
  headerBar->glass = true;
  addToFrame(headerBar);

  const CRect logoRect = moved(part(header, 0.2, 0.5, kAlignLeftMiddle), 0.12, -0.13);
  logo = new ZD_Logo(logoRect, this, zd::tags::kLogo, u);
  addToFrame(logo);

  inputPage = new VLContainer(layout->contentFrameRect(), u, this, tipManager);
  inputPage->setBackgroundColor(kNoColor);
  addToFrame(inputPage);
  layout->anchorView = inputPage;
  layout->layoutRects();

  pageBar = new PageBar(part(l, 0.07, ZDKLayout::kContentHeight, kAlignBottomLeft), u, this);
  pageBar->tipManager = tipManager;
  pageBar->artwork = artwork;
  pageBar->firmwareButton = isStandalone();
  addToFrame(pageBar);

  pageAreaPanel =
      new VLTileBar(layout->pageArea, kNoColor, MakeCColor(0x93, 0x93, 0x98, 0xFF), 1.f, 2.f, u);
  pageAreaPanel->setShown(false);
  addToPage(pageAreaPanel);

  devicePicture = new ZandrelDevice(part(headerBar->getViewSize(), 0.4, 0.8, kAlignCenter), this,
                                    zd::tags::kDevicePicture, u);
  devicePicture->setArtwork(artwork);
  devicePicture->setTipManager(tipManager);
  addToFrame(devicePicture);

  const CRect chooser = moved(part(header, 0.3, 0.25, kAlignRightMiddle), 0, 0.15);
  deviceSelector = new ZanSelector(chooser, this, zd::tags::kDeviceChooser, u);
  deviceSelector->setArtwork(artwork);
  addToFrame(deviceSelector);
}

// A toolkit view takes the frame's size as its design size at its first draw, and a hidden view
// is not drawn: one that first shows after the window was resized would keep its design-size
// rectangle in the larger window. Every view of the new tree takes its design geometry now,
// while the frame has the size they were built for.
void Editor::captureGeometry(CView* view) {
  if (auto* ext = dynamic_cast<VLExt*>(view); ext && !ext->isGeometryCaptured())
    ext->captureDesignGeometry();
  if (auto* container = dynamic_cast<CViewContainer*>(view))
    for (uint32_t i = 0; i < container->getNbViews(); ++i) captureGeometry(container->getView(i));
}

void Editor::followFrameSize() {
  if (frame) catchUpWithFrameSize(frame);
}

void Editor::catchUpWithFrameSize(CView* view) {
  if (auto* ext = dynamic_cast<VLExt*>(view); ext && ext->isGeometryCaptured()) ext->checkRescale();
  if (auto* container = dynamic_cast<CViewContainer*>(view))
    for (uint32_t i = 0; i < container->getNbViews(); ++i)
      catchUpWithFrameSize(container->getView(i));
}

//------------------------------------------------------------------------------------------------
// The page the manual opens at for each control's help (the page bar sets its own tabs' pages).
void Editor::assignManualPages() {
  struct Page {
    int32_t tag;
    int32_t page;
  };
  using namespace zd::tags;
  const Page pages[] = {
      {kSense, 8},
      {kPedalKind, 8},
      {kMore, 8},
      {kSmooth, 9},
      {kRate, 9},
      {kCalibrate, 9},
      {kCurve, 10},
      {kSensitivity, 10},
      {kInvert[0], 10},
      {kMode[0], 11},
      {kDeadSize, 11},
      {kTime, 12},
      {kWeight, 12},
      {kHiHatMin, 12},
      {kInvert[1], 14},
      {kInvert[2], 14},
      {kToggle[0], 14},
      {kToggle[1], 14},
      {kToggle[2], 14},
      {kMode[1], 15},
      {kMode[2], 15},
      {kOnly127[0], 16},
      {kOnly127[1], 16},
      {kOnly127[2], 16},
      {kReleaseBehaviour, 18},
      {kPositionTracking, 18},
      {kInstance[0], 23},
      {kInstance[1], 23},
      {kInstance[2], 23},
  };
  for (const Page& p : pages) {
    CView* view = controlByTag(p.tag);
    if (auto* level = dynamic_cast<InputLevelField*>(view)) {
      // The level fields hand the page to their inner field, at every build.
      level->look.helpPage = p.page;
      level->applyLook();
    } else if (auto* ext = dynamic_cast<VLExt*>(view)) {
      ext->helpPage = p.page;
    }
  }
}
