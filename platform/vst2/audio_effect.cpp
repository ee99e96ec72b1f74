/*
 * Connects the C-style effect record a host calls with virtual methods on a C++ object. The
 * constructor fills the record embedded in the object with plain function pointers, and each of
 * those recovers the object through fromAeffect before forwarding, so a record it does not
 * recognise leads to no call. Opcodes run from dispatchEffect, which handles closing itself, to
 * the virtual dispatcher, where AudioEffectX looks first and hands the rest to AudioEffect.
 * Traffic the other way goes through callHost, which passes the same record back to the host.
 */
#include "platform/vst2/audio_effect.h"

#include <cstring>

namespace {

void processReplacingProc(AEffect* e, float** in, float** out, int32_t frames) {
  if (AudioEffect* fx = AudioEffect::fromAeffect(e)) fx->processReplacing(in, out, frames);
}

void processDoubleReplacingProc(AEffect* e, double** in, double** out, int32_t frames) {
  if (AudioEffect* fx = AudioEffect::fromAeffect(e)) fx->processDoubleReplacing(in, out, frames);
}

void setParameterProc(AEffect* e, int32_t index, float value) {
  if (AudioEffect* fx = AudioEffect::fromAeffect(e)) fx->setParameter(index, value);
}

float getParameterProc(AEffect* e, int32_t index) {
  AudioEffect* fx = AudioEffect::fromAeffect(e);
  return fx ? fx->getParameter(index) : 0.0f;
}

}  // namespace

// dst needs maxChars + 1 bytes, because the terminator comes on top of the copied characters: with
// maxChars 3, "abcd" writes a, b, c and a zero. A null src gives an empty string.
void vstStrncpy(char* dst, const char* src, int maxChars) {
  if (!dst || maxChars < 0) return;
  int i = 0;
  if (src) {
    for (; i < maxChars && src[i]; ++i) dst[i] = src[i];
  }
  dst[i] = 0;
}

AudioEffect::AudioEffect(audioMasterCallback host, int32_t numPrograms, int32_t numParams)
    : audioMaster_(host), numPrograms_(numPrograms), numParams_(numParams) {
  cEffect_.magic = kEffectMagic;
  cEffect_.dispatcher = &AudioEffect::dispatchEffect;
  cEffect_.process = &processReplacingProc;
  cEffect_.setParameter = &setParameterProc;
  cEffect_.getParameter = &getParameterProc;
  cEffect_.numPrograms = numPrograms;
  cEffect_.numParams = numParams;
  cEffect_.numInputs = 1;
  cEffect_.numOutputs = 2;
  cEffect_.flags = 0;
  cEffect_.ioRatio = 1.0f;
  // fromAeffect casts this void pointer straight back to AudioEffect, so it must hold the base
  // pointer, as it does here.
  cEffect_.object = this;
  cEffect_.uniqueID = vstFourCC('N', 'o', 'E', 'f');
  cEffect_.version = 1;
  cEffect_.processReplacing = &processReplacingProc;
  cEffect_.processDoubleReplacing = &processDoubleReplacingProc;
}

AudioEffect::~AudioEffect() {
  // The derived part of the object is already destroyed here, so an editor that calls back into
  // its plug-in has to be closed earlier, as AGain's destructor does.
  delete editor_;
  editor_ = nullptr;
}

AudioEffect* AudioEffect::fromAeffect(AEffect* effect) {
  if (!effect || effect->magic != kEffectMagic) return nullptr;
  return static_cast<AudioEffect*>(effect->object);
}

