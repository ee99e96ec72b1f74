/*
 * Maps a control's tag to a command and sends the control's value with it. Tags that span a range
 * carry the row or input as their offset from the range's base; single tags go out for the input
 * the window shows.
 */
#include "ui/midi/routing_commands.h"

#include "device/box_sends.h"
#include "device/command.h"
#include "device/selection.h"
#include "platform/gui/vstgui.h"
#include "ui/midi/routing_rows.h"
#include "ui/midi/routing_tags.h"

namespace zd {

namespace {
constexpr int kResolutionInputs = 4;

void send(CommandCode code, float value, int input) {
  sendToCurrentBox(code, value, uint8_t(input));
}
// A change of the box's own, told with the input the window acts on.
void sendForBox(CommandCode code, float value) { sendToShownInput(code, value); }
}  // namespace

bool sendRoutingControl(VSTGUI::CControl* control) {
  using namespace routing_tags;
  if (!control) return false;
  const int32_t tag = control->getTag();
  const float value = control->getValue();
  // The offset becomes the command's input: tag kSendToTransformer + 3 sends for row 3. The ranges
  // are half open, so a tag just past the end falls through to the later tests.
  if (tag >= kSendToTransformer && tag < kSendToTransformer + kRoutingRows) {
    send(CommandCode::SetSendToTransformer, value, tag - kSendToTransformer);
    return true;
  }
  if (tag >= kMaxResolution && tag < kMaxResolution + kResolutionInputs) {
    send(CommandCode::SetMaxResolution, value, tag - kMaxResolution);
    return true;
  }
  switch (tag) {
    case kLoop: sendForBox(CommandCode::SetLoopUsbMidi, value); return true;
    case kOneChannelOnly: sendForBox(CommandCode::SetOneChannelOnly, value); return true;
    case kInputChannel: sendForBox(CommandCode::SetInputChannel, value); return true;
    case kOutputChannel: sendForBox(CommandCode::SetOutputChannel, value); return true;
    case kTranspose: sendForBox(CommandCode::SetTranspose, value); return true;
    // Claimed without sending, so that the caller does not go on to treat the click as its own.
    case kTransposeOverlay: return true;
    default: return false;
  }
}

}  // namespace zd
