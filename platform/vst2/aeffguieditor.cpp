#include "platform/vst2/aeffguieditor.h"

#include <algorithm>
#include <cmath>
#include <iterator>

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
  userSized_ = false;
  if (zd::x11::X11Window* window = zd::x11::X11Window::of(frame)) {
    if (!topLevel_) {
      window->setHostResizeHandler(
          [this](int width, int height) { hostWindowResized(width, height); });
      askHostForOpenSize();
    }
    window->showAll();
  }
  return true;
}

bool AEffGUIEditor::hostWindowSize(int& width, int& height) const {
  zd::x11::X11Window* window = frame ? zd::x11::X11Window::of(frame) : nullptr;
  return window && window->hostWindowSize(width, height);
}

void AEffGUIEditor::askHostForOpenSize() {
  // The host made its window at a size of its own choosing: the size the editor had when the host
  // last asked, or one it kept with a saved session. A window smaller than the editor's smallest
  // size has not been sized yet (a host may open the editor in a window of one pixel and size it
  // afterwards): its size comes later, as a size of the host's own.
  int width = 0, height = 0;
  if (!hostWindowSize(width, height)) return;
  hostWindowSized_ = width >= smallestWidth_ && height >= smallestHeight_;
  if (!hostWindowSized_ || holdsWithStrip(width, height, ownWidth_, ownHeight_)) return;
  askedCount_ = 0;
  askOrFill(width, height);
}

void AEffGUIEditor::hostWindowResized(int width, int height) {
  // A host may open the editor in a window it sizes only later, to a size of its own (one it kept
  // from a saved session), or the user may size the host's window.
  if (!frame) return;
  hostWindowSized_ = true;
  const int editorWidth = rect.right - rect.left;
  const int editorHeight = rect.bottom - rect.top;
  const HostWait wait = hostWait_;
  const bool waitOver = hostWaitOver();
  hostWait_ = HostWait::None;
  if (holdsWithStrip(width, height, ownWidth_, ownHeight_)) {
    requestOpen_ = false;
    takeOwnSize();
    return;
  }
  const bool holdsOwn = width >= ownWidth_ && height >= ownHeight_;
  if (wait == HostWait::Fill && !waitOver && !holdsOwn && width >= editorWidth &&
      height >= editorHeight) {
    // The host's answer to the size the editor took from its window, around it. A host that keeps
    // a strip of its own around the editor answers with its window a strip larger: the strip is
    // taken off the editor once, and the host's window comes back to the size it chose. Another
    // answer stays as it is: the editor neither asks against it nor fills it.
    if (holdsWithStrip(width, height, editorWidth, editorHeight)) hostSizesAround_ = true;
    if (!stripTaken_ && holdsWithStrip(width, height, editorWidth, editorHeight)) {
      fillHostWindow(2 * editorWidth - width, 2 * editorHeight - height);
      stripTaken_ = true;
    }
    return;
  }
  // A strip around a size the editor took from the host's window before.
  if (holdsWithStrip(width, height, editorWidth, editorHeight)) return;
  // The host still catching up with the editor's earlier sizes: its window is judged once it
  // keeps a size for the wait (checkHostWindow), so that a host that sizes its window around the
  // editor's never chases the editor's answers to its own late answers.
  if (lateAnswer(width, height)) {
    startHostWait(HostWait::Request);
    return;
  }
  judgeHostWindow(width, height);
}

void AEffGUIEditor::judgeHostWindow(int width, int height) {
  // Once the host has shown its window, a window that holds the editor's own size is the user's
  // (maximised, or made larger by its border): asked nothing, it shows the editor at its size. A
  // host that sizes its window around the editor's may take the editor's window as its own
  // window's smallest size: there a filled editor keeps the size it has, so that the host can
  // give its window back the size it had (restored after a maximise).
  if (hostShown_ && width >= ownWidth_ && height >= ownHeight_) {
    // A size of the editor's own that the host's window never came to hold, as the window was
    // larger (maximised: a window manager holds a maximised window at its size and gives it back
    // the size it had before when it is restored): once the window takes another size of its own,
    // the host is asked for the editor's size once more, so that the restored window comes to it.
    // The request stays open until the window holds the editor: restored and maximised again
    // before the host followed, the window is asked about again at its next restore.
    if (requestOpen_ && (width != requestWindow_.width || height != requestWindow_.height)) {
      const bool restored = width <= requestWindow_.width && height <= requestWindow_.height;
      requestWindow_ = Size{width, height};
      if (restored && sendAsk(width, height)) return;
    }
    if (!hostSizesAround_) takeOwnSize();
    return;
  }
  requestOpen_ = false;
  askOrFill(width, height);
}

