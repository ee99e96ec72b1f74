// A button that steps through up to eight named entries, one per click, and shows the chosen
// entry's name over a row of position dots; the chosen entry's text is its tool tip. Its value is
// the selected index / 255, so a listener reads the index back as value x 255.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ui/toolkit/vl_button.h"

class VLMultiValueSwitch : public VLButton, public VLFontExt {
 public:
  static constexpr int32_t kMaxEntries = 8;
  static constexpr size_t kNameSize = 32;  // names keep at most 31 characters
  static constexpr size_t kTextSize = 64;  // tip texts keep at most 63 characters
  // The value of entry i is i / kIndexScale.
  static constexpr float kIndexScale = 255.f;

  // No on- or off-text: the tip's off-text is the selected entry's text.
  VLMultiValueSwitch(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                     float baseUnit, const char* tipTitle, VLTipMan* tipManager);
  // The copy makes its own font on first use.
  VLMultiValueSwitch(const VLMultiValueSwitch& other);

  VSTGUI::CView* newCopy() const override { return new VLMultiValueSwitch(*this); }
  // A left click selects the next entry (back to 0 after the last one, or at the limit) and tells
  // the listener; a right click opens the help; other buttons change nothing.
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where,
                                         const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where,
                                           const VSTGUI::CButtonState& buttons) override;
  VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where,
                                          const VSTGUI::CButtonState& buttons) override;
  void onZoomChanged() override { updateFont(); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  // Appends an entry (name cut at 31 characters, text at 63, null for empty); false when the
  // switch already has eight. The first entry becomes the selection.
  bool addEntry(const char* name, const char* text, uint8_t value);
  // Selects an entry: an index past the last entry selects the last one; a negative index (a box
  // may report one) changes nothing. The value follows the selection; the listener is not told.
  void setSelectedIndex(int32_t index);
  // Selects the first entry carrying the value; nothing when none does.
  void selectValue(uint8_t value);
  // The selected entry's text, when it has one, becomes the tip's off-text.
  void updateTip();

  int32_t getSelectedIndex() const { return selected; }
  int32_t getCount() const { return count; }
  const char* getName(int32_t index) const;
  const char* getEntryText(int32_t index) const;
  // The value byte of an entry; 0 for an index outside the entries.
  uint8_t getEntryValue(int32_t index) const {
    return index >= 0 && index < count ? values[index] : 0;
  }
  // When not -1, a click wraps to entry 0 at this index instead of after the last entry.
  void setLimit(int32_t index) { limit = index; }
  void setBody(bool on);
  void setDots(bool on);

 protected:
  // Stores name and text at index count and counts the entry; false when full. The caller then
  // stores its own data for the entry and calls entryAdded.
  bool appendEntry(const char* name, const char* text);
  void entryAdded();
  // Makes the index the selection (no checks) with its value and tip, and redraws.
  void select(int32_t index);

  int32_t selected = -1;
  char names[kMaxEntries][kNameSize] = {};
  char texts[kMaxEntries][kTextSize] = {};
  uint8_t values[kMaxEntries] = {};
  int32_t count = 0;
  int32_t limit = -1;
  bool body = false;
  bool dots = true;
};
