// The do-nothing reference for the host-loop benchmark: a VST 2 plug-in with two inputs and two
// outputs that copies its input to its output and answers nothing else, as small as a plug-in
// can be. What a plug-in costs a host beyond this is its own.
#include <cstring>

#include "platform/vst2/aeffect.h"

namespace {

intptr_t dispatcher(AEffect* effect, int32_t opcode, int32_t, intptr_t, void*, float) {
  if (opcode == effClose) delete effect;
  return 0;
}

void processReplacing(AEffect*, float** inputs, float** outputs, int32_t frames) {
  for (int channel = 0; channel < 2; ++channel)
    if (inputs[channel] != outputs[channel])
      std::memcpy(outputs[channel], inputs[channel], sizeof(float) * size_t(frames));
}

void setParameter(AEffect*, int32_t, float) {}
float getParameter(AEffect*, int32_t) { return 0.f; }

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
  auto* effect = new AEffect{};
  effect->magic = kEffectMagic;
  effect->dispatcher = &dispatcher;
  effect->process = &processReplacing;
  effect->setParameter = &setParameter;
  effect->getParameter = &getParameter;
  effect->numInputs = 2;
  effect->numOutputs = 2;
  effect->flags = effFlagsCanReplacing;
  effect->ioRatio = 1.f;
  effect->uniqueID = vstFourCC('Z', 'R', 'E', 'F');
  effect->version = 1;
  effect->processReplacing = &processReplacing;
  return effect;
}
