// The Transformer page as the report decoder sees it (TransformerPageView): the page's source
// buttons behind the decoder's flashing-control interface, the box's TransformerState slots
// handed to the page in the report's own layout, and the page's instance calls. The single value
// fields are not offered (null): the page shows them afresh from its slots on every reload. The
// link is bound to the editor's current page at each hand-out. GUI thread only.
#pragma once
#include <cstdint>

#include "ui/editor/view_adapters.h"
#include "ui/midi/midi_views.h"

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
  ControlView* transposeField() override { return nullptr; }
  ControlView* transposeCheck() override { return nullptr; }
  ActivityFieldView* velocityField() override { return nullptr; }
  ControlView* velocityCheck() override { return nullptr; }
  ControlView* velocityOption() override { return nullptr; }
  ActivityFieldView* channelField() override { return nullptr; }
  ControlView* channelCheck() override { return nullptr; }
  ControlView* channelOption() override { return nullptr; }
  void setOwnSlots(const uint8_t slots[kInstances * kSlotBytes]) override;
  void loadInstance() override;
  void setInstanceEnabled(int instance, bool enabled) override;
  void flashInstance(int instance, uint32_t colour) override;
  void rebuild() override;

 private:
  ZDK_Transformer* page_ = nullptr;
  zd::FlashingFace source_;
};
