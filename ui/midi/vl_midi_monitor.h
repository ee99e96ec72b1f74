// The MIDI monitor page: a header with "Clear", "Scroll", "Filter MIDI" and "Configure Filter"
// and the column titles, above the scrolling list. It takes every message record the report
// decoder hands it, puts System Exclusive messages sent in parts back together, hides the kinds
// the filter hides (flashing "Filter MIDI" for each) and gives the rest to the list. The editor
// makes it when the monitor page opens and destroys it when the page closes. GUI thread only.
#pragma once
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/midi/midi_views.h"
#include "ui/midi/monitor_record.h"
#include "ui/toolkit/vl_control_tags.h"
#include "ui/toolkit/vl_view.h"

class MidiEditorLink;
class SVGPathView;
class VLNewTextButton;
class VLSVG_Button;
class VLTextLabel2;
class VL_Filter_Options;
class VL_MIDI_MonitorView;

class VL_MIDI_Monitor : public VLContainer,
                        public VSTGUI::IControlListener,
                        public MidiMonitorView {
 public:
  // The page's own controls, which report to the page.
  static constexpr int32_t kClearTag = zd::charTag("clr");
  static constexpr int32_t kScrollTag = zd::charTag("flw");
  static constexpr int32_t kFilterTag = zd::charTag("flt");
  static constexpr int32_t kConfigureTag = zd::charTag("cf");
  // The right-click help topic of "Filter MIDI" and "Scroll".
  static constexpr int32_t kHelpTopic = 40;
  static constexpr int kColumnTitles = 6;

  // childListener: the editor; the catalogue is set before the page is added (setArtwork).
  VL_MIDI_Monitor(const VSTGUI::CRect& rect, float baseUnit,
                  VSTGUI::IControlListener* childListener, VLTipMan* tipManager);
  VL_MIDI_Monitor(const VL_MIDI_Monitor&) = delete;
  VL_MIDI_Monitor& operator=(const VL_MIDI_Monitor&) = delete;
  ~VL_MIDI_Monitor() override;

  void setArtwork(SVGPathView* catalogue) { artwork = catalogue; }
  // Where "Clear" asks for a redraw of the window; may be null.
  void setEditorLink(MidiEditorLink* link) { editorLink = link; }

  // One record as the box sends it (MidiMonitorView, called by the report decoder).
  void addMessage(uint32_t firstWord, uint32_t secondWord) override;
  void addMessage(const MonitorRecord& record);

  void valueChanged(VSTGUI::CControl* control) override;
  void createChildren() override;
  void childrenAttached() override;
  void childrenRemoved() override;

  VL_MIDI_MonitorView* list() const { return listView; }
  VL_Filter_Options* filterOptions() const { return popup; }
  VLNewTextButton* clearButton() const { return clear; }
  VLNewTextButton* scrollButton() const { return scroll; }
  VLSVG_Button* filterButton() const { return filter; }
  VLSVG_Button* configureButton() const { return configure; }
  VLTextLabel2* columnTitle(int i) const;
  int getSysExTotal() const { return sysexTotal; }

 private:
  void openFilterOptions(bool open);

  SVGPathView* artwork = nullptr;
  MidiEditorLink* editorLink = nullptr;
  VLNewTextButton* clear = nullptr;
  VLNewTextButton* scroll = nullptr;
  VLSVG_Button* filter = nullptr;
  VLSVG_Button* configure = nullptr;
  VLTextLabel2* titles[kColumnTitles] = {};
  VL_MIDI_MonitorView* listView = nullptr;
  VL_Filter_Options* popup = nullptr;  // the open filter options, a child of the page
  // The length of the System Exclusive message being put together; kept within 16 bits.
  int sysexTotal = 0;
};
