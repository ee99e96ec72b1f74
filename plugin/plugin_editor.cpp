#include "plugin/plugin_editor.h"

#include <atomic>
#include <cmath>
#include <new>
#include <string>

#include "device/catalogue.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "sim/demo_boxes.h"

using namespace VSTGUI;

namespace {

std::atomic<PluginEditorFactory> editorFactory{nullptr};

constexpr CColor kBackground = MakeCColor(0x00, 0x78, 0xD7, 0xFF);
constexpr CColor kShade = MakeCColor(0x00, 0x00, 0x00, 0xB2);  // black at alpha 0.7
constexpr double kCaptionSize = 30;
constexpr double kNoticeSize = 25;
constexpr double kLineSize = 14;

// The boxes found, for the caption: "ZDT red, ZDXN4 blue", or that there is none.
std::string boxesLine() {
  const int count = deviceCount.load();
  if (count <= 0) return "No box connected";
  std::string line;
  for (int box = 0; box < count && box < kMaxOpenDevices; ++box) {
    const int model = modelIndexOfTypeCode(typeCodeOfDevice(box));
    if (!line.empty()) line += ", ";
    line += model >= 0 ? kDeviceCatalogue[model].code : "unknown box";
    const char* colour = zd::sim::enclosureColourName(productSlotOfDevice(box));
    if (*colour) (line += ' ') += colour;
  }
  return line;
}

// The whole window: the background, a shaded band and the caption, laid out on the frame's
// size whatever it is (the view covers any frame).
class StandInView : public CView {
 public:
  explicit StandInView(bool owner) : CView(CRect(0, 0, 32767, 32767)), owner_(owner) {
    if (owner_) line_ = boxesLine();
  }

  // Draws again when the boxes found changed.
  void refresh() {
    if (!owner_) return;
    std::string line = boxesLine();
    if (line == line_) return;
    line_ = std::move(line);
    invalid();
  }

  void draw(CDrawContext* context) override {
    const CFrame* frame = getFrame();
    if (!frame) return;
    const double zoom = frame->getZoom() > 0 ? frame->getZoom() : 1.0;
    const CRect whole(0, 0, frame->getWidth() / zoom, frame->getHeight() / zoom);
    const double unit = whole.getWidth() / PluginEditor::kDesignWidth;
    context->setFillColor(kBackground);
    context->drawRect(whole, kDrawFilled);
    CRect band(whole.left, whole.top + whole.getHeight() * 0.35, whole.right,
               whole.top + whole.getHeight() * 0.65);
    context->setFillColor(kShade);
    context->drawRect(band, kDrawFilled);

    auto font = makeOwned<CFontDesc>("Arial", (owner_ ? kCaptionSize : kNoticeSize) * unit);
    context->setFont(font);
    context->setFontColor(kWhiteCColor);
    CRect caption(band.left, band.top, band.right,
                  band.top + band.getHeight() * (owner_ ? 0.65 : 1));
    context->drawString(owner_ ? "Plug-in MIDI Zandrel" : "The plugin version is already running.",
                        caption, kCenterText);
    if (!owner_) return;
    auto small = makeOwned<CFontDesc>("Arial", kLineSize * unit);
    context->setFont(small);
    CRect line(band.left, caption.bottom - band.getHeight() * 0.1, band.right, band.bottom);
    context->drawString(line_.c_str(), line, kCenterText);
  }

 private:
  const bool owner_;
  std::string line_;
};

}  // namespace

PluginEditor::PluginEditor(AGain* plugin) : AEffGUIEditor(plugin), plugin_(plugin) {
  rect = ERect{0, 0, kDesignHeight, kDesignWidth};
  // Half the design size, as the resize grip's smallest: a host window of a few pixels (one it
  // has not sized yet) never leaves the editor a rectangle the host would then make its window.
  setSmallestSize(kDesignWidth / 2, kDesignHeight / 2);
}

void PluginEditor::resizeTo(int width, int height) { requestEditorSize(width, height); }

bool PluginEditor::ownsDeviceLink() const {
  if (!plugin_) return ownsDeviceLink_.load() && ownsLinkWithoutPlugin_;
  return ownsDeviceLink_.load() && plugin_->isOwner();
}

void PluginEditor::takePersistedScale() {
  const float scale = persistedUiScale();
  rect.top = 0;
  rect.left = 0;
  rect.bottom = static_cast<int16_t>(std::trunc(scale * kDesignHeight));
  rect.right = static_cast<int16_t>(std::trunc(scale * kDesignWidth));
}

MinimalPluginEditor::~MinimalPluginEditor() { MinimalPluginEditor::close(); }

bool MinimalPluginEditor::open(void* parent) {
  if (!PluginEditor::open(parent)) return false;
  if (plugin_) takePersistedScale();
  const bool owner = ownsDeviceLink();
  frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), this);
  frame->setBackgroundColor(kBackground);
  frame->addView(new StandInView(owner));
  if (!showFrame()) return false;
  if (owner) {
    // The window shows the current box, noted by its address (also while an update has it
    // away); a current box from the settings file that names no open box gives way to the first.
    chooseShownBoxOnOpen();
    plugin_->setEditorOpened(true);
    plugin_->publishEditor();
    plugin_->onEditorOpened();
  }
  return true;
}

void MinimalPluginEditor::close() {
  if (isOpen() && ownsDeviceLink()) plugin_->setEditorOpened(false);
  PluginEditor::close();
}

void MinimalPluginEditor::idle() {
  if (CFrame* f = getFrame(); f && f->getNbViews() > 0)
    if (auto* view = dynamic_cast<StandInView*>(f->getView(0))) view->refresh();
  PluginEditor::idle();
}

void setPluginEditorFactory(PluginEditorFactory factory) { editorFactory.store(factory); }

PluginEditor* createPluginEditor(AGain* plugin) {
  if (PluginEditorFactory factory = editorFactory.load()) return factory(plugin);
  return new (std::nothrow) MinimalPluginEditor(plugin);
}
