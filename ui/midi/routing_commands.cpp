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
}  // namespace

bool sendRoutingControl(VSTGUI::CControl* control) {
  using namespace routing_tags;
  if (!control) return false;
  const int32_t tag = control->getTag();
  const float value = control->getValue();
  const int input = currentInput.load();
  if (tag >= kSendToTransformer && tag < kSendToTransformer + kRoutingRows) {
    send(CommandCode::SetSendToTransformer, value, tag - kSendToTransformer);
    return true;
  }
  if (tag >= kMaxResolution && tag < kMaxResolution + kResolutionInputs) {
    send(CommandCode::SetMaxResolution, value, tag - kMaxResolution);
    return true;
  }
  switch (tag) {
    case kLoop: send(CommandCode::SetLoopUsbMidi, value, input); return true;
    case kOneChannelOnly: send(CommandCode::SetOneChannelOnly, value, input); return true;
    case kInputChannel: send(CommandCode::SetInputChannel, value, input); return true;
    case kOutputChannel: send(CommandCode::SetOutputChannel, value, input); return true;
    case kTranspose: send(CommandCode::SetTranspose, value, input); return true;
    case kTransposeOverlay: return true;
    default: return false;
  }
}

}  // namespace zd
