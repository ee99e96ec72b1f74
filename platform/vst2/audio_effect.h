// The plug-in base classes: `AudioEffect` owns the effect record and turns the host's dispatcher
// calls into virtual calls; `AudioEffectX` adds the later opcodes and the host queries;
// `AEffEditor` is the editor the dispatcher routes the edit opcodes to (aeffguieditor.h binds it
// to the GUI kit).
// A plug-in derives from AudioEffectX and overrides what it answers; the defaults answer 0.
#pragma once
#include <cstdint>

#include "platform/vst2/aeffect.h"

class AudioEffect;

// The editor of one plug-in object. The plug-in owns it (AudioEffect::setEditor) and deletes it
// with itself.
class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* effect) : effect_(effect) {}
  virtual ~AEffEditor() = default;
  AEffEditor(const AEffEditor&) = delete;
  AEffEditor& operator=(const AEffEditor&) = delete;

  // Hands the host a rectangle that stays valid while the editor lives.
  virtual bool getRect(ERect** rect) {
    if (rect) *rect = nullptr;
    return false;
  }
  // parent: the host's window (an X11 window id on Linux, passed as a pointer-sized value).
  virtual bool open(void* parent) {
    systemWindow_ = parent;
    return false;
  }
  virtual void close() { systemWindow_ = nullptr; }
  virtual bool isOpen() const { return systemWindow_ != nullptr; }
  virtual void idle() {}
  // Keys: character, virtual key, modifiers. True when handled.
  virtual bool onKeyDown(int32_t character, intptr_t virtualKey, float modifiers) { return false; }
  virtual bool onKeyUp(int32_t character, intptr_t virtualKey, float modifiers) { return false; }
  // A wheel turn (positive: up). True when handled.
  virtual bool onWheel(float distance) { return false; }
  virtual bool setKnobMode(int32_t mode) { return false; }

  AudioEffect* getEffect() const { return effect_; }

 protected:
  AudioEffect* effect_;
  void* systemWindow_ = nullptr;
};

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback host, int32_t numPrograms, int32_t numParams);
  virtual ~AudioEffect();
  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  AEffect* getAeffect() { return &cEffect_; }
  static AudioEffect* fromAeffect(AEffect* effect);

  // Host calls this object through the record; these are the entry points (also for tests).
  static intptr_t dispatchEffect(AEffect* e, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt);

  // What the host asks; the defaults do nothing and answer 0.
  virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
  virtual void open() {}
  virtual void close() {}
  virtual void suspend() {}
  virtual void resume() {}
  virtual void setSampleRate(float rate) { sampleRate_ = rate; }
  virtual void setBlockSize(int32_t size) { blockSize_ = size; }
  virtual void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {}
  virtual void processDoubleReplacing(double** inputs, double** outputs, int32_t sampleFrames) {}
  virtual void setParameter(int32_t index, float value) {}
  virtual float getParameter(int32_t index) { return 0.0f; }
  virtual void setProgram(int32_t program) { curProgram_ = program; }
  virtual int32_t getProgram() { return curProgram_; }
  virtual void setProgramName(char* name) {}
  virtual void getProgramName(char* name) {
    if (name) *name = 0;
  }
  virtual void getParameterLabel(int32_t index, char* label) {
    if (label) *label = 0;
  }
  virtual void getParameterDisplay(int32_t index, char* text) {
    if (text) *text = 0;
  }
  virtual void getParameterName(int32_t index, char* text) {
    if (text) *text = 0;
  }
  // data receives a pointer the plug-in keeps valid until the next call; returns the size.
  virtual int32_t getChunk(void** data, bool isPreset = false) { return 0; }
  virtual int32_t setChunk(void* data, int32_t byteSize, bool isPreset = false) { return 0; }

  // Effect record set-up.
  void setUniqueID(int32_t id) { cEffect_.uniqueID = id; }
  void setNumInputs(int32_t n) { cEffect_.numInputs = n; }
  void setNumOutputs(int32_t n) { cEffect_.numOutputs = n; }
  void canProcessReplacing(bool state = true);
  void programsAreChunks(bool state = true);
  void setInitialDelay(int32_t delay) { cEffect_.initialDelay = delay; }

  // Takes ownership of the editor (the previous one is deleted) and sets the editor flag.
  void setEditor(AEffEditor* editor);
  AEffEditor* getEditor() const { return editor_; }

  // Host queries.
  audioMasterCallback getHostCallback() const { return audioMaster_; }
  int32_t getMasterVersion();
  // Stores the value and tells the host the user changed parameter index.
  virtual void setParameterAutomated(int32_t index, float value);

  float getSampleRate() const { return sampleRate_; }
  int32_t getBlockSize() const { return blockSize_; }

 protected:
  intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);

  audioMasterCallback audioMaster_;
  AEffEditor* editor_ = nullptr;
  AEffect cEffect_{};
  float sampleRate_ = 44100.0f;
  int32_t blockSize_ = 1024;
  int32_t numPrograms_;
  int32_t numParams_;
  int32_t curProgram_ = 0;
};

class AudioEffectX : public AudioEffect {
 public:
  AudioEffectX(audioMasterCallback host, int32_t numPrograms, int32_t numParams);

  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

  // Later opcodes; defaults answer "not handled".
  virtual int32_t processEvents(void* events) { return 0; }
  virtual bool canParameterBeAutomated(int32_t index) { return true; }
  virtual int32_t getPlugCategory() { return 0; }
  virtual bool setSpeakerArrangement(void* input, void* output) { return false; }
  virtual bool getEffectName(char* name) { return false; }
  virtual bool getVendorString(char* text) { return false; }
  virtual bool getProductString(char* text) { return false; }
  virtual int32_t getVendorVersion() { return 0; }
  virtual int32_t canDo(char* text) { return 0; }
  virtual int32_t getVstVersion() { return kVstVersion; }

  // Host queries.
  // Copies the host's vendor string (at most 63 characters and a terminator); false when none.
  bool getHostVendorString(char* text);
  bool updateDisplay();
  bool canHostDo(const char* text);
  bool sizeWindow(int32_t width, int32_t height);
};

// Copies at most maxChars characters of src into dst and terminates it.
void vstStrncpy(char* dst, const char* src, int maxChars);
