// Helpers of the MIDI view tests: records as the box sends them, a recording editor link, and
// clicks played through a frame on a view's centre.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "tests/support/mouse_script.h"
#include "ui/midi/midi_editor_link.h"
#include "ui/midi/monitor_record.h"

namespace zd::test {

// The two words of a record: bytes status, channel, ports, actions | first and second value.
inline uint32_t firstWordOf(uint8_t status, uint8_t channel, uint8_t ports, uint8_t actions) {
  return uint32_t(status) | uint32_t(channel) << 8 | uint32_t(ports) << 16 |
         uint32_t(actions) << 24;
}
inline uint32_t secondWordOf(uint16_t value1, uint16_t value2) {
  return uint32_t(value1) | uint32_t(value2) << 16;
}
inline MonitorRecord monitorRecord(uint8_t status, uint8_t channel, uint16_t value1,
                                   uint16_t value2, uint8_t ports = 0, uint8_t actions = 0) {
  return MonitorRecord::fromWords(firstWordOf(status, channel, ports, actions),
                                  secondWordOf(value1, value2));
}

class RedrawRecorder : public MidiEditorLink {
 public:
  void requestWindowRedraw() override { ++redraws; }
  int redraws = 0;
};

// A left click on the view's centre, played through its frame.
inline void clickCentre(VSTGUI::CFrame* frame, const VSTGUI::CView* view) {
  VSTGUI::CPoint p = view->getViewSize().getCenter();
  view->localToFrame(p);
  MouseScript mouse{frame};
  mouse.down(p.x, p.y);
  mouse.up(p.x, p.y);
}

}  // namespace zd::test
