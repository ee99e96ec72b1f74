#include "platform/vst2/aeffguieditor.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/x11/x11_platform.h"
#include "platform/os/clock.h"

namespace VSTGUI {

namespace {

constexpr int kLargestSide = 32767;  // an editor rectangle holds signed 16-bit values

bool validSide(int v) { return v >= 1 && v <= kLargestSide; }

uint32_t packSize(int width, int height) {
  return static_cast<uint32_t>(width) << 16 | static_cast<uint32_t>(height);
}

int sideOf(CCoord v) { return std::isfinite(v) ? static_cast<int>(std::ceil(v - 1e-9)) : 0; }

// A host's window of this size holds an editor of that size, with at most a strip of the host's
// own on each side.
bool holdsWithStrip(int width, int height, int editorWidth, int editorHeight) {
  return width >= editorWidth && height >= editorHeight &&
         width - editorWidth <= AEffGUIEditor::kHostStrip &&
         height - editorHeight <= AEffGUIEditor::kHostStrip;
}

// A key as the host hands it; false when it names nothing the kit knows.
bool hostKey(int32_t character, intptr_t virtualKey, float modifiers, VstKeyCode& code) {
  constexpr int32_t kLastCodePoint = 0x10FFFF;
  constexpr int kModifierBits =
      MODIFIER_SHIFT | MODIFIER_ALTERNATE | MODIFIER_COMMAND | MODIFIER_CONTROL;
  if (character < 0 || character > kLastCodePoint) return false;
  if (virtualKey < 0 || virtualKey > VKEY_EQUALS) return false;
  if (character == 0 && virtualKey == 0) return false;
  code.character = character;
  code.virt = static_cast<uint8>(virtualKey);
  code.modifier = 0;
  if (std::isfinite(modifiers) && modifiers >= 0 && modifiers <= kModifierBits)
    code.modifier = static_cast<uint8>(static_cast<int>(modifiers) & kModifierBits);
  return true;
}

}  // namespace

std::atomic<int32_t> AEffGUIEditor::knobMode{kCircularMode};

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect) {}

AEffGUIEditor::~AEffGUIEditor() { AEffGUIEditor::close(); }

bool AEffGUIEditor::getRect(ERect** ppRect) {
  if (!ppRect) return false;
  int width = 0, height = 0;
  if (!isOpen() && takeRequestedSize(width, height)) {
    rect.right = static_cast<int16_t>(rect.left + width);
    rect.bottom = static_cast<int16_t>(rect.top + height);
  }
  *ppRect = &rect;
  hostWidth_ = rect.right - rect.left;
  hostHeight_ = rect.bottom - rect.top;
  return true;
}

bool AEffGUIEditor::open(void* ptr) {
  if (frame) close();
  if (!ptr && !offscreen_ && !topLevel_) return false;
  systemWindow_ = ptr;
  if (!offscreen_) zd::x11::installPlatform();
  int width = 0, height = 0;
  if (takeRequestedSize(width, height)) {
    rect.right = static_cast<int16_t>(rect.left + width);
    rect.bottom = static_cast<int16_t>(rect.top + height);
  }
  return true;
}

bool AEffGUIEditor::openOffscreen() {
  if (frame) close();
  offscreen_ = true;
  if (open(nullptr)) return true;
  offscreen_ = false;
  return false;
}

bool AEffGUIEditor::openTopLevel() {
  if (frame) close();
  topLevel_ = true;
  if (open(nullptr)) return true;
  topLevel_ = false;
  return false;
}

bool AEffGUIEditor::showFrame() {
  if (!frame) {
    close();
    return false;
  }
  if (offscreen_) {
    frame->drawAll();
    return true;
  }
  if (topLevel_ && validSide(topLevelWidth_) && validSide(topLevelHeight_))
    frame->setSize(topLevelWidth_, topLevelHeight_);
  if (!frame->open(systemWindow_, topLevel_ ? kX11TopLevel : kX11EmbedWindowID)) {
    close();
    return false;
  }
  auto* fx = dynamic_cast<AudioEffectX*>(effect_);
  hostCanResize_ = fx && fx->canHostDo("sizeWindow");
  ownWidth_ = rect.right - rect.left;
  ownHeight_ = rect.bottom - rect.top;
  if (!topLevel_) askHostForOpenSize(fx);
  if (zd::x11::X11Window* window = zd::x11::X11Window::of(frame)) {
    if (!topLevel_)
      window->setHostResizeHandler(
          [this](int width, int height) { hostWindowResized(width, height); });
    window->showAll();
  }
  return true;
}

