// Renders the multi-value switches, the tile openers, the composite numeric fields, the tile grid,
// the confirmation overlay and the mode chooser at zoom 1 and 1.5 into PNG files beside the test
// binary (toolkit_composites_*.png, toolkit_tiles_*.png, toolkit_confirmation_*.png,
// toolkit_mode_chooser_*.png), for people to look at, and probes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/support/toolkit_frame.h"
#include "tests/support/toolkit_gallery.h"
#include "ui/artwork/catalogue.h"
#include "ui/artwork/vl_animated_view.h"
#include "ui/artwork/vl_open_tile_selector.h"
#include "ui/artwork/vl_selector_tile.h"
#include "ui/artwork/vl_svg_multi_value_switch.h"
#include "ui/artwork/vl_tile_selector.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit.h"
#include "ui/toolkit/vl_check_box_numeric_text_edit_with_option.h"
#include "ui/toolkit/vl_confirmation.h"
#include "ui/toolkit/vl_multi_value_switch.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit.h"
#include "ui/toolkit/vl_stacked_numeric_text_edit_no_arrows.h"

using namespace VSTGUI;
using zd::test::place;
using zd::test::settle;
using zd::test::ToolkitFrame;

namespace {

const CColor kPage(60, 60, 60, 255);

std::string galleryFile(const char* name) {
  return std::string(ZD_TOOLKIT_GALLERY_DIR) + "/" + name + ".png";
}

// Writes the frame at zoom 1 and, after growing it, at zoom 1.5.
void renderBothZooms(ToolkitFrame& f, const char* name) {
  // A failed ASSERT leaves this helper and not the test that called it. On success the frame stays
  // at zoom 1.5 (750 x 450 for the 500 x 300 it starts with), so probes after the call use
  // coordinates 1.5 times those the widgets were built with.
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryFile((std::string(name) + "_1").c_str())));
  f.resize(750, 450);
  settle(f);
  ASSERT_TRUE(f.frame->renderToPNG(galleryFile((std::string(name) + "_1_5").c_str())));
}

// The catalogue, built, for the pictures; not in any frame.
struct Catalogue {
  // The view starts with one reference, which the destructor's forget gives back. The tiles and
  // switches point into it, so the tests declare the catalogue before the frame: it is then
  // destroyed after the frame and its widgets.
  Catalogue() : view(new SVGPathView(CRect(0, 0, 1, 1))) { view->buildAll(); }
  ~Catalogue() { view->forget(); }
  SVGPathView* view;
};

// An opener with the input types of a pedal, two groups.
VLOpenTileSelector* typeOpener(const CRect& r, SVGPathView* art) {
  // The caller owns the new opener until it is added to a frame. The tests pick tiles in two ways,
  // by position (getTiles()[3] is Pitch Bend) and by value (4 for the same tile), so a change of
  // order or values here moves their probes.
  auto* o = new VLOpenTileSelector(r, nullptr, 1, 1.f, nullptr, "Input Type");
  VLPathContainer* modes = &art->svg_midi_modes;
  o->addTile({.name = "Control Change",
              .text = "CC 0..127",
              .artwork = modes,
              .value = 1,
              .tag = "CC",
              .group = 0});
  o->addTile({.name = "Dual CC",
              .text = "Two controllers",
              .artwork = modes,
              .value = 2,
              .tag = "DCC",
              .group = 0});
  o->addTile({.name = "Notes",
              .text = "Note on and off",
              .artwork = modes,
              .value = 3,
              .tag = "NT",
              .group = 0});
  o->addTile({.name = "Pitch Bend", .artwork = modes, .value = 4, .tag = "PB", .group = 1});
  o->addTile({.name = "Program Change",
              .text = "Needs firmware 2.7",
              .artwork = modes,
              .value = 5,
              .tag = "PC",
              .group = 1,
              .flagText = "F"});
  o->addTile({.name = "Aftertouch",
              .text = "Channel pressure",
              .artwork = modes,
              .value = 6,
              .colour = CColor(255, 200, 0, 255),
              .tag = "AT",
              .group = 1});
  // Has to match the group numbers above, 0 and 1, with three tiles in each.
  o->groups = 2;
  return o;
}

}  // namespace

