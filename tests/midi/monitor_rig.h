// Helpers of the MIDI view tests: records as the box sends them, a recording editor link, and
// clicks played through a frame on a view's centre.
#pragma once
#include <cstdint>
#include <vector>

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

// One of every kind of row, from every source, to every destination, with every action; among
// them a System Exclusive message in three parts and kinds the default filter hides.
inline std::vector<MonitorRecord> sampleMonitorRows() {
  return {
      monitorRecord(0x90, 1, 60, 100, 0x10),
      monitorRecord(0x80, 1, 60, 64, 0x11),
      monitorRecord(0xB0, 2, 7, 127, 0x2A, MonitorRecord::kDuplicated),
      monitorRecord(0xB0, 2, 1, 0x8000 | 9000, 0x3B, MonitorRecord::kTransformed),
      monitorRecord(0xC0, 3, 12, 0, 0x5C),
      monitorRecord(0xA0, 4, 64, 33, 0x1D),
      monitorRecord(0xD0, 5, 90, 0, 0x7E, MonitorRecord::kDeleted),
      monitorRecord(0xE0, 16, 8192, 8192, 0x1F, MonitorRecord::kFiltered),
      monitorRecord(0xF0, 1, 60, MonitorRecord::kFirstPart, 0x1A),
      monitorRecord(0xF0, 1, 60, 3, 0x1A),
      monitorRecord(0xF0, 1, 20, MonitorRecord::kLastPart, 0x1A),
      monitorRecord(0xF0, 1, 1, MonitorRecord::kWholeMessage, 0x2B),
      monitorRecord(0xFD, 9, 1024, 300, 0x19,
                    MonitorRecord::kTransformed | MonitorRecord::kDuplicated),
      monitorRecord(0xFA, 1, 0, 0, 0x3F),
      monitorRecord(0xF8, 1, 0, 0, 0x1E),
      monitorRecord(0xFE, 1, 0, 0, 0x12),
      monitorRecord(0xF2, 1, 100, 0, 0x12),
      monitorRecord(0x90, 17, 61, 0, 0x13),
      monitorRecord(0xF4, 1, 3, 4, 0x14),
      monitorRecord(0xFF, 1, 0, 0, 0x15),
  };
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