void AEffGUIEditor::askHostForOpenSize(AudioEffectX* fx) {
  // The host made its window at the size it was last given; an editor that opens at another
  // size (the zoom changed since) asks for its own, as a resize while open does. A host that
  // opens the editor before it asks for the size has been given none: its window's own size
  // (one it kept from a saved session, say) is what the editor would otherwise sit in.
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  int hostWidth = hostWidth_, hostHeight = hostHeight_;
  if (hostWidth <= 0) {
    const auto window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(systemWindow_));
    if (!zd::x11::windowSize(window, hostWidth, hostHeight)) return;
  }
  if (width == hostWidth && height == hostHeight) return;
  if (!hostCanResize_ || !fx || !fx->sizeWindow(width, height)) return;
  hostWidth_ = width;
  hostHeight_ = height;
}

void AEffGUIEditor::hostWindowResized(int width, int height) {
  // A host may open the editor in a window it sizes only later, to a size of its own (one it kept
  // from a saved session), or the user may size the host's window. What the host's window does
  // tells what the host does, whatever it answers: a host may answer a request for the size it
  // last heard of with yes and do nothing.
  if (!frame) return;
  if (!hostCanResize_) {
    // A host that cannot size its window keeps the size it chose: the editor fills it.
    followHostWindow(width, height);
    return;
  }
  const int editorWidth = rect.right - rect.left;
  const int editorHeight = rect.bottom - rect.top;
  const HostWait wait = hostWait_;
  const bool waitOver = hostWaitOver();
  hostWait_ = HostWait::None;  // a request is followed by any change of the window
  if (wait == HostWait::Fill && !waitOver && width >= editorWidth && height >= editorHeight) {
    // The host's answer to the size the editor took from its window, around it. A host that keeps
    // a strip of its own around the editor answers with its window a strip larger: the strip is
    // taken off the editor once, and the host's window comes back to the size it chose. Another
    // answer stays as it is: the editor neither asks against it nor fills it.
    if (!stripTaken_ && holdsWithStrip(width, height, editorWidth, editorHeight)) {
      fillHostWindow(2 * editorWidth - width, 2 * editorHeight - height);
      stripTaken_ = true;
    }
    return;
  }
  if (holdsWithStrip(width, height, ownWidth_, ownHeight_)) {
    // The editor's own size with a strip of the host's: the editor has, or takes again, its own.
    if (editorWidth != ownWidth_ || editorHeight != ownHeight_)
      frame->setSize(ownWidth_, ownHeight_);
    return;
  }
  // A strip around a size the editor took from the host's window before.
  if (holdsWithStrip(width, height, editorWidth, editorHeight)) return;
  if (width == answeredWidth_ && height == answeredHeight_) {
    // The window took again a size the editor asked against: the host keeps it. Asked again, a
    // host that grants every request and then gives its window back its own size would be asked
    // without end.
    fillHostWindow(width, height);
    return;
  }
  answeredWidth_ = width;
  answeredHeight_ = height;
  auto* fx = dynamic_cast<AudioEffectX*>(effect_);
  if (fx && fx->sizeWindow(ownWidth_, ownHeight_)) {
    hostWidth_ = ownWidth_;
    hostHeight_ = ownHeight_;
    startHostWait(HostWait::Request);
    return;
  }
  fillHostWindow(width, height);
}

void AEffGUIEditor::followHostWindow(int width, int height) {
  width = std::clamp(width, smallestWidth_, kLargestSide);
  height = std::clamp(height, smallestHeight_, kLargestSide);
  followingHost_ = true;
  frame->setSize(width, height);
  followingHost_ = false;
}

void AEffGUIEditor::fillHostWindow(int width, int height) {
  followHostWindow(width, height);
  stripTaken_ = false;
  startHostWait(HostWait::Fill);
}

void AEffGUIEditor::startHostWait(HostWait wait) {
  hostWait_ = wait;
  hostWaitSinceMs_ = zd::os::steadyMs();
  hostWaitIdles_ = 0;
}

bool AEffGUIEditor::hostWaitOver() const {
  return hostWaitIdles_ >= kHostWaitIdles && zd::os::steadyMs() - hostWaitSinceMs_ >= kHostWaitMs;
}

void AEffGUIEditor::checkHostWait() {
  if (hostWait_ == HostWait::None || !frame) return;
  ++hostWaitIdles_;
  if (!hostWaitOver()) return;
  const HostWait wait = hostWait_;
  hostWait_ = HostWait::None;
  if (wait != HostWait::Request) return;
  // A granted request the host's window did not follow: the host keeps the size it chose.
  int width = 0, height = 0;
  zd::x11::X11Window* window = zd::x11::X11Window::of(frame);
  if (!window || !window->hostWindowSize(width, height)) return;
  if (width != answeredWidth_ || height != answeredHeight_) return;
  fillHostWindow(width, height);
}

