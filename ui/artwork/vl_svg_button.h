// Widgets that draw a vector artwork (usually a catalogue drawing) in place of a hand-made glyph:
// the artwork button, the artwork check box whose tick is an artwork, and a passive artwork view
// on an optional background. VLSVG_Common carries what the three share. Artworks are drawn by
// reference and never built here, except by the check box, which needs its icon at once; a
// widget whose artwork is not built yet asks to be painted again until the catalogue has built it.
#pragma once
#include <cstdint>

#include "ui/artwork/path_container.h"
#include "ui/toolkit/vl_button.h"
#include "ui/toolkit/vl_button_and_text.h"
#include "ui/toolkit/vl_view.h"

class VLSVG_Common {
 public:
  static constexpr int kIdSize = 9;  // element ids and tile tags: at most 8 characters

  explicit VLSVG_Common(VLExt* owner) : svgOwner(owner) {}

  // Each setter redraws the owner when the value changes.
  void setArtwork(VLPathContainer* container);
  void setElementId(const char* id);
  void setTintMode(int32_t mode);
  void setTintColor(const VSTGUI::CColor& colour);
  void setArtworkHoverColor(const VSTGUI::CColor& colour);
  void setArtworkScale(float scale);
  void setArtworkAlignment(int32_t alignment);

  VLPathContainer* artwork = nullptr;  // not owned
  char elementId[kIdSize] = {};        // only the shapes with this id are drawn
  int32_t tintMode = kTintNone;
  int32_t artworkAlignment = 3;  // 3 centred, 4 at the left
  float artworkScale = 1.f;
  VLExt* svgOwner;
  VSTGUI::CColor tintColor = kNoColor;
  // When set the artwork is always drawn in it; it wins over the tint colour.
  VSTGUI::CColor artworkHoverColor = kNoColor;

 protected:
  void ownerDirty();
  // The artwork's width / height, or 0 while it is not built (measuring would build it).
  double artworkRatio(VSTGUI::CDrawContext* context) const;
};

// Copies at most size - 1 characters of the id; null empties it.
void copyArtworkId(char* dest, int size, const char* id);

class VLSVG_Button : public VLButton, public VLSVG_Common {
 public:
  // The artwork is drawn at scale x 0.8 of the box; tint colour kNoColor for none.
  VLSVG_Button(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
               VLPathContainer* artwork, const VSTGUI::CColor& tintColour, float baseUnit,
               VLTipMan* tipManager, const char* tipTitle, const char* onText, const char* offText,
               float scale);
  VLSVG_Button(const VLSVG_Button& other);

  VSTGUI::CView* newCopy() const override { return new VLSVG_Button(*this); }
  void paint(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
  // Painted after the artwork; nothing here.
  virtual void drawOverlay(VSTGUI::CDrawContext* context) {}

  // Only the shapes with this id are drawn (the tile opener sets it).
  void setTileTag(const char* tag);

  // The rect the artwork is fitted into for the current state.
  VSTGUI::CRect artworkBox(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) const;

  char tileTag[kIdSize] = {};
};

class VLSVG_OptionCheckBox : public VLButtonAndText, public VLSVG_Common {
 public:
  VLSVG_OptionCheckBox(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                       const char* caption, VLPathContainer* artwork, float baseUnit,
                       VLTipMan* tipManager, const char* tipTitle, const char* onText,
                       const char* offText, float scale);
  // Without tip texts.
  VLSVG_OptionCheckBox(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                       const char* caption, VLPathContainer* artwork, float baseUnit,
                       VLTipMan* tipManager, float scale);
  VLSVG_OptionCheckBox(const VLSVG_OptionCheckBox& other);

  VSTGUI::CView* newCopy() const override { return new VLSVG_OptionCheckBox(*this); }
  // The icon in the on or off colour (white while flashing); the caption goes after it.
  double paintFace(VSTGUI::CDrawContext* context) override;
};

class VLSVG_View : public VLView, public VLSVG_Common {
 public:
  VLSVG_View(const VSTGUI::CRect& rect, float baseUnit, VLPathContainer* artwork = nullptr);
  VLSVG_View(const VLSVG_View& other);

  VSTGUI::CView* newCopy() const override { return new VLSVG_View(*this); }
  void drawContent(VSTGUI::CDrawContext* context) override;

  void setBackgroundColor(const VSTGUI::CColor& colour);

  VSTGUI::CColor backgroundColor = kNoColor;
};
