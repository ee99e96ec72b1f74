// The input views as the editor will put them on its input page, on an offscreen frame, with the
// recording editor window of the decoder tests showing the real views in place of their fakes,
// and the editor idle's part for these views.
#pragma once
#include "device/selection.h"
#include "tests/support/pump_fakes.h"
#include "tests/support/toolkit_frame.h"
#include "ui/editor/editor_state.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/ped_selector.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"

namespace zd::test {

struct InputsPage {
  InputsPage(ToolkitFrame& f, SVGPathView& catalogue, VSTGUI::IControlListener* listener)
      : frame(f) {
    using VSTGUI::CRect;
    chooser = new ZanSelector(CRect(200, 5, 600, 65), listener);
    device = new ZandrelDevice(CRect(100, 70, 700, 190), listener);
    picker = new PedSelector(CRect(100, 195, 700, 255), listener);
    ped = new Ped(CRect(250, 260, 550, 395), 1.f, true);
    chooser->setArtwork(&catalogue);
    device->setArtwork(&catalogue);
    picker->setArtwork(&catalogue);
    ped->setArtwork(&catalogue);
    ped->setBackColour(VSTGUI::CColor(217, 217, 217, 255));
    for (VSTGUI::CView* v :
         {static_cast<VSTGUI::CView*>(chooser), static_cast<VSTGUI::CView*>(device),
          static_cast<VSTGUI::CView*>(picker), static_cast<VSTGUI::CView*>(ped)})
      frame.add(v);
    ped->place(ped->getViewSize());
  }

  // What the editor's idle does for these views: lays the picture out again from its kept status
  // words, gives the chooser the new box count, and paints.
  void idle() {
    if (deviceInfoRefresh.exchange(false)) device->refreshDeviceInfo();
    if (const int count = deviceSelectorRefreshRequest.exchange(-1); count >= 0)
      chooser->setDeviceCount(count);
    frame.idle();
  }

  ToolkitFrame& frame;
  ZanSelector* chooser;
  ZandrelDevice* device;
  PedSelector* picker;
  Ped* ped;
};

// The recording editor window with the real device chooser, device picture and pedal view. Laying
// out the input page for a pedal kind does what the editor does with these views: the pedal view
// shows that kind and the picker chooses it.
class InputsWindow : public FakeEditorWindow {
 public:
  explicit InputsWindow(InputsPage& page) : page_(page) {}
  DeviceChooserView* deviceChooser() override { return page_.chooser; }
  DevicePictureView* devicePicture() override { return page_.device; }
  PedalPictureView* pedalPicture() override { return page_.ped; }
  void layoutInputControls(int kind) override {
    FakeEditorWindow::layoutInputControls(kind);
    page_.ped->setPedalKind(kind);
    page_.picker->setValue(static_cast<float>(kind) / 127.f);
  }

 private:
  InputsPage& page_;
};

}  // namespace zd::test