TEST(CompositesGallery, SwitchesOpenersAndCompositeFieldsAtZoomOneAndOneAndAHalf) {
  Catalogue art;
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(kPage);

  auto* body =
      place(f, new VLMultiValueSwitch(CRect(20, 10, 80, 40), nullptr, 1, 1.f, nullptr, nullptr),
            "switch");
  body->setBody(true);
  body->addEntry("NORM", "Normal", 0);
  body->addEntry("INV", "Inverted", 1);
  body->addEntry("AUTO", "Automatic", 2);
  body->setSelectedIndex(1);
  auto* plain =
      place(f, new VLMultiValueSwitch(CRect(95, 10, 145, 40), nullptr, 2, 1.f, nullptr, nullptr),
            "two entries");
  plain->addEntry("ON", "On", 1);
  plain->addEntry("OFF", "Off", 0);
  auto* polarity = place(
      f, new VLSVG_MutliValueSwitch(CRect(160, 10, 200, 40), nullptr, 3, 1.f, nullptr, nullptr),
      "polarity");
  polarity->addEntry("+", "Straight", &art.view->svg_pol_straight);
  polarity->addEntry("-", "Reversed", &art.view->svg_pol_reversed);
  polarity->addEntry("A", "Automatic", &art.view->svg_auto_icon);
  polarity->setOnColor(kWhiteCColor);
  polarity->setSelectedIndex(1);

  auto* opener = place(f, typeOpener(CRect(215, 10, 265, 40), art.view), "opener");
  opener->showTile(opener->getTiles()[0].get());
  opener->pendingArtwork = opener->artwork;
  auto* named = place(f, typeOpener(CRect(280, 10, 400, 40), art.view), "named, pending");
  named->named = true;
  named->showTile(named->getTiles()[3].get());

  auto* channel = place(f,
                        new VLStackedNumericTextEdit(CRect(20, 60, 140, 120), nullptr, 4, 1, 16, 0,
                                                     "CHANNEL", 1.f, 12.f, nullptr),
                        "stacked");
  // The numeric child is reached after place has put the field into the frame, because the
  // children are built when the container is added. With ALL on, value 1 reads ALL.
  channel->getField()->setAllOption(true);
  channel->getField()->setValue(1.f);
  channel->setColour(CColor(255, 255, 255, 28));
  auto* smooth =
      place(f,
            new VLStackedNumericTextEditNoArrows(CRect(160, 60, 240, 130), nullptr, 5, 0, 100, 0,
                                                 "SMOOTH", 1.f, 12.f, nullptr, nullptr),
            "no arrows");
  smooth->getField()->offOption = true;
  smooth->setValue(0.35f);
  auto* smoothOff =
      place(f,
            new VLStackedNumericTextEditNoArrows(CRect(260, 60, 340, 130), nullptr, 6, 0, 100, 0,
                                                 "SMOOTH", 1.f, 12.f, nullptr, nullptr),
            "no arrows, off");
  // Same option and range as the field before, but at value 0, where title and meter turn grey;
  // the two stand side by side for comparison.
  smoothOff->getField()->offOption = true;
  smoothOff->setValue(0.f);

  auto* checked = place(f,
                        new VLCheckBoxNumericTextEdit(CRect(20, 150, 220, 180), nullptr, 7, 1, 16,
                                                      0, "Channel", 1.f, 10.f, nullptr),
                        "check box, on");
  checked->setColour(CColor(255, 255, 255, 28));
  checked->setChecked(true);
  checked->getField()->setValue(0.4f);
  auto* unchecked = place(f,
                          new VLCheckBoxNumericTextEdit(CRect(240, 150, 440, 180), nullptr, 8, 0,
                                                        127, 0, "Note / CC", 1.f, 10.f, nullptr),
                          "check box, off");
  unchecked->setColour(CColor(255, 255, 255, 28));
  unchecked->setOffText("Any");
  unchecked->setChecked(false);
  auto* option =
      place(f,
            new VLCheckBoxNumericTextEditWithOption(CRect(20, 200, 300, 230), nullptr, 9, -60, 67,
                                                    0, "Value 1", 1.f, 10.f, nullptr),
            "with option");
  option->setColour(CColor(255, 255, 255, 28));
  option->addOption("+/-", "Transpose", 0);
  option->addOption("=", "Set equal to", 1);
  option->setChecked(true);
  option->setDimmed(false);
  option->getField()->setValue(0.6f);

  renderBothZooms(f, "toolkit_composites");
  EXPECT_DOUBLE_EQ(channel->getZoom(), 1.5);
  // The rect (20, 60, 140, 120) times 1.5, which shows that zooming scaled the widget's own size
  // and not just the picture.
  EXPECT_EQ(channel->getViewSize(), CRect(30, 90, 210, 180));
  // The red bar of the named opener's pending tile, at 1.5: 1.5 pixels high from y 53.25.
  const CColor bar = f.pixel(510, 54);
  // x 510 is 340 at zoom 1, the middle of the opener's span of 280 to 400, and y 54 falls in the
  // bar. The page is a grey with equal channels, so a red 100 above green cannot come from it.
  EXPECT_GT(bar.red, 150);
  EXPECT_GT(bar.red, bar.green + 100);
}

