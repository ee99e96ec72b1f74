// The geometry and the addresses of the help pop-up: where it opens next to a right-click, the
// rects of its icons and body, and the web addresses its icons open.
#pragma once

#include <string>

#include "platform/gui/vstguibase.h"

namespace zd::artwork::help {

// The video host's short-link base; the help link follows it directly.
inline constexpr const char* kVideoLinkBase = "https://youtu.be/";

// One icon for a help page, one for a help link.
int iconCount(int helpPage, bool hasLink);

// The icon rects within the pop-up's full rect: the manual in the left third; the video in the
// left third when it is the only icon, else in the middle third.
VSTGUI::CRect manualIconRect(const VSTGUI::CRect& full);
VSTGUI::CRect videoIconRect(const VSTGUI::CRect& full, int iconCount);
// Left and top edges inside, right and bottom edges outside.
bool rectContains(const VSTGUI::CRect& r, const VSTGUI::CPoint& p);

// Where the pop-up of the given size opens for a click at anchor: centred across the anchor with
// its bottom edge on it, a quarter of its width further right when there is no help link, then
// moved inside the frame (left, right, top, bottom edge in that order, so that a pop-up larger
// than the frame ends against its right and bottom edges).
VSTGUI::CRect placeAt(const VSTGUI::CRect& popup, const VSTGUI::CPoint& anchor, bool hasLink,
                      const VSTGUI::CRect& frame);

// The dark body behind the icons: the left iconCount thirds of the paint rect, made one unit
// narrower and one unit shorter about its centre.
VSTGUI::CRect bodyRect(const VSTGUI::CRect& paint, int iconCount, double unit);

// A rect of the given fractions of r's width and height, centred in r.
VSTGUI::CRect scaledAbout(const VSTGUI::CRect& r, double fx, double fy);

// The manual at a page: the prefix followed by the page number in decimal.
std::string manualAddress(const std::string& prefix, int page);
// A help video: base and link, then "?rel=0", or "&rel=0" when the address already holds a '?'
// after its first character.
std::string videoAddress(const std::string& base, const std::string& link);

}  // namespace zd::artwork::help
