// The device chooser: a row of small box pictures (DeviceIcon), one per connected box, shown
// while two or more boxes are connected. It lays the icons out in equal columns, keeps which box
// is chosen and reports a choice to its listener (the editor) under its tag, with the value icon
// / 127. Each icon keeps the address of the box it was drawn for: the boxes may have moved to
// other numbers since, and a click chooses the icon's own box. The chooser itself draws nothing;
// its icons lie beside it in its container.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "device/device_port.h"
#include "ui/artwork/path_container.h"
#include "ui/inputs/device_icon.h"
#include "ui/inputs/input_tags.h"
#include "ui/inputs/input_views.h"
#include "ui/inputs/zd_colors.h"
#include "ui/toolkit/vl_view.h"

class ZanSelector : public VLControl,
                    public SVGSupport,
                    public ZDColors,
                    public VSTGUI::IControlListener,
                    public DeviceChooserView {
 public:
  static constexpr int kIcons = zd::inputs::kDeviceIconCount;

  ZanSelector(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener,
              int32_t tag = zd::inputs::kDeviceChooserTag, float baseUnit = 1.f);
  // The copy has the value, columns, count, chosen box and relayout request; it makes its own
  // icons when attached.
  ZanSelector(const ZanSelector& other);
  ZanSelector& operator=(const ZanSelector&) = delete;
  ~ZanSelector() override;

  VSTGUI::CView* newCopy() const override { return new ZanSelector(*this); }
  // Creates the icons (once), hidden, and puts them into the chooser's container.
  void onAttached() override;
  // Takes the icons out of the container with the chooser; they come back when it is added again.
  bool removed(VSTGUI::CView* parent) override;
  // Lays the icons out when asked to.
  void drawContent(VSTGUI::CDrawContext* context) override;

  // An icon was clicked: its box becomes the chosen one, and the listener hears of a change.
  using VLControl::valueChanged;
  void valueChanged(VSTGUI::CControl* icon) override;

  // DeviceChooserView.
  // Chooses box 0..3 (value box / 127), tells the listener only when notify is set. False, and
  // nothing changed, for another box number or while the chooser is not attached.
  bool setSelectedDevice(int box, bool notify) override;
  void noteNews() override;
  DeviceIconView* deviceIcon(int box) override { return icon(box); }
  void keepDeviceStatus(int box, const uint8_t firstWord[4], const uint8_t secondWord[4]) override;
  void redraw() override { setDirty(true); }

  // The editor's count of connected boxes: the icons of those boxes show when there are two or
  // more, and the chooser with them; the next paint lays them out.
  void setDeviceCount(int count);
  // The boxes the icons are drawn for, first icon first (the rest have none).
  void setIconBoxes(const std::vector<BoxAddress>& boxes);
  // The box icon n was drawn for; an empty address for none.
  const BoxAddress& boxOfIcon(int n) const;
  void setArtwork(SVGPathView* catalogue);

  DeviceIcon* icon(int box) const {
    return box >= 0 && box < kIcons ? icons[size_t(box)].get() : nullptr;
  }
  int getChosenIndex() const { return chosenIndex; }
  int getDeviceCount() const { return boxCount; }
  bool isRelayoutRequested() const { return relayoutRequest; }
  const VSTGUI::CRect& columnRect(int i) const { return columns[size_t(i)]; }
  // The status words last kept for a box, 8 bytes; null for another box number.
  const uint8_t* keptStatus(int box) const {
    return box >= 0 && box < kIcons ? status[size_t(box)].data() : nullptr;
  }

 private:
  // An icon shows while its box is one of two or more connected boxes.
  bool iconBelongsShown(int box) const { return boxCount > 1 && box < boxCount; }
  void choose(int box);

  SVGPathView* artwork = nullptr;
  int chosenIndex = 0;
  int boxCount = 0;
  bool relayoutRequest = true;
  std::array<VSTGUI::CRect, kIcons> columns;
  std::array<VSTGUI::SharedPointer<DeviceIcon>, kIcons> icons;
  std::array<std::array<uint8_t, 8>, kIcons> status{};
  std::array<BoxAddress, kIcons> iconBoxes;
};