void AEffGUIEditor::close() {
  if (CFrame* f = frame) {
    frame = nullptr;
    f->close();
  }
  systemWindow_ = nullptr;
  offscreen_ = false;
  topLevel_ = false;
  hostCanResize_ = false;
  sizeChosenByHost_ = false;
  answeredWidth_ = answeredHeight_ = 0;
  stripTaken_ = false;
  hostWait_ = HostWait::None;
}

void AEffGUIEditor::idle() {
  if (inIdle_ || !frame) return;
  inIdle_ = true;
  applyRequestedSize();
  runKit();
  checkHostWait();
  inIdle_ = false;
}

void AEffGUIEditor::doIdleStuff() {
  if (inIdle_ || !frame) return;
  inIdle_ = true;
  runKit();
  inIdle_ = false;
}

void AEffGUIEditor::runKit() {
  // A view may close the editor while its event is handled: the frame lives to the end.
  SharedPointer<CFrame> keep(frame);
  if (topLevel_) {
    frame->idle();
    return;
  }
  zd::x11::RunLoop::pump();
  if (offscreen_ && frame) frame->idle();
}

bool AEffGUIEditor::onKeyDown(int32_t character, intptr_t virtualKey, float modifiers) {
  VstKeyCode code;
  if (!frame || !hostKey(character, virtualKey, modifiers, code)) return false;
  SharedPointer<CFrame> keep(frame);
  return frame->platformOnKeyDown(code) != -1;
}

bool AEffGUIEditor::onKeyUp(int32_t character, intptr_t virtualKey, float modifiers) {
  VstKeyCode code;
  if (!frame || !hostKey(character, virtualKey, modifiers, code)) return false;
  SharedPointer<CFrame> keep(frame);
  return frame->platformOnKeyUp(code) != -1;
}

bool AEffGUIEditor::onWheel(float distance) {
  if (!frame || !std::isfinite(distance) || distance == 0) return false;
  SharedPointer<CFrame> keep(frame);
  CPoint where = frame->getCurrentMouseLocation();
  where.x *= frame->getZoom();
  where.y *= frame->getZoom();
  return frame->platformOnMouseWheel(where, kMouseWheelAxisY, distance, CButtonState());
}

bool AEffGUIEditor::setKnobMode(int32_t mode) {
  if (mode != kCircularMode && mode != kRelativCircularMode && mode != kLinearMode) return false;
  knobMode.store(mode);
  return true;
}

bool AEffGUIEditor::beforeSizeChange(const CRect& newSize, const CRect& oldSize) {
  const int width = sideOf(newSize.getWidth());
  const int height = sideOf(newSize.getHeight());
  if (!validSide(rect.left + width) || !validSide(rect.top + height)) return false;
  if (frame && !offscreen_ && !topLevel_ && frame->getPlatformFrame()) {
    auto* fx = dynamic_cast<AudioEffectX*>(effect_);
    if (!followingHost_ && (!hostCanResize_ || !fx || !fx->sizeWindow(width, height))) return false;
    hostWidth_ = width;
    hostHeight_ = height;
  }
  rect.right = static_cast<int16_t>(rect.left + width);
  rect.bottom = static_cast<int16_t>(rect.top + height);
  sizeChosenByHost_ = followingHost_;
  if (!followingHost_) {
    // A size of the editor's own: what it waited to see of its host's window no longer counts.
    ownWidth_ = width;
    ownHeight_ = height;
    stripTaken_ = false;
    hostWait_ = HostWait::None;
  }
  return true;
}

void AEffGUIEditor::requestEditorSize(int width, int height) {
  if (!validSide(width) || !validSide(height)) return;
  requestedSize_.store(packSize(width, height));
}

bool AEffGUIEditor::takeRequestedSize(int& width, int& height) {
  const uint32_t size = requestedSize_.exchange(0);
  if (size == 0) return false;
  width = static_cast<int>(size >> 16);
  height = static_cast<int>(size & 0xFFFF);
  return true;
}

void AEffGUIEditor::applyRequestedSize() {
  int width = 0, height = 0;
  if (!frame || !takeRequestedSize(width, height)) return;
  if (width == rect.right - rect.left && height == rect.bottom - rect.top) return;
  // The frame asks beforeSizeChange, which asks the host; a refusal keeps the old size.
  frame->setSize(width, height);
}

}  // namespace VSTGUI
