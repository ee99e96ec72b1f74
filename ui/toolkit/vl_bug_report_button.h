// The bug-report button of the settings strip: a beetle. Any press opens the maker's bug-report
// form in the browser, with the program's version and the current box's firmware version, and
// then tells the listener. It never toggles, flashes or shows help.
#pragma once
#include <cstdint>
#include <string>

#include "ui/toolkit/vl_button.h"

class VLBugReportButton : public VLButton {
 public:
  // The scheme and host of the form; the path and the query follow.
  static constexpr const char* kFormHost = "https://www.velmoor.com";
  static constexpr int kProgramVersion[4] = {2, 9, 4, 6};
  // Writes the current box's firmware version as "a.b.c.d" (numbersOnly) into text, at most
  // length characters with the terminator. The editor installs the device link's writer.
  using FirmwareText = void (*)(char* text, bool numbersOnly, int32_t length);

  // The button's constructor; the settings strip gives tag, tip title and "---" texts.
  VLBugReportButton(const VSTGUI::CRect& rect, VSTGUI::IControlListener* listener, int32_t tag,
                    float baseUnit, const char* tipTitle, VLTipMan* tipManager, const char* onText,
                    const char* offText);
  VSTGUI::CView* newCopy() const override { return new VLBugReportButton(*this); }
  VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where,
                                        const VSTGUI::CButtonState& buttons) override;
  void drawContent(VSTGUI::CDrawContext* context) override;

  // Process-wide; null leaves the firmware version empty.
  static void setFirmwareText(FirmwareText source);
  // Which program files the report, as the form's "type": "plugin" (the default) or
  // "standalone". Process-wide; set once at start-up.
  enum class ProgramType { Plugin, Standalone };
  static void setProgramType(ProgramType type);
  // The form's address for a firmware version text; every query value is percent-encoded.
  static std::string formAddress(const char* firmwareVersion);
};
