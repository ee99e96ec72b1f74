// The editor's side of the key slots: the six key icons of the input page and the one pop-up
// keyboard that edits a slot. A click on icon N opens the pop-up on slot N, switches an open
// pop-up to slot N, or closes it when it already edits slot N; the pop-up's close cross closes it
// too. Whoever closes or switches leaves the edited record in the icon it came from and switches
// that icon off. Opening, switching and closing send nothing: the pop-up sends every click.
//
// The editor window owns one KeystrokeEditor, hands it the icons when it builds the page, and
// calls it from its dispatcher ('kbi0'..'kbi5', 'ckbd') and from the report decoder (the input's
// key records, key presses). GUI thread only.
#pragma once
#include <array>
#include <cstdint>

#include "platform/gui/vstgui.h"
#include "ui/inputs/keystroke_record.h"

class KeyboardIcon;
class KeyboardView;
class SVGPathView;
class VLExt;

namespace zd::inputs {

class KeystrokeEditor {
 public:
  // The pop-up covers this much of the page area, at its bottom centre.
  static constexpr double kPopupWidth = 0.995;
  static constexpr double kPopupHeight = 0.585;

  struct Setup {
    VSTGUI::CFrame* frame = nullptr;               // the pop-up goes on top of it
    SVGPathView* catalogue = nullptr;              // draws the keyboard
    VSTGUI::IControlListener* listener = nullptr;  // hears the close cross ('ckbd')
    VSTGUI::CView* pageArea = nullptr;             // null: the whole frame
    const VLExt* iconContainer = nullptr;  // its scaled unit is the pop-up's base unit; null: 1
  };

  explicit KeystrokeEditor(const Setup& setup);
  // Takes the pop-up off the frame.
  ~KeystrokeEditor();
  KeystrokeEditor(const KeystrokeEditor&) = delete;
  KeystrokeEditor& operator=(const KeystrokeEditor&) = delete;

  // The icon of slot 0..5 (null clears it); a reference is kept.
  void setIcon(int slot, KeyboardIcon* icon);
  KeyboardIcon* icon(int slot) const;

  // A click on the icon of slot 0..5 (whatever its value): opens, switches or closes the pop-up.
  // Any other index is ignored. The pop-up opens for the box and input the window acts on
  // (zd::shownTarget) and edits theirs till it closes.
  void toggle(int slot);
  // The pop-up's close cross: the record goes back to its icon and the pop-up closes.
  void closeFromButton();
  // Takes the pop-up away without giving its record back; icons 0..3 are switched off.
  void hide();
  // The open pop-up, null when none.
  KeyboardView* popup() const { return popup_; }

  // The input's key records as the box reports them: slots 0..3 from a jack part, and for the
  // three-button footswitch slots 4 and 5 too; each icon so loaded is redrawn and switched off.
  // part points at the part's 48 bytes.
  void loadRecords(const uint8_t* part, bool threeButtonFootswitch);
  // The box reports that the key of slot 0..5 was typed: its icon flashes at its next paint.
  void flashKey(int slot);

 private:
  void giveBackAndSwitchOff();
  void close();

  Setup setup_;
  KeyboardView* popup_ = nullptr;  // one reference held while it is on the frame
  std::array<KeyboardIcon*, kKeySlots> icons_{};
};

}  // namespace zd::inputs
