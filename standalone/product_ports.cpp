/*
 * Picks the MIDI outputs whose names begin with the product prefix, to count those that open or to
 * send each a reset message. Both walks list the ports afresh, so sending needs no earlier count.
 */
#include "standalone/product_ports.h"

#include "app/settings.h"

namespace {
constexpr uint8_t kSysExStart = 0xF0;
constexpr uint8_t kSysExEnd = 0xF7;
// After the manufacturer id: the reset request.
constexpr uint8_t kResetBody[] = {0x00, 0x00, 0x65, 0x00, 0x00};
}  // namespace

bool ProductPorts::isProductPort(std::string_view name) {
  return name.size() >= kPortNamePrefix.size() &&
         name.substr(0, kPortNamePrefix.size()) == kPortNamePrefix;
}

std::optional<ProductPorts::ResetMessage> ProductPorts::resetMessage(int32_t makerId) {
  if (!isValidResetMakerId(makerId)) return std::nullopt;
  ResetMessage m{};
  size_t at = 0;
  m[at++] = kSysExStart;
  // The maker id goes out high byte first: 0x123456 would give 0x12, 0x34, 0x56.
  m[at++] = uint8_t(makerId >> 16);
  m[at++] = uint8_t(makerId >> 8);
  m[at++] = uint8_t(makerId);
  for (uint8_t b : kResetBody) m[at++] = b;
  m[at++] = kSysExEnd;
  return m;
}

int ProductPorts::countProductPorts() {
  int count = 0;
  // Opening is only a test here: the result is a temporary, dropped before the next port is tried.
  for (const zd::os::MidiOutputPort& port : outputs_.list())
    if (isProductPort(port.name) && outputs_.open(port)) ++count;
  count_ = count;
  return count;
}

int ProductPorts::sendRestartSysEx(int32_t makerId) {
  const std::optional<ResetMessage> message = resetMessage(makerId);
  // An id that is refused ends the call before any port is listed or opened.
  if (!message) return 0;
  int sent = 0;
  for (const zd::os::MidiOutputPort& port : outputs_.list()) {
    if (!isProductPort(port.name)) continue;
    // The connection closes when it goes, after the whole message was handed over.
    if (auto out = outputs_.open(port); out && out->sendSysEx(message->data(), message->size()))
      ++sent;
  }
  return sent;
}
