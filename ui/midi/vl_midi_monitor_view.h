// The list of the MIDI monitor page: the last 1000 message records in a ring, 15 of them shown as
// rows (name, channel, values, source, destinations, what the box did), the newest followed while
// auto-scroll is on, scrolled with the wheel, by dragging the list or by dragging its knob. The
// newest row stays highlighted until 100 ms after the last record arrived. GUI thread only.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/midi/monitor_record.h"
#include "ui/toolkit/vl_view.h"

class SVGPathView;

class VL_MIDI_MonitorView : public VLView, public VLFontExt, public VLLabel {
 public:
  static constexpr int kCapacity = 1000;
  static constexpr int kRows = 15;
  static constexpr uint32_t kRefreshMs = 100;

  VL_MIDI_MonitorView(const VSTGUI::CRect& rect, float baseUnit);
  VL_MIDI_MonitorView(const VL_MIDI_MonitorView&) = delete;
  VL_MIDI_MonitorView& operator=(const VL_MIDI_MonitorView&) = delete;
  ~VL_MIDI_MonitorView() override;

  // Appends a record (the oldest goes once 1000 are held) and follows it while auto-scroll is on.
  void pushRecord(const MonitorRecord& record);
  // Empties the list (the storage is kept) and redraws it.
  void clear();
  void setAutoScroll(bool on) { autoScroll = on; }
  bool isAutoScroll() const { return autoScroll; }

  // The page's "Scroll" button, switched off when the user scrolls; not owned.
  void setScrollButton(VSTGUI::CControl* button) { scrollButton = button; }
  // Where the port icons come from; not owned.
  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }

  int getCount() const { return count; }
  // Every record pushed since the view was made, clearing or not.
  uint64_t pushedCount() const { return pushed; }
  int getFirstVisible() const { return firstVisible; }
  bool isRecent() const { return recent; }
  // Record number n, 0 the oldest held; n must lie in 0..count - 1.
  const MonitorRecord& recordAt(int n) const;
  // The record shown in row 0..14, or null for a row below the held records.
  const MonitorRecord* rowRecord(int row) const;
  const VSTGUI::CRect& getKnobRect() const { return knobRect; }
  VSTGUI::CVSTGUITimer* getTimer() const { return timer; }

  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  void onZoomChanged() override { updateFont(); }
  VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where,
                                      const VSTGUI::CButtonState& buttons) override;
  bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis,
               const float& distance, const VSTGUI::CButtonState& buttons) override;

 private:
  // The largest first row that still fills the list (0 while 15 or fewer are held).
  int lastFirstVisible() const;
  // Sets the first row, clamped, and redraws when it changed.
  void scrollTo(int first);
  // The user took over: auto-scroll off, the "Scroll" button too.
  void stopFollowing();
  void drawRow(VSTGUI::CDrawContext* context, const VSTGUI::CRect& band, const MonitorRecord& r,
               bool highlighted);
  void drawScrollBar(VSTGUI::CDrawContext* context, const VSTGUI::CRect& view);
  void drawPortIcon(VSTGUI::CDrawContext* context, zd::MonitorPortIcon icon,
                    const VSTGUI::CRect& rect);

  std::array<MonitorRecord, kCapacity> records{};
  int count = 0;
  int writePos = 0;
  uint64_t pushed = 0;
  int firstVisible = 0;
  bool autoScroll = true;
  bool recent = false;
  bool startTimer = false;
  VSTGUI::CVSTGUITimer* timer = nullptr;  // owned, made by the first draw after a record
  VSTGUI::CRect knobRect;
  bool dragging = false;
  bool overKnob = false;
  VSTGUI::CPoint dragStart;
  int dragStartFirst = 0;
  VSTGUI::CControl* scrollButton = nullptr;
  SVGPathView* artwork = nullptr;
};
