// The service mode's device type picker: thirteen rows, one per model, top to bottom model index
// 0 to 12, each showing the model code. A click in row i selects the type code of model i
// (513 to 517 for rows 0 to 4, 519 for row 5, 518 for row 6, 520 to 525 for rows 7 to 12),
// redraws and tells the listener; the click counts as handled wherever it lands.
#pragma once
#include <cstdint>

#include "ui/toolkit/vl_ext.h"
#include "ui/toolkit/vl_view.h"

class DeviceType : public VLControl, public VLFontExt {
 public:
  static constexpr int kRows = 13;

  DeviceType(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
             float baseUnit);
  DeviceType(const DeviceType& other);

  VSTGUI::CView* newCopy() const override { return new DeviceType(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // The selected device type code, 0 none.
  int typeCode() const { return typeCode_; }
  void setTypeCode(int typeCode);

 private:
  int typeCode_ = 0;
};
