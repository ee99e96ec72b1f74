/*
 * Turns two box reports and a box choice into Refresh commands, or into requests that wait in
 * members. A later notice request replaces one not yet taken, so just the newest state reaches the
 * editor. Calling noticeRemoved after removing the notice completes the exchange.
 */
#include "standalone/standalone_reports.h"

#include "device/box_sends.h"
#include "device/hid_platform.h"
#include "device/selection.h"

namespace {
constexpr size_t kMaskByte = 1;
constexpr size_t kRefreshByte = 4;
// Input byte of the Refresh after a box was chosen in the device selector.
constexpr uint8_t kSelectedRefreshInput = 2;
// Refresh input byte for the current box: its current input + 3.
constexpr int kCurrentInputRefreshOffset = 3;

void refreshCurrentBox(uint8_t input) {
  zd::sendToCurrentBox(CommandCode::Refresh, 1.f / 127.f, input);
}

void refreshCurrentBox() {
  const int input = zd::shownTarget().input;
  // Input 2 sends byte 5; outside 0 to 3 nothing is sent.
  if (input < 0 || input > 3) return;
  refreshCurrentBox(uint8_t(input + kCurrentInputRefreshOffset));
}
}  // namespace

bool StandaloneReports::handle(const BoxAddress& from, const Report64& r,
                               bool transformerPageOpen) {
  switch (ReportId(r[0])) {
    case ReportId::ActiveInputsState: {
      // Another box's report counts as handled but leaves mask and request untouched.
      if (!isShownBox(from)) return true;
      mask_ = r[kMaskByte];
      if (r[kRefreshByte] == 1) {
        refreshCurrentBox();
        return true;
      }
      const int input = currentInput.load();
      // With input 2 the bit is 0x04: mask 0x14 requests 4 (show), mask 0x10 requests 0 (remove).
      // An input outside 0 to 7 also requests removal.
      const uint8_t bit = transformerPageOpen       ? kTransformerPluginBit
                          : input >= 0 && input < 8 ? uint8_t(1u << input)
                                                    : uint8_t(0);
      noticeRequest_ = mask_ & bit;
      return true;
    }
    case ReportId::AttentionRequest: {
      if (autoUpdate_ < 0) {
        // A null query counts as off, and that answer is kept too.
        const FlagQuery query = autoUpdateEnabledQuery.load();
        autoUpdate_ = query && query() ? 1 : 0;
      }
      if (autoUpdate_ == 1) attention_ = true;
      return true;
    }
    default: return false;
  }
}

int StandaloneReports::takeNoticeRequest() {
  const int request = noticeRequest_;
  noticeRequest_ = kNoRequest;
  return request;
}

void StandaloneReports::noticeRemoved() {
  if (mask_ == 0) refreshCurrentBox();
}

bool StandaloneReports::takeAttentionRequest() {
  const bool asked = attention_;
  attention_ = false;
  return asked;
}

void StandaloneReports::deviceSelected() {
  mask_ = 0;
  holdOffTimer().restart();
  refreshCurrentBox(kSelectedRefreshInput);
}