void AEffGUIEditor::noteHostShown(int width, int height) {
  if (hostShown_) return;
  const int64_t now = zd::os::steadyMs();
  if (!hostWindowSized_ || width != shownWidth_ || height != shownHeight_) {
    shownWidth_ = width;
    shownHeight_ = height;
    shownSinceMs_ = now;
    shownIdles_ = 0;
    return;
  }
  hostShown_ = ++shownIdles_ >= kHostWaitIdles && now - shownSinceMs_ >= kHostWaitMs;
}

void AEffGUIEditor::noteSizeGiven(int width, int height) {
  given_[givenNext_] = GivenSize{width, height, zd::os::steadyMs(), idles_};
  givenNext_ = (givenNext_ + 1) % kRecentSizes;
}

bool AEffGUIEditor::lateAnswer(int width, int height) const {
  const int64_t now = zd::os::steadyMs();
  const int editorWidth = rect.right - rect.left;
  const int editorHeight = rect.bottom - rect.top;
  for (const GivenSize& given : given_) {
    if (given.atMs == 0 ||
        (now - given.atMs > kLateAnswerMs && idles_ - given.atIdle > uint64_t(kLateAnswerIdles)))
      continue;
    if (given.width == editorWidth && given.height == editorHeight) continue;
    if (holdsWithStrip(width, height, given.width, given.height)) return true;
  }
  return false;
}

bool AEffGUIEditor::askedAgainst(int width, int height) const {
  for (int i = 0; i < askedCount_; ++i)
    if (asked_[i].width == width && asked_[i].height == height) return true;
  return false;
}

bool AEffGUIEditor::askHost(int width, int height) {
  // Asked again against a size its window took before, a host that grants every request and then
  // gives its window back its own size would be asked without end.
  return !askedAgainst(width, height) && sendAsk(width, height);
}

bool AEffGUIEditor::sendAsk(int width, int height) {
  auto* fx = dynamic_cast<AudioEffectX*>(effect_);
  if (!hostCanResize_ || !fx || askedCount_ >= kMostAsks) return false;
  asked_[askedCount_++] = Size{width, height};
  if (!fx->sizeWindow(ownWidth_, ownHeight_)) return false;
  noteSizeGiven(ownWidth_, ownHeight_);
  startHostWait(HostWait::Request);
  return true;
}

void AEffGUIEditor::askOrFill(int width, int height) {
  if (!askHost(width, height)) fillHostWindow(width, height);
}

void AEffGUIEditor::fillHostWindow(int width, int height) {
  // Never larger than the editor's own size: a host that takes the editor's window as its own
  // window's smallest size could otherwise never give its window a smaller size again.
  const int fillWidth = std::min(std::max(width, smallestWidth_), ownWidth_);
  const int fillHeight = std::min(std::max(height, smallestHeight_), ownHeight_);
  if (fillWidth == ownWidth_ && fillHeight == ownHeight_) {
    takeOwnSize();
    return;
  }
  sizeFrame(fillWidth, fillHeight, Sizing::Host);
  stripTaken_ = false;
  startHostWait(HostWait::Fill);
}

void AEffGUIEditor::takeOwnSize() {
  hostWait_ = HostWait::None;
  stripTaken_ = false;
  if (ownWidth_ != rect.right - rect.left || ownHeight_ != rect.bottom - rect.top)
    sizeFrame(ownWidth_, ownHeight_, Sizing::Own);
}

bool AEffGUIEditor::sizeFrame(int width, int height, Sizing by) {
  const Sizing before = sizing_;
  sizing_ = by;
  const bool taken = frame->setSize(width, height);
  sizing_ = before;
  return taken;
}

void AEffGUIEditor::startHostWait(HostWait wait) {
  hostWait_ = wait;
  hostWaitSinceMs_ = zd::os::steadyMs();
  hostWaitIdles_ = 0;
}

bool AEffGUIEditor::hostWaitOver() const {
  return hostWaitIdles_ >= kHostWaitIdles && zd::os::steadyMs() - hostWaitSinceMs_ >= kHostWaitMs;
}

