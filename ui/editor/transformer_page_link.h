// The Transformer page as the report decoder sees it (TransformerPageView): the page's source
// buttons behind the decoder's flashing-control interface, its output fields (Value 1 as the
// transpose, Value 2 as the set velocity, the output channel) with their check boxes and option
// switch, the box's TransformerState slots handed to the page in the report's own layout, and the
// page's instance calls. The output channel has no option switch (null). The link is bound to the
// editor's current page at each hand-out. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/editor/view_adapters.h"
#include "ui/midi/midi_views.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit.h"

class ZDK_Transformer;

class TransformerPageLink : public TransformerPageView {
 public:
  TransformerPageLink() = default;
  TransformerPageLink(const TransformerPageLink&) = delete;
  TransformerPageLink& operator=(const TransformerPageLink&) = delete;

  // Not owned; null answers null from every accessor and ignores every call.
  void setPage(ZDK_Transformer* page) { page_ = page; }

  FlashingControlView* sourceButton(int source) override;
  int currentInstance() const override;
  ControlView* transposeField() override;
  ControlView* transposeCheck() override;
  ActivityFieldView* velocityField() override;
  ControlView* velocityCheck() override;
  ControlView* velocityOption() override;
  ActivityFieldView* channelField() override;
  ControlView* channelCheck() override;
  ControlView* channelOption() override { return nullptr; }
  void setOwnSlots(const BoxAddress& from, const uint8_t slots[kInstances * kSlotBytes]) override;
  void loadInstance() override;
  void setInstanceEnabled(int instance, bool enabled) override;
  void flashInstance(int instance, uint32_t colour) override;
  void rebuild() override;

 private:
  // A composite's number field: a reported value outside 0..1 is held to the field's range.
  class Field : public zd::FieldFace {
   public:
    void setValue(float value) override;
  };
  // A composite's check box: checking it shows the field as the page's own check does.
  class Check : public ControlView {
   public:
    ControlView* bind(VLCheckBoxNumericTextEdit* composite) {
      composite_ = composite;
      return composite && composite->getCheckBox() ? this : nullptr;
    }
    float getValue() const override { return composite_->isChecked() ? 1.f : 0.f; }
    void setValue(float value) override;
    void setEnabled(bool enabled) override { composite_->setEnabled(enabled); }
    bool isShown() const override { return zd::viewShown(composite_); }
    void redraw() override { composite_->setDirty(true); }

   private:
    VLCheckBoxNumericTextEdit* composite_ = nullptr;
  };

  ZDK_Transformer* page_ = nullptr;
  zd::FlashingFace source_;
  Field value1_, value2_, channel_;
  Check value1Check_, value2Check_, channelCheck_;
  zd::ControlFace<> value2Option_;
};
