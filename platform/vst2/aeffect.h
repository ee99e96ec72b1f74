// The VST 2 binary interface as a host sees it: the effect record, the dispatcher opcodes the
// plug-in answers, the host callback and the host opcodes the plug-in calls. Every number and
// every field position here is a fact of the binary interface that real hosts rely on; the
// static_asserts pin the layout on both x86-64 and i386.
#pragma once
#include <cstddef>
#include <cstdint>

struct AEffect;

// Host callback and plug-in dispatcher share one shape (effect first). cdecl on i386, which is
// the compilers' default there.
using audioMasterCallback = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                         intptr_t value, void* ptr, float opt);
using AEffectDispatcherProc = intptr_t (*)(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt);
using AEffectProcessProc = void (*)(AEffect* effect, float** inputs, float** outputs,
                                    int32_t sampleFrames);
using AEffectProcessDoubleProc = void (*)(AEffect* effect, double** inputs, double** outputs,
                                          int32_t sampleFrames);
using AEffectSetParameterProc = void (*)(AEffect* effect, int32_t index, float value);
using AEffectGetParameterProc = float (*)(AEffect* effect, int32_t index);

// Packs four characters the way the interface packs ids: the first character in the top byte.
constexpr int32_t vstFourCC(char a, char b, char c, char d) {
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<uint8_t>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<uint8_t>(d)));
}

inline constexpr int32_t kEffectMagic = vstFourCC('V', 's', 't', 'P');  // 0x56737450
static_assert(kEffectMagic == 0x56737450);

// Effect flags.
inline constexpr int32_t effFlagsHasEditor = 1 << 0;
inline constexpr int32_t effFlagsCanReplacing = 1 << 4;
inline constexpr int32_t effFlagsProgramChunks = 1 << 5;

// The effect record the entry returns. Natural alignment (8).
struct alignas(sizeof(void*)) AEffect {
  int32_t magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;  // deprecated accumulating process; we point it at replacing
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  int32_t flags;
  intptr_t resvd1;
  intptr_t resvd2;
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  void* object;  // the plug-in object
  void* user;    // free for the host
  int32_t uniqueID;
  int32_t version;
  AEffectProcessProc processReplacing;
  AEffectProcessDoubleProc processDoubleReplacing;
  char future[56];
};

#if defined(__x86_64__) || defined(__aarch64__)
static_assert(sizeof(AEffect) == 192);
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, future) == 136);
#elif defined(__i386__)
static_assert(sizeof(AEffect) == 144);
static_assert(offsetof(AEffect, dispatcher) == 4);
static_assert(offsetof(AEffect, numPrograms) == 20);
static_assert(offsetof(AEffect, flags) == 36);
static_assert(offsetof(AEffect, resvd1) == 40);
static_assert(offsetof(AEffect, initialDelay) == 48);
static_assert(offsetof(AEffect, ioRatio) == 60);
static_assert(offsetof(AEffect, object) == 64);
static_assert(offsetof(AEffect, uniqueID) == 72);
static_assert(offsetof(AEffect, processReplacing) == 80);
static_assert(offsetof(AEffect, future) == 88);
#endif

// Editor rectangle: top, left, bottom, right.
struct ERect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};
static_assert(sizeof(ERect) == 8);

// Opcodes the host sends to the plug-in's dispatcher.
enum AEffectOpcode : int32_t {
  effOpen = 0,
  effClose = 1,
  effSetProgram = 2,
  effGetProgram = 3,
  effSetProgramName = 4,
  effGetProgramName = 5,
  effGetParamLabel = 6,
  effGetParamDisplay = 7,
  effGetParamName = 8,
  effSetSampleRate = 10,
  effSetBlockSize = 11,
  effMainsChanged = 12,
  effEditGetRect = 13,  // ptr: ERect**
  effEditOpen = 14,     // ptr: parent window (an X11 window id on Linux)
  effEditClose = 15,
  effEditIdle = 19,
  effGetChunk = 23,  // ptr: void**, index: preset flag; returns the size
  effSetChunk = 24,  // ptr: data, value: size, index: preset flag
  effProcessEvents = 25,
  effCanBeAutomated = 26,
  effGetPlugCategory = 35,
  effSetSpeakerArrangement = 42,
  effGetEffectName = 45,     // char[32]
  effGetVendorString = 47,   // char[64]
  effGetProductString = 48,  // char[64]
  effGetVendorVersion = 49,
  effCanDo = 51,
  effGetVstVersion = 58,
  effEditKeyDown = 59,  // index: character, value: virtual key, opt: modifiers
  effEditKeyUp = 60,
  effSetEditKnobMode = 61,
};

// Opcodes the plug-in sends to the host callback.
enum AudioMasterOpcode : int32_t {
  audioMasterAutomate = 0,  // index: parameter, opt: value
  audioMasterVersion = 1,
  audioMasterSizeWindow = 15,       // index: width, value: height
  audioMasterGetVendorString = 32,  // ptr: char[64]
  audioMasterCanDo = 37,            // ptr: "sizeWindow" and friends
  audioMasterUpdateDisplay = 42,
};

inline constexpr int32_t kVstVersion = 2400;

// String limits of the interface (without the terminator).
inline constexpr int kVstMaxProgNameLen = 24;
inline constexpr int kVstMaxParamStrLen = 8;
inline constexpr int kVstMaxEffectNameLen = 32;
inline constexpr int kVstMaxVendorStrLen = 64;
inline constexpr int kVstMaxProductStrLen = 64;