void AEffGUIEditor::checkHostWindow() {
  if (!frame || offscreen_ || topLevel_) return;
  int width = 0, height = 0;
  if (!hostWindowSize(width, height)) return;
  if (width >= smallestWidth_ && height >= smallestHeight_) hostWindowSized_ = true;
  noteHostShown(width, height);
  if (holdsWithStrip(width, height, ownWidth_, ownHeight_)) {
    // The host followed a request, at once or late, or the user gave its window back a size
    // that holds the editor.
    requestOpen_ = false;
    takeOwnSize();
    return;
  }
  if (hostWait_ == HostWait::None) return;
  ++hostWaitIdles_;
  if (!hostWaitOver()) return;
  const HostWait wait = hostWait_;
  hostWait_ = HostWait::None;
  // A granted request the host's window did not follow, or a size the host's window kept after
  // the sizes it answered late: the host is asked about it once, or keeps it and the editor fills
  // it. A window that its host has not sized yet keeps the editor as it is.
  if (wait == HostWait::Request && hostWindowSized_) judgeHostWindow(width, height);
}

void AEffGUIEditor::close() {
  if (CFrame* f = frame) {
    frame = nullptr;
    f->close();
    // A host asks the closed editor's rectangle to make its window for the next open: the
    // editor's own size, not one it took from the host's window.
    if (!offscreen_ && !topLevel_ && validSide(ownWidth_) && validSide(ownHeight_)) {
      rect.right = static_cast<int16_t>(rect.left + ownWidth_);
      rect.bottom = static_cast<int16_t>(rect.top + ownHeight_);
    }
  }
  systemWindow_ = nullptr;
  offscreen_ = false;
  topLevel_ = false;
  hostCanResize_ = false;
  hostWindowSized_ = false;
  hostShown_ = false;
  shownWidth_ = shownHeight_ = 0;
  userSized_ = false;
  askedCount_ = 0;
  stripTaken_ = false;
  hostSizesAround_ = false;
  requestOpen_ = false;
  hostWait_ = HostWait::None;
  std::fill(std::begin(given_), std::end(given_), GivenSize{});
}

void AEffGUIEditor::idle() {
  if (inIdle_ || !frame) return;
  inIdle_ = true;
  ++idles_;
  applyRequestedSize();
  runKit();
  checkHostWindow();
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
  const bool own = sizing_ == Sizing::User || sizing_ == Sizing::Restore;
  if (own && frame && !offscreen_ && !topLevel_ && frame->getPlatformFrame()) {
    // A size of the editor's own in a host's window: the host is asked for it; a host that
    // cannot size its window or says no keeps the editor at the size it has.
    auto* fx = dynamic_cast<AudioEffectX*>(effect_);
    if (!hostCanResize_ || !fx || !fx->sizeWindow(width, height)) return false;
    beginRequest(width, height);
  } else if (own) {
    ownWidth_ = width;
    ownHeight_ = height;
  }
  rect.right = static_cast<int16_t>(rect.left + width);
  rect.bottom = static_cast<int16_t>(rect.top + height);
  userSized_ = sizing_ == Sizing::User;
  noteSizeGiven(width, height);
  return true;
}

void AEffGUIEditor::beginRequest(int width, int height) {
  // What the editor waited to see of its host's window was about its former size. A restored
  // size asked the host against its window's present size. The grip's steps did not: the user may
  // give the window back that size with its border, and the host is asked about it once then.
  ownWidth_ = width;
  ownHeight_ = height;
  stripTaken_ = false;
  askedCount_ = 0;
  int windowWidth = 0, windowHeight = 0;
  const bool windowKnown = hostWindowSize(windowWidth, windowHeight);
  if (sizing_ == Sizing::Restore && windowKnown)
    asked_[askedCount_++] = Size{windowWidth, windowHeight};
  requestOpen_ = true;
  requestWindow_ = windowKnown ? Size{windowWidth, windowHeight} : Size{};
  startHostWait(HostWait::Request);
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
  // The frame asks beforeSizeChange, which asks the host. A refusal keeps the size the editor has
  // in the host's window, and the restored zoom is the editor's own size all the same: the next
  // open asks for it.
  if (width != rect.right - rect.left || height != rect.bottom - rect.top)
    sizeFrame(width, height, Sizing::Restore);
  ownWidth_ = width;
  ownHeight_ = height;
}

}  // namespace VSTGUI
