// The plug-in object a host creates for every slot the plug-in is inserted in. It passes audio
// through unchanged, answers the host's queries, saves and restores the device model as its
// state chunk, and the first object of the process owns the device link (HID manager, model
// table and I/O thread) until it is destroyed.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/vst2/audio_effect.h"

class PluginEditor;

class AGain : public AudioEffectX {
 public:
  explicit AGain(audioMasterCallback host);
  ~AGain() override;

  void close() override;
  void resume() override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) override;
  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void setProgram(int32_t program) override {}
  void setProgramName(char* name) override;
  void getProgramName(char* name) override;
  void getParameterLabel(int32_t index, char* label) override;
  void getParameterDisplay(int32_t index, char* text) override;
  void getParameterName(int32_t index, char* text) override;
  int32_t getChunk(void** data, bool isPreset) override;
  // Restores the state, sizes the owner's editor and pushes the model to the boxes. An object
  // refused while an owner runs restores nothing.
  int32_t setChunk(void* data, int32_t byteSize, bool isPreset) override;
  bool setSpeakerArrangement(void* input, void* output) override { return true; }
  int32_t processEvents(void* events) override { return 1; }
  bool getEffectName(char* name) override;
  bool getVendorString(char* text) override;
  bool getProductString(char* text) override;
  int32_t getVendorVersion() override { return 1000; }
  int32_t canDo(char* text) override;

  // Makes this object's editor the one device code talks to; returns it (null when none).
  PluginEditor* publishEditor();
  PluginEditor* pluginEditor() const;

  bool isOwner() const { return owner_; }
  bool isResumed() const { return resumed_; }
  bool editorOpened() const { return editorOpened_.load(); }
  void setEditorOpened(bool value) { editorOpened_.store(value); }
  // The owner's window has opened: when boxes are open, the window gets the current box's
  // firmware, a device count and a chooser refresh, and every box is asked for its state.
  // Nothing for an object that does not own the device link.
  void onEditorOpened();
  // The "Save" parameter, nudged by the model when it changes so the host marks the project.
  float parameterValue() const { return parameterValue_.load(); }

 private:
  void takeDeviceLink();

  std::atomic<bool> editorOpened_{false};
  char programName_[kVstMaxProgNameLen + 1] = {};
  bool resumed_ = false;
  bool owner_ = false;
  uint8_t* chunkBuffer_ = nullptr;
  std::atomic<float> parameterValue_{0.0f};
};

// The UI scale saved with the host's project; the editor opens at its design size times it.
float persistedUiScale();

// Process-wide plug-in state that device code reads.
AGain* ownerPlugin();
PluginEditor* activeEditor();
bool hostIsCockos();
bool hostIsCakewalk();
// The host flags as a process that has made no object has them (tests: one process makes objects
// for several hosts).
void forgetHostVendor();
// Root of the snapshot folders: data folder + "/Snaps"; empty until an object is built while the
// data folder is known.
std::string snapshotRoot();

// The wait at close in hosts that need one (one second in the Cakewalk host); tests replace it.
using PluginSleepFn = void (*)(int ms);
void setPluginCloseSleep(PluginSleepFn fn);  // null restores the real sleep