TEST(CompositesGallery, TileGridAtZoomOneAndOneAndAHalf) {
  Catalogue art;
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(kPage);
  auto* opener = place(f, typeOpener(CRect(20, 20, 80, 50), art.view), "opener");
  opener->showTile(opener->getTiles()[1].get());
  opener->setValue(1.f);  // pressed: the grid is open
  // The grid gets its tiles from the opener. Six tiles in two columns make three rows of 60 over
  // its height of 180, or 90 at zoom 1.5. Both probes lie in the first column, 40 pixels into
  // their rows (70 - 30 and 160 - 120), so they compare like with like.
  auto* grid = f.add(new VLTileSelector(CRect(100, 20, 480, 200), nullptr, 1.f, opener));
  // The argument is a tile's value and not its position: 6 is Aftertouch, which stands at position
  // 5.
  grid->disableTile(6);
  renderBothZooms(f, "toolkit_tiles");
  // At 1.5 the rows are 90 pixels high from y 30: the selected tile ("Dual CC", second row) is
  // lighter than the first.
  EXPECT_GT(f.pixel(400, 160).red, f.pixel(400, 70).red + 30);
}

TEST(CompositesGallery, ConfirmationAtZoomOneAndOneAndAHalf) {
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(CColor(40, 90, 140, 255));
  auto* overlay = f.add(new VLConfirmation(CRect(0, 0, 500, 300), nullptr, 1.f));
  overlay->prompt(nullptr, nullptr, "Reset this input to its defaults?");
  renderBothZooms(f, "toolkit_confirmation");
  const CColor dimmed = f.pixel(20, 20);  // the page under the overlay at alpha 0.9
  // The page's blue of 140 keeps a tenth of its strength under an overlay of alpha 0.9, about 14,
  // which lies between the two limits. With no overlay it would read 140, and under an opaque
  // black one 0.
  EXPECT_LT(dimmed.blue, 30);
  EXPECT_GT(dimmed.blue, 5);
  EXPECT_EQ(f.pixel(375, 225), CColor(0, 0, 0, 255)) << "the dark band";
}

TEST(CompositesGallery, ModeChooserAtZoomOneAndOneAndAHalf) {
  Catalogue art;
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(kPage);
  auto* chooser = f.add(new VLAnimatedView(CRect(0, 0, 500, 300), nullptr, 1, 1.f));
  chooser->catalogue = art.view;
  chooser->group = 3;
  const struct {
    const char* name;
    uint32_t code;
    const char* icon;
    int32_t column;
  } items[] = {
      {"Control Change", 1, "CC", 0}, {"Dual CC", 2, "DCC", 0},       {"Notes", 3, "NT", 0},
      {"Pitch Bend", 4, "PB", 1},     {"Program Change", 5, "PC", 1}, {"Note Mode", 25, "NTM", 1},
      {"Transformer", 40, "TRAN", 2}, {"NRPN", 7, "GCID", 2},         {"Keys", 8, "KEY", 3},
      {"Sysex", 9, "SYSEX", 4},       {"Clock", 10, "CLOCK", 4},      {"Aftertouch", 11, "AT", 4},
  };
  for (const auto& item : items) chooser->addItem(item.name, item.code, item.icon, item.column);
  chooser->setAnimationMode(26);
  chooser->fadeIn();
  settle(f);
  // No real time passes here: the fade advances as the test ticks its timer period, and fifteen
  // ticks bring the level to 1. The ASSERT stops the test if it is not there yet, since the
  // pictures and the pixel probe need the full panel.
  for (int i = 0; i < 15; ++i) f.tick(VLAnimatedView::kFadePeriodMs);
  ASSERT_FLOAT_EQ(chooser->getFadeLevel(), 1.f);
  CPoint hover = chooser->getItems()[0]->cellRect.getCenter();
  // The point is in zoom 1 coordinates, and the chooser starts at the frame's origin, so the
  // cell's centre can be passed on as it is. It has to come before renderBothZooms, which changes
  // the zoom.
  chooser->onMouseMoved(hover, 0);
  renderBothZooms(f, "toolkit_mode_chooser");
  EXPECT_EQ(chooser->columnCount(), 4);
  EXPECT_EQ(f.pixel(2, 440), CColor(136, 136, 143, 255)) << "the panel's background";
}

