// The multi-value switch whose entries each show an artwork instead of a name (the polarity
// switch: straight, reversed, automatic). The artworks are drawn by reference, never owned.
#pragma once
#include <cstdint>

#include "ui/artwork/path_container.h"
#include "ui/artwork/vl_svg_button.h"
#include "ui/toolkit/vl_multi_value_switch.h"

class VLSVG_MutliValueSwitch : public VLMultiValueSwitch, public VLSVG_Common {
 public:
  // As the plain switch; no fill colour until one is set.
  VLSVG_MutliValueSwitch(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                         float baseUnit, const char* tipTitle, VLTipMan* tipManager);
  VLSVG_MutliValueSwitch(const VLSVG_MutliValueSwitch& other);

  VSTGUI::CView* newCopy() const override { return new VLSVG_MutliValueSwitch(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;

  // Appends an entry showing the artwork (null: none); false when the switch already has eight.
  bool addEntry(const char* name, const char* text, VLPathContainer* artwork);
  VLPathContainer* getEntryArtwork(int32_t index) const;

 private:
  // The rect the selected artwork is fitted into for the current state.
  VSTGUI::CRect artworkBox(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                           VLPathContainer* shown) const;

  VLPathContainer* artworks[kMaxEntries] = {};
};
