// The mirror of one command into one model record: how every CommandCode changes the record's
// bytes, with the value decodings of the command path. Shared by the plug-in's device model and
// by the simulated box, which keeps its own configuration in the same layout.
#pragma once
#include <cstdint>

#include "device/model_layout.h"

enum class MirrorResult {
  Changed,         // the record changed (or the code changes nothing of it but is mirrored)
  NotModelled,     // the model holds nothing of this code
  NoJack,          // the code needs a jack and none was given
  InputTypeSet,    // the jack's input type changed: reselect the current part
  ResetRequested,  // CommandCode::ResetInput: the caller resets the input and pushes
};

// Value decodings (truncated toward zero after the offset, kept inside the field's range).
int decode7(float v);
int decode8(float v);
int decode10(float v);
int decode16(float v);
int decodeChannel(float v);  // 1..16
int decodeNibble(float v);   // 0..15
int decodeFullScale(float v, float fullScale);
float clampCurvePoint(float v);

// Applies code to record rec, whose jack `jack` (0..7, or -1 for none) is the one the
// per-input codes change. The part is the one its input type selects. fullScale is the box's
// full-scale raw value (calibration codes).
MirrorResult applyCommandToRecord(DeviceModelRecord& rec, int jack, uint8_t code, float value,
                                  uint8_t input, uint8_t extra, float fullScale);
