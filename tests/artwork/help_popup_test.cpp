#include "ui/artwork/help_popup.h"

#include <gtest/gtest.h>

using namespace VSTGUI;
using namespace zd::artwork::help;

namespace {

TEST(HelpPopup, IconRects) {
  const CRect full(0, 0, 90, 30);
  EXPECT_EQ(iconCount(0, true), 1);
  EXPECT_EQ(iconCount(12, true), 2);
  EXPECT_EQ(iconCount(12, false), 1);
  EXPECT_EQ(manualIconRect(full), CRect(0, 0, 30, 30));
  EXPECT_EQ(videoIconRect(full, 1), CRect(0, 0, 30, 30));   // only a link: left third
  EXPECT_EQ(videoIconRect(full, 2), CRect(30, 0, 60, 30));  // both: middle third
  EXPECT_TRUE(rectContains(CRect(0, 0, 30, 30), CPoint(0, 0)));
  EXPECT_FALSE(rectContains(CRect(0, 0, 30, 30), CPoint(30, 10)));
  EXPECT_FALSE(rectContains(CRect(0, 0, 30, 30), CPoint(10, 30)));
  // Two icons: the body covers two thirds, inset by half a unit on every side.
  EXPECT_EQ(bodyRect(full, 2, 4), CRect(2, 2, 58, 28));
  EXPECT_EQ(bodyRect(full, 1, 4), CRect(2, 2, 28, 28));
  EXPECT_EQ(scaledAbout(CRect(0, 0, 30, 30), 0.7, 0.4), CRect(4.5, 9, 25.5, 21));
}

TEST(HelpPopup, Placement) {
  const CRect frame(0, 0, 800, 600);
  const CRect popup(0, 0, 90, 30);
  // Centred across the click, bottom edge on it.
  EXPECT_EQ(placeAt(popup, CPoint(400, 300), true, frame), CRect(355, 270, 445, 300));
  // Without a help link a quarter of its width further right.
  EXPECT_EQ(placeAt(popup, CPoint(400, 300), false, frame), CRect(377.5, 270, 467.5, 300));
  // Near the bottom-right corner it is moved left (and stays above the click).
  EXPECT_EQ(placeAt(popup, CPoint(790, 595), true, frame), CRect(710, 565, 800, 595));
  // Near the top-left corner it is moved right and down.
  EXPECT_EQ(placeAt(popup, CPoint(5, 5), true, frame), CRect(0, 0, 90, 30));
  // Larger than the frame: against its right and bottom edges.
  EXPECT_EQ(placeAt(CRect(0, 0, 1000, 700), CPoint(10, 10), true, frame),
            CRect(-200, -100, 800, 600));
}

TEST(HelpPopup, Addresses) {
  EXPECT_EQ(manualAddress("https://example.org/manual.pdf#page=", 17),
            "https://example.org/manual.pdf#page=17");
  EXPECT_EQ(videoAddress(kVideoLinkBase, "abc123"), "https://youtu.be/abc123?rel=0");
  EXPECT_EQ(videoAddress(kVideoLinkBase, "abc123?t=42"), "https://youtu.be/abc123?t=42&rel=0");
  // A '?' in the very first character does not count.
  EXPECT_EQ(videoAddress("", "?x"), "?x?rel=0");
}

}  // namespace
