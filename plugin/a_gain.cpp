#include "plugin/a_gain.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "platform/os/clock.h"
#include "plugin/plugin_editor.h"
#include "plugin/plugin_link.h"
#include "plugin/plugin_state.h"

namespace {

constexpr int32_t kUniqueId = vstFourCC('V', 'L', 'Z', 'D');

// Process-wide plug-in state. The host builds, resumes and closes objects on its own threads;
// the I/O thread reads the owner and the editor, so those two are atomics.
std::atomic<bool> ownerExists{false};
std::atomic<AGain*> ownerPluginPtr{nullptr};
std::atomic<PluginEditor*> activeEditorPtr{nullptr};
std::atomic<bool> hostCockos{false};
std::atomic<bool> hostCakewalk{false};
std::mutex snapshotRootMutex;
std::string snapshotRootPath;  // guarded by snapshotRootMutex
std::atomic<PluginSleepFn> closeSleep{nullptr};

void pluginSleep(int ms) {
  if (PluginSleepFn fn = closeSleep.load())
    fn(ms);
  else
    zd::os::sleepMs(ms);
}

}  // namespace

AGain* ownerPlugin() { return ownerPluginPtr.load(); }
PluginEditor* activeEditor() { return activeEditorPtr.load(); }
bool hostIsCockos() { return hostCockos.load(); }
bool hostIsCakewalk() { return hostCakewalk.load(); }
void forgetHostVendor() {
  hostCockos.store(false);
  hostCakewalk.store(false);
}
std::string snapshotRoot() {
  std::lock_guard<std::mutex> lock(snapshotRootMutex);
  return snapshotRootPath;
}
void setPluginCloseSleep(PluginSleepFn fn) { closeSleep.store(fn); }

AGain::AGain(audioMasterCallback host) : AudioEffectX(host, 1, 1) {
  setNumInputs(2);
  setNumOutputs(2);
  setUniqueID(kUniqueId);
  canProcessReplacing(true);
  programsAreChunks(true);

  char vendor[kVstMaxVendorStrLen] = {};
  if (getHostVendorString(vendor)) {
    if (std::strcmp(vendor, "Cockos") == 0) hostCockos.store(true);
    if (std::strcmp(vendor, "Cakewalk, Inc") == 0) hostCakewalk.store(true);
  }

  // An object built while an owner runs is refused: the shared header (the owner's zoom and
  // current record) and the editor device code talks to stay the owner's.
  bool expected = false;
  const bool takesLink = ownerExists.compare_exchange_strong(expected, true);
  if (takesLink) resetPluginStateHeader();
  vstStrncpy(programName_, "Default", kVstMaxProgNameLen);

  setEditor(createPluginEditor(this));

  {
    std::lock_guard<std::mutex> lock(snapshotRootMutex);
    if (snapshotRootPath.empty()) snapshotRootPath = plugin_link::snapshotRootFolder();
  }

  if (takesLink) takeDeviceLink();
}

AGain::~AGain() {
  // The window goes first, while this object can still hear that it closed.
  if (editor_ && editor_->isOpen()) editor_->close();
  if (owner_) {
    plugin_link::release();
    activeEditorPtr.store(nullptr);
    ownerPluginPtr.store(nullptr);
    ownerExists.store(false);
  } else if (activeEditorPtr.load() == pluginEditor()) {
    // Device code must never reach an editor that is about to be deleted with this object.
    activeEditorPtr.store(ownerPlugin() ? ownerPlugin()->pluginEditor() : nullptr);
  }
  delete[] chunkBuffer_;
  chunkBuffer_ = nullptr;
}

PluginEditor* AGain::pluginEditor() const { return static_cast<PluginEditor*>(editor_); }

PluginEditor* AGain::publishEditor() {
  PluginEditor* editor = pluginEditor();
  if (editor) activeEditorPtr.store(editor);
  return editor;
}

void AGain::resume() {
  if (resumed_) return;
  resumed_ = true;
  if (owner_) {
    plugin_link::readSettings();
    plugin_link::start();
    return;
  }
  // The settings file would overwrite what the running owner shows and saves (its current box
  // and input, follow and the other options); with no owner left there is nothing to disturb.
  if (!ownerExists.load()) plugin_link::readSettings();
  if (PluginEditor* editor = pluginEditor()) editor->clearOwnsDeviceLink();
}