// Pairs of one widget in two states side by side, written to toolkit_states.png, with a probe
// table: the second state must read as dimmed or disabled against the first.
TEST(CompositesGallery, DimmedAndDisabledReadAsSuch) {
  Catalogue art;
  ToolkitFrame f(500, 300);
  f.frame->setBackgroundColor(kPage);

  // Stacked channel fields, plain and dimmed (its caption greys with its field).
  VLStackedNumericTextEdit* fields[2];
  // The two fields stand 140 apart (20 to 140 and 160 to 280) and get the same value, so a
  // difference in brightness comes from the dimming.
  for (int i = 0; i < 2; ++i) {
    fields[i] =
        place(f,
              new VLStackedNumericTextEdit(CRect(20 + i * 140, 20, 140 + i * 140, 80), nullptr,
                                           4 + i, 1, 16, 0, "CHANNEL", 1.f, 12.f, nullptr),
              i ? "dimmed" : "plain");
    fields[i]->getField()->setValue(0.5f);
  }
  fields[1]->setDimmed(true);
  // The tile grid: tile "Dual CC" enabled, "Notes" disabled (its picture fades with its texts).
  auto* opener = place(f, typeOpener(CRect(300, 20, 360, 50), art.view), "opener");
  // The selected tile is drawn lighter, so "Control Change" is selected, and the two compared
  // tiles, "Dual CC" and "Notes", are both unselected.
  opener->showTile(opener->getTiles()[0].get());
  opener->setValue(1.f);
  auto* grid = f.add(new VLTileSelector(CRect(20, 110, 480, 290), nullptr, 1.f, opener));
  grid->disableTile(3);
  settle(f);
  f.drawAll();
  ASSERT_TRUE(f.frame->renderToPNG(galleryFile("toolkit_states")));

  // The brightest and the most saturated pixel of a rect (frame coordinates of a view's rect).
  auto brightest = [&](const CRect& r) {
    // An empty rect leaves the result at 0, which the check for a plain value above 0 turns into a
    // failure. The right and bottom edges are left out, as pixels there belong to the neighbour.
    int best = 0;
    for (int y = int(r.top); y < r.bottom; ++y)
      for (int x = int(r.left); x < r.right; ++x) {
        const CColor p = f.pixel(x, y);
        best = std::max(best, (p.red + p.green + p.blue) / 3);
      }
    return best;
  };
  auto frameRectOf = [](const CView* v) {
    CPoint tl = v->getViewSize().getTopLeft(), br = v->getViewSize().getBottomRight();
    v->localToFrame(tl);
    v->localToFrame(br);
    return CRect(tl.x, tl.y, br.x, br.y);
  };
  auto artworkOf = [&](int value) -> CRect {
    // The opener's tiles lead to their views in the grid, so this works once the grid has been
    // added. A tile without a view or picture gives an empty rect.
    for (const auto& t : opener->getTiles())
      if (t->value == value && t->tileView && t->tileView->getArtworkView())
        return frameRectOf(t->tileView->getArtworkView());
    return CRect();
  };
  struct Probe {
    const char* what;
    std::function<int()> plain, faded;
    int margin;
  } probes[] = {
      {"the stacked field's caption",
       [&] { return brightest(frameRectOf(fields[0]->getCaptionButton())); },
       [&] { return brightest(frameRectOf(fields[1]->getCaptionButton())); }, 30},
      {"the tile's picture", [&] { return brightest(artworkOf(2)); },
       [&] { return brightest(artworkOf(3)); }, 30},
  };
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    const int plainValue = p.plain(), fadedValue = p.faded();
    EXPECT_GT(plainValue, 0);
    // The faded one has to be clearly darker: with a plain value of 200 and a margin of 30 it may
    // reach 170 at most.
    EXPECT_GE(plainValue, fadedValue + p.margin);
  }
}