intptr_t AudioEffect::dispatchEffect(AEffect* e, int32_t opcode, int32_t index, intptr_t value,
                                     void* ptr, float opt) {
  AudioEffect* fx = fromAeffect(e);
  if (!fx) return 0;
  if (opcode == effClose) {
    // The host gives the object back: close it and delete it; the record goes with it.
    fx->close();
    // The record is a member of fx, so this has to come before the delete; calls arriving through
    // it while the destructors run find no object and return 0.
    e->object = nullptr;
    delete fx;
    return 1;
  }
  return fx->dispatcher(opcode, index, value, ptr, opt);
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                 float opt) {
  switch (opcode) {
    case effOpen: open(); return 0;
    case effSetProgram:
      // Compared at full width before the cast, so a large value cannot wrap into range; with one
      // program only 0 passes.
      if (value >= 0 && value < numPrograms_) setProgram(static_cast<int32_t>(value));
      return 0;
    case effGetProgram: return getProgram();
    case effSetProgramName:
      if (ptr) setProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetProgramName:
      if (ptr) getProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetParamLabel:
      if (ptr) getParameterLabel(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamDisplay:
      if (ptr) getParameterDisplay(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamName:
      if (ptr) getParameterName(index, static_cast<char*>(ptr));
      return 0;
    case effSetSampleRate: setSampleRate(opt); return 0;
    case effSetBlockSize: setBlockSize(static_cast<int32_t>(value)); return 0;
    case effMainsChanged:
      if (value)
        resume();
      else
        suspend();
      return 0;
    case effEditGetRect:
      if (editor_ && ptr) return editor_->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
      return 0;
    case effEditOpen:
      if (editor_) return editor_->open(ptr) ? 1 : 0;
      return 0;
    case effEditClose:
      if (editor_) editor_->close();
      return 0;
    case effEditIdle:
      if (editor_) editor_->idle();
      return 0;
    case effGetChunk:
      if (!ptr) return 0;
      // A nonzero index asks for a preset. The byte size travels back as the result, the data
      // pointer through ptr.
      return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
      // The size must fit the 32-bit parameter: 2147483648 would turn negative in the cast, so it
      // is refused with 0.
      if (!ptr || value <= 0 || value > INT32_MAX) return 0;
      return setChunk(ptr, static_cast<int32_t>(value), index != 0);
    default: return 0;
  }
}

void AudioEffect::canProcessReplacing(bool state) {
  if (state)
    cEffect_.flags |= effFlagsCanReplacing;
  else
    cEffect_.flags &= ~effFlagsCanReplacing;
}

void AudioEffect::programsAreChunks(bool state) {
  if (state)
    cEffect_.flags |= effFlagsProgramChunks;
  else
    cEffect_.flags &= ~effFlagsProgramChunks;
}

void AudioEffect::setEditor(AEffEditor* editor) {
  // Setting the same editor again must not delete it, or editor_ would be left pointing at freed
  // memory.
  if (editor_ != editor) delete editor_;
  editor_ = editor;
  if (editor_)
    cEffect_.flags |= effFlagsHasEditor;
  else
    cEffect_.flags &= ~effFlagsHasEditor;
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                               float opt) {
  // Without a callback the answer is 0, which getMasterVersion turns into 1 and the yes-or-no
  // queries into false.
  if (!audioMaster_) return 0;
  return audioMaster_(&cEffect_, opcode, index, value, ptr, opt);
}

int32_t AudioEffect::getMasterVersion() {
  const intptr_t version = callHost(audioMasterVersion);
  return version ? static_cast<int32_t>(version) : 1;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
  // Stored first, so a host that reads the parameter back during the notification gets the new
  // value.
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

AudioEffectX::AudioEffectX(audioMasterCallback host, int32_t numPrograms, int32_t numParams)
    : AudioEffect(host, numPrograms, numParams) {}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt) {
  switch (opcode) {
    case effProcessEvents: return processEvents(ptr);
    case effCanBeAutomated: return canParameterBeAutomated(index) ? 1 : 0;
    case effGetPlugCategory: return getPlugCategory();
    case effSetSpeakerArrangement:
      // The input arrangement arrives as an address in value, the output one in ptr.
      return setSpeakerArrangement(reinterpret_cast<void*>(value), ptr) ? 1 : 0;
    case effGetEffectName: return ptr ? (getEffectName(static_cast<char*>(ptr)) ? 1 : 0) : 0;
    case effGetVendorString: return ptr ? (getVendorString(static_cast<char*>(ptr)) ? 1 : 0) : 0;
    case effGetProductString: return ptr ? (getProductString(static_cast<char*>(ptr)) ? 1 : 0) : 0;
    case effGetVendorVersion: return getVendorVersion();
    case effCanDo: return ptr ? canDo(static_cast<char*>(ptr)) : 0;
    case effGetVstVersion: return getVstVersion();
    case effEditKeyDown: return (editor_ && editor_->onKeyDown(index, value, opt)) ? 1 : 0;
    case effEditKeyUp: return (editor_ && editor_->onKeyUp(index, value, opt)) ? 1 : 0;
    case effSetEditKnobMode:
      return (editor_ && editor_->setKnobMode(static_cast<int32_t>(value))) ? 1 : 0;
    default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

bool AudioEffectX::getHostVendorString(char* text) {
  if (!text) return false;
  char buffer[kVstMaxVendorStrLen + 1] = {};
  const bool ok = callHost(audioMasterGetVendorString, 0, 0, buffer) != 0;
  buffer[kVstMaxVendorStrLen - 1] = 0;  // a host that fills all 64 bytes still ends here
  // Copies even on failure, so text becomes an empty string instead of staying unset; it needs
  // room for 63 characters and the terminator.
  vstStrncpy(text, ok ? buffer : "", kVstMaxVendorStrLen - 1);
  return ok && text[0] != 0;
}

bool AudioEffectX::updateDisplay() { return callHost(audioMasterUpdateDisplay) != 0; }

bool AudioEffectX::canHostDo(const char* text) {
  // Only exactly 1 counts as yes; a negative answer would pass a nonzero test.
  return callHost(audioMasterCanDo, 0, 0, const_cast<char*>(text)) == 1;
}

bool AudioEffectX::sizeWindow(int32_t width, int32_t height) {
  return callHost(audioMasterSizeWindow, width, height) != 0;
}
