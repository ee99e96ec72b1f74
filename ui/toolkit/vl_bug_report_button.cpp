/*
 * Draws a beetle and, on a press, builds the address of a report form and hands it to the system
 * to open. The address joins the program's version, the program type and the firmware text fetched
 * at that moment. The firmware source and the program type are shared by all buttons of the
 * process, so they have to be set before the press that should use them.
 */
#include "ui/toolkit/vl_bug_report_button.h"

#include <atomic>
#include <cstdio>

#include "platform/os/open.h"

using namespace VSTGUI;

namespace {
VLBugReportButton::FirmwareText firmwareText = nullptr;
std::atomic<VLBugReportButton::ProgramType> programType{VLBugReportButton::ProgramType::Plugin};

// The beetle's legs: outer point and knee as fractions of the leg rect, each ending in its centre.
constexpr double kLegs[6][4] = {{0.15, 0.9, 0.25, 0.7}, {0.15, 0.6, 0.25, 0.5},
                                {0.2, 0.15, 0.25, 0.3}, {0.85, 0.9, 0.75, 0.7},
                                {0.85, 0.6, 0.75, 0.5}, {0.8, 0.15, 0.75, 0.3}};

// Letters, digits and -._~ stay; every other byte becomes %XX.
std::string percentEncoded(const char* text) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // A null text is read as an empty one and gives an empty result.
  for (const char* p = text ? text : ""; *p; ++p) {
    // The cast keeps bytes above 127 positive; as a negative char they would index kHex out of
    // range. A space, 0x20, becomes %20, and the byte 0xE9 becomes %E9.
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}
}  // namespace

VLBugReportButton::VLBugReportButton(const CRect& rect, IControlListener* listener, int32_t tag,
                                     float baseUnit, const char* tipTitle, VLTipMan* tipManager,
                                     const char* onText, const char* offText)
    : VLButton(rect, listener, tag, baseUnit, tipTitle, tipManager, onText, offText) {
  momentary = true;
}

void VLBugReportButton::setFirmwareText(FirmwareText source) { firmwareText = source; }

void VLBugReportButton::setProgramType(ProgramType type) { programType = type; }

std::string VLBugReportButton::formAddress(const char* firmwareVersion) {
  char version[256];
  std::snprintf(version, sizeof version, "%d.%d.%d.%d", kProgramVersion[0], kProgramVersion[1],
                kProgramVersion[2], kProgramVersion[3]);
  std::string address(kFormHost);
  address += "/bugReport.php?product=ZDK";
  address += "&os=Linux";
  address += "&version=";
  address += version;
  address += programType.load() == ProgramType::Standalone ? "&type=standalone" : "&type=plugin";
  address += "&firmVer=";
  address += percentEncoded(firmwareVersion);
  return address;
}

CMouseEventResult VLBugReportButton::onMouseDown(CPoint&, const CButtonState&) {
  char firmware[256] = {};
  if (firmwareText) {
    firmwareText(firmware, true, static_cast<int32_t>(sizeof firmware));
    // Ends the text even if the writer filled the whole buffer, because formAddress reads up to
    // the terminator.
    firmware[sizeof firmware - 1] = 0;
  }
  // Opened with an argument vector: the address reaches the browser as one argument.
  zd::os::openDocument(formAddress(firmware));
  // The listener is told after the opening, and this handler leaves the button's value as it was.
  valueChanged();
  return kMouseEventHandled;
}

void VLBugReportButton::drawContent(CDrawContext* context) {
  const CRect& view = getViewSize();
  const CRect body = fitAspectRect(scaleRect(view, 0.3), 0.5, kAlignCenter);
  const CRect legs = scaleRect(view, 0.9);
  const CColor colour = withAlpha(kWhiteCColor, 0.9);
  context->setDrawMode(CDrawMode(kAntiAliasing | kNonIntegralMode));
  context->setFillColor(colour);
  context->drawEllipse(body, kDrawFilled);
  auto path = owned(context->createGraphicsPath());
  // The body is already painted by now, so without a path the beetle appears without legs.
  if (!path) return;
  for (const auto& l : kLegs) {
    // Each leg starts its own subpath, so it is not joined to the one before. In a leg rect 100 by
    // 100 at the origin, the first runs from (15, 90) through (25, 70) to (50, 50).
    path->beginSubpath(relativePoint(legs, l[0], l[1]));
    path->addLine(relativePoint(legs, l[2], l[3]));
    path->addLine(relativePoint(legs, 0.5, 0.5));
  }
  strokeGlyph(context, path, colour);
}
