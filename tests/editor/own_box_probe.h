// The fixture of the probes of what belongs to a box, end to end in the plug-in's window or the
// standalone program's (a probe's case names which, and which of the probe's variants it plays),
// with the I/O thread running, the follow on and three boxes behind a foreign device on the
// simulated bus: A (a ZDX, red), B (a ZDXN4, shown with its input 1) and C (a ZDXN4 of another
// colour). The fixture is the user's hand in the frame, the window's settling, and what the boxes
// do: a press that asks the window to follow, a request for the firmware page. Header-only: link
// zd_editor_harness.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "tests/editor/three_box_window.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/settings_panel.h"
#include "ui/inputs/ped.h"
#include "ui/inputs/zan_selector.h"
#include "ui/inputs/zandrel_device.h"
#include "ui/inputs/zandrel_jack.h"
#include "ui/toolkit/vl_fw_button.h"
#include "ui/toolkit/vl_text_button.h"

namespace zd::test {

// One probe's case: the window, and which of the probe's variants.
struct ProbeCase {
  bool standalone;
  int variant;
  const char* name;
};
inline void PrintTo(const ProbeCase& c, std::ostream* os) {
  *os << (c.standalone ? "Standalone_" : "PlugIn_") << c.name;
}
inline std::string caseName(const ::testing::TestParamInfo<ProbeCase>& info) {
  return std::string(info.param.standalone ? "Standalone" : "PlugIn") +
         (info.param.name[0] ? std::string("_") + info.param.name : std::string());
}
// Each variant in both windows.
inline std::vector<ProbeCase> inBothWindows(std::vector<std::pair<int, const char*>> variants) {
  std::vector<ProbeCase> out;
  for (const bool standalone : {false, true})
    for (const auto& [variant, name] : variants) out.push_back({standalone, variant, name});
  return out;
}
// Each variant in the plug-in's window only.
inline std::vector<ProbeCase> inThePlugIn(std::vector<std::pair<int, const char*>> variants) {
  std::vector<ProbeCase> out;
  for (const auto& [variant, name] : variants) out.push_back({false, variant, name});
  return out;
}

class OwnBoxProbe : public ThreeBoxWindow, public ::testing::TestWithParam<ProbeCase> {
 public:
  OwnBoxProbe() : ThreeBoxWindow(GetParam().standalone) {}
  void TearDown() override { finishWindow(); }

  // The foreign device, A (a ZDX), B and C of these firmwares; B shown with its input 1.
  void start(FirmwareVersion aFirmware = kFirmware, FirmwareVersion bFirmware = kFirmware,
             FirmwareVersion cFirmware = kFirmware) {
    ThreeBoxes boxes;
    boxes.a = aFirmware;
    boxes.b = bFirmware;
    boxes.c = cFirmware;
    ASSERT_NO_FATAL_FAILURE(startBoxes(boxes));
  }
};

}  // namespace zd::test