void AGain::onEditorOpened() {
  if (owner_) plugin_link::onEditorOpened();
}

void AGain::close() {
  if (!owner_) return;
  plugin_link::stop();
  if (hostIsCakewalk()) pluginSleep(1000);
}

namespace {
// Output channel n := input channel n for the two channels; the host may hand the same buffers.
template <typename Sample>
void passThrough(Sample** inputs, Sample** outputs, int32_t sampleFrames) {
  if (!inputs || !outputs || sampleFrames <= 0) return;
  for (int ch = 0; ch < 2; ++ch) {
    const Sample* in = inputs[ch];
    Sample* out = outputs[ch];
    if (!in || !out || in == out) continue;
    std::memmove(out, in, static_cast<size_t>(sampleFrames) * sizeof(Sample));
  }
}
}  // namespace

void AGain::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  passThrough(inputs, outputs, sampleFrames);
}

void AGain::processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) {
  passThrough(inputs, outputs, sampleFrames);
}

void AGain::setParameter(int32_t index, float value) { parameterValue_.store(value); }
float AGain::getParameter(int32_t index) { return parameterValue_.load(); }

void AGain::setProgramName(char* name) { vstStrncpy(programName_, name, kVstMaxProgNameLen); }
void AGain::getProgramName(char* name) { vstStrncpy(name, programName_, kVstMaxProgNameLen); }

void AGain::getParameterLabel(int32_t index, char* label) {
  vstStrncpy(label, "SAVE", kVstMaxParamStrLen);
}
void AGain::getParameterDisplay(int32_t index, char* text) {
  vstStrncpy(text, "Save", kVstMaxParamStrLen);
}
void AGain::getParameterName(int32_t index, char* text) {
  vstStrncpy(text, "Save", kVstMaxParamStrLen);
}

bool AGain::getEffectName(char* name) {
  vstStrncpy(name, "MIDI ZANDREL", kVstMaxEffectNameLen);
  return true;
}
bool AGain::getVendorString(char* text) {
  vstStrncpy(text, "Velmoor", kVstMaxEffectNameLen);
  return true;
}
bool AGain::getProductString(char* text) {
  vstStrncpy(text, "MIDI ZANDREL", kVstMaxEffectNameLen);
  return true;
}

int32_t AGain::canDo(char* text) {
  static const char* const kCan[] = {"receiveVstEvents", "receiveVstMidiEvent",
                                     "receiveVstTimeInfo", "sendVstEvents", "sendVstMidiEvent"};
  if (!text) return -1;
  for (const char* can : kCan)
    if (std::strcmp(text, can) == 0) return 1;
  return -1;
}

void AGain::takeDeviceLink() {
  plugin_link::configure(this);
  owner_ = true;
  ownerPluginPtr.store(this);
  activeEditorPtr.store(pluginEditor());
}

float persistedUiScale() { return pluginUiScale(); }

int32_t AGain::getChunk(void** data, bool isPreset) {
  if (!data) return 0;
  *data = nullptr;
  delete[] chunkBuffer_;
  chunkBuffer_ = new (std::nothrow) uint8_t[plugin_state::kStateBytes];
  if (!chunkBuffer_) return 0;
  savePluginState(chunkBuffer_, plugin_link::autoFollow());
  *data = chunkBuffer_;
  return static_cast<int32_t>(plugin_state::kStateBytes);
}

int32_t AGain::setChunk(void* data, int32_t byteSize, bool isPreset) {
  if (!data || byteSize <= 0) return 1;
  // An object refused while an owner runs restores nothing: the state, the zoom, the editor's
  // size and the boxes are the owner's.
  if (!owner_ && ownerExists.load()) return 1;
  const RestoreOutcome outcome =
      restorePluginState(static_cast<const uint8_t*>(data), static_cast<size_t>(byteSize));
  if (outcome.kind == RestoreOutcome::Ignored) return 1;
  // The editor's zoom follows its width, so the window takes the design width times the scale.
  if (PluginEditor* editor = activeEditor())
    editor->resizeTo(static_cast<int>(outcome.uiScale * PluginEditor::kDesignWidth),
                     static_cast<int>(outcome.uiScale * PluginEditor::kDesignHeight));
  plugin_link::setAutoFollow(outcome.follow);
  plugin_link::pushRestoredModel();
  return 1;
}
