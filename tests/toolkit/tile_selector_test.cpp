/*
 * Exercises a grid of selectable tiles and the opener button whose records it is built from. The
 * opener holds the tile records and the value shown. The grid makes one view per record and notes
 * that view in the record. A press on a tile travels from the grid to the opener, which takes over
 * the tile and is then the control the listener hears about. The tests therefore fill the opener
 * first and construct the grid afterwards. Several of them also check what is left in the opener
 * once the grid has been removed.
 */
#include "ui/artwork/vl_tile_selector.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/button_rig.h"
#include "tests/support/mouse_script.h"
#include "tests/support/toolkit_frame.h"
#include "tests/toolkit/composites_support.h"
#include "ui/artwork/vl_open_tile_selector.h"

using namespace VSTGUI;
using zd::test::centreOf;
using zd::test::MouseScript;
using zd::test::press;
using zd::test::RecordingListener;
using Square = zd::test::SquareArtwork;
using zd::test::ToolkitFrame;

namespace {

const CColor kRed(255, 0, 0, 255);

// The container that holds the opener on a page: it builds the opener with three tiles and
// builds it again (a new opener) whenever its size changes.
class OpenerPage : public VLContainer {
 public:
  OpenerPage(const CRect& r, IControlListener* listener, VLPathContainer* art)
      : VLContainer(r, 1.f, listener, nullptr), art_(art) {}
  void createChildren() override {
    // The rectangle starts at 0, 0 because a child's position is relative to its container,
    // wherever the page itself lies.
    opener = new VLOpenTileSelector(CRect(0, 0, getWidth(), getHeight()), getChildListener(), 42,
                                    getScaledUnit(), nullptr, "Input Type");
    opener->addTile({.name = "CC", .text = "Control Change", .artwork = art_, .value = 1});
    opener->addTile({.name = "Note", .text = "Notes", .artwork = art_, .value = 2});
    opener->addTile({.name = "PB", .artwork = art_, .value = 3});
    ++builds;
    addView(opener);
  }
  // The page keeps a plain pointer, so it is cleared when the children go; the next
  // createChildren() sets it to the new opener.
  void childrenRemoved() override { opener = nullptr; }

  VLOpenTileSelector* opener = nullptr;
  int builds = 0;

 private:
  VLPathContainer* art_;
};

// Reads one colour channel as the brightness. Eight bits cannot hold 0.35 exactly (89 / 255 is
// 0.349), hence the tolerance of 0.01 in the checks.
double lightOf(const VLSelectorTile* tile) { return tile->getBackgroundColor().red / 255.; }

class TileSelectorTest : public ::testing::Test {
 protected:
  // Each call adds another opener to the frame at the same place with the same tag, so a test can
  // compare two of them.
  VLOpenTileSelector* opener(int groups = 1) {
    auto* o = f.add(
        new VLOpenTileSelector(CRect(10, 10, 60, 40), &listener, 42, 1.f, nullptr, "Input Type"));
    o->groups = groups;
    return o;
  }

  ToolkitFrame f{500, 300};
  RecordingListener listener;
  Square art{kRed};
};

TEST_F(TileSelectorTest, RecordsCopyTheirArgumentsWithinTheirSizes) {
  VLOpenTileSelector* o = opener();
  // Both strings are longer than a record keeps: 70 characters against 63 for the name, 140
  // against 127 for the text.
  const std::string longName(70, 'n'), longText(140, 't');
  int data = 0;
  TileRecord* r = o->addTile({.name = longName.c_str(),
                              .text = longText.c_str(),
                              .artwork = &art,
                              .value = 9,
                              .colour = kRed,
                              .data = &data,
                              .tag = "LONGTAG9X",
                              .group = 3,
                              .flagText = "Xylo",
                              .artworkMode = 2});
  EXPECT_EQ(std::string(r->name), longName.substr(0, 63));
  EXPECT_EQ(std::string(r->text), longText.substr(0, 127));
  EXPECT_EQ(std::string(r->tag), std::string("LONGTAG9X").substr(0, VLSVG_Common::kIdSize - 1));
  EXPECT_TRUE(r->flagged);
  // Of the flag text "Xylo" the record keeps the first character, and having a flag text is what
  // marks it as flagged.
  EXPECT_EQ(r->flagCharacter, 'X');
  EXPECT_EQ(r->data, &data);
  EXPECT_EQ(r->group, 3);
  // A record has no view until a grid is built from its opener.
  EXPECT_EQ(r->tileView, nullptr);
  // With no arguments given, the name still reads as an empty string and the colour is opaque
  // white.
  TileRecord* bare = o->addTile({});
  EXPECT_STREQ(bare->name, "");
  EXPECT_FALSE(bare->flagged);
  EXPECT_EQ(bare->colour, CColor(255, 255, 255, 255));
  EXPECT_EQ(o->getTileCount(), 2);
  EXPECT_EQ(o->getTiles().back().get(), bare) << "appended in order";
}

TEST_F(TileSelectorTest, ShowTileChangesTheFaceUnlessKeptOrFlagged) {
  VLOpenTileSelector* o = opener();
  Square other(CColor(0, 0, 255, 255));
  TileRecord* cc = o->addTile({.name = "CC", .artwork = &art, .value = 1, .tag = "CCT"});
  TileRecord* flagged = o->addTile({.name = "Old", .artwork = &other, .value = 2, .flagText = "!"});
  o->showTile(cc);
  EXPECT_EQ(o->getShownValue(), 1);
  EXPECT_EQ(o->artwork, &art);
  EXPECT_STREQ(o->getShownName(), "CC");
  EXPECT_STREQ(o->tileTag, "CCT");
  // The first showTile() may have asked for a redraw, so the mark is cleared to let the check
  // below speak for the flagged tile alone.
  o->setDirty(false);
  o->showTile(flagged);
  EXPECT_EQ(o->getShownValue(), 2) << "the value changes";
  EXPECT_EQ(o->artwork, &art) << "the face stays";
  EXPECT_STREQ(o->getShownName(), "CC");
  EXPECT_FALSE(o->isDirty()) << "without a redraw";

  VLOpenTileSelector* kept = opener();
  kept->keepFace = true;
  kept->showTile(kept->addTile({.name = "CC", .artwork = &art, .value = 5}));
  EXPECT_EQ(kept->getShownValue(), 5);
  EXPECT_EQ(kept->artwork, nullptr);
  EXPECT_STREQ(kept->getShownName(), "");
  // A null record is accepted and leaves the value at 2, set by the flagged tile.
  o->showTile(nullptr);
  EXPECT_EQ(o->getShownValue(), 2);
}

TEST_F(TileSelectorTest, MaxTilesPerGroupCountsGroupsZeroToNine) {
  struct Case {
    int groups;
    std::vector<int> tileGroups;
    int expected;
  };
  // With two groups, {0, 0, 1} gives 2 because group 0 holds two tiles. With one group the group
  // numbers do not matter and all three count. In {-1, 10, 12, 1} only the last tile lies in a
  // counted group, so the result is 1.
  for (const Case& c : {Case{2, {0, 0, 1}, 2}, Case{1, {0, 0, 1}, 3}, Case{3, {2, 2, 2, 0}, 3},
                        Case{2, {-1, 10, 12, 1}, 1}, Case{2, {}, 0}}) {
    VLOpenTileSelector* o = opener(c.groups);
    for (int g : c.tileGroups) o->addTile({.group = g});
    EXPECT_EQ(o->maxTilesPerGroup(), c.expected) << c.groups << " groups";
  }
}

TEST_F(TileSelectorTest, APendingArtworkShowsARedBarUntilItIsShown) {
  f.frame->setBackgroundColor(CColor(0, 0, 0, 255));
  auto* o =
      f.add(new VLOpenTileSelector(CRect(10, 10, 60, 30), nullptr, 42, 1.f, nullptr, nullptr));
  Square green(CColor(0, 255, 0, 255)), blue(CColor(0, 0, 255, 255));
  // The bar: half the width, one unit high at the top of the lowest 15 % (y 27..28).
  const int barX = 35, barY = 27;
  o->pendingArtwork = &blue;
  f.idle();
  EXPECT_EQ(f.pixel(barX, barY), CColor(0, 0, 0, 255)) << "no bar while no artwork is shown";

  o->showTile(o->addTile({.name = "CC", .artwork = &green, .value = 1}));
  f.idle();
  EXPECT_EQ(f.pixel(barX, barY), kRed) << "the box has not confirmed the tile yet";
  // Syncing makes the pending artwork the shown one, so the two no longer differ and the bar goes.
  o->syncShownTile();
  EXPECT_EQ(o->artwork, &blue);
  f.idle();
  EXPECT_EQ(f.pixel(barX, barY), CColor(0, 0, 255, 255)) << "the pending artwork is now shown";
  o->setDirty(false);
  o->syncShownTile();
  EXPECT_FALSE(o->isDirty()) << "nothing to do";
  o->keepFace = true;
  o->pendingArtwork = &green;
  // The fields above were written directly after the dirty mark was cleared, so the redraw is
  // requested by hand; otherwise the old pixel would stay and prove nothing.
  o->setDirty(true);
  f.idle();
  EXPECT_EQ(f.pixel(barX, barY), CColor(0, 0, 255, 255)) << "no bar on a kept face";
}

// Tiles are 2 base units narrower and lower than their cells with one group, 1 with more.
TEST_F(TileSelectorTest, OneGroupPutsEveryTileInOneColumnWithTheValueShownSelected) {
  VLOpenTileSelector* o = opener();
  for (int v = 1; v <= 4; ++v) o->addTile({.name = "T", .artwork = &art, .value = v});
  // Repeats the value 3 of the third record but carries a flag, to show that an equal value alone
  // does not select a tile.
  o->addTile({.name = "X", .artwork = &art, .value = 3, .flagText = "*"});
  // The tile is shown before the grid exists, so the grid has to pick up the selection while it is
  // being built.
  o->showTile(o->getTiles()[2].get());
  auto* grid = f.add(new VLTileSelector(CRect(100, 50, 300, 300), &listener, 1.f, o));
  EXPECT_EQ(grid->getTag(), 42);
  ASSERT_EQ(grid->getTileViews().size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    const VLSelectorTile* tile = grid->getTileViews()[i];
    // The grid is 200 by 250, so five tiles get cells of 200 by 50, inset by 1 on each side. The
    // rectangle is relative to the grid: for i = 2 it is (1, 101, 199, 149).
    EXPECT_EQ(tile->getViewSize(), CRect(1, 1 + 50. * i, 199, 49 + 50. * i)) << i;
    EXPECT_EQ(o->getTiles()[i]->tileView, tile);
    EXPECT_EQ(tile->isSelected(), i == 2) << "a flagged tile of the value is not selected";
    // The artwork's width is a fraction of the tile's: cell height over cell width, enlarged by
    // 1.2, which gives 0.3 here.
    EXPECT_FLOAT_EQ(tile->artworkWidth, 50.f / 200.f * 1.2f);
  }
  VLSelectorTile* selected = grid->getTileViews()[2];
  EXPECT_NEAR(lightOf(selected), 0.5, 0.01);
  EXPECT_NEAR(lightOf(grid->getTileViews()[0]), 0.35, 0.01);
  EXPECT_TRUE(grid->getTileViews()[4]->isUnsupported());

  CPoint p = centreOf(selected);
  selected->onMouseEntered(p, 0);
  EXPECT_NEAR(lightOf(selected), 0.6, 0.01);
  selected->onMouseExited(p, 0);
  // After the pointer has left, a selected tile rests at 0.45, not at the 0.5 it had when the grid
  // was built.
  EXPECT_NEAR(lightOf(selected), 0.45, 0.01);
}

TEST_F(TileSelectorTest, GroupsBecomeColumnsWithOneUnitOfMargin) {
  VLOpenTileSelector* o = opener(2);
  o->addTile({.name = "a", .group = 1});
  o->addTile({.name = "b", .group = 0});
  o->addTile({.name = "c", .group = 1});
  // Two groups split the width of 200 into columns of 100. The fuller group has two tiles, so the
  // rows are 50 high, and the margin of 1 leaves 0.5 on each side.
  auto* grid = f.add(new VLTileSelector(CRect(0, 0, 200, 100), nullptr, 1.f, o));
  ASSERT_EQ(grid->getTileViews().size(), 3u);
  // The views are ordered group by group, so their indices differ from those of the records: "b"
  // was added second but is the first view.
  EXPECT_STREQ(grid->getTileViews()[0]->getName(), "b") << "group 0 first";
  EXPECT_EQ(grid->getTileViews()[0]->getViewSize(), CRect(0.5, 0.5, 99.5, 49.5));
  EXPECT_EQ(grid->getTileViews()[1]->getViewSize(), CRect(100.5, 0.5, 199.5, 49.5));
  EXPECT_EQ(grid->getTileViews()[2]->getViewSize(), CRect(100.5, 50.5, 199.5, 99.5));
}

TEST_F(TileSelectorTest, AChosenTileIsShownOnTheOpenerAndTheOpenerReported) {
  VLOpenTileSelector* o = opener();
  o->addTile({.name = "CC", .artwork = &art, .value = 1});
  o->addTile({.name = "Note", .artwork = &art, .value = 2});
  auto* grid = f.add(new VLTileSelector(CRect(100, 100, 300, 200), &listener, 1.f, o));
  o->setValue(1.f);  // the opener's press opened the grid
  MouseScript mouse{f.frame};
  // Two tiles share the height from y 100 to 200, so y 175 falls in the second one. The choice is
  // complete on the press, which is why no move or release is asked for.
  EXPECT_EQ(mouse.down(200, 175), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
  ASSERT_EQ(listener.count(), 1);
  EXPECT_EQ(o->getShownValue(), 2);
  EXPECT_STREQ(o->getShownName(), "Note");
  EXPECT_EQ(o->tileChosen, 1);
  EXPECT_TRUE(grid->wasChosen());

  grid->valueChanged(o);  // not a tile's label
  EXPECT_EQ(listener.count(), 1);
  // Removing the grid must undo what it left in the opener: the pressed value goes back to 0 and
  // the records drop their view pointers.
  f.frame->removeView(grid);
  EXPECT_EQ(o->getValue(), 0.f) << "the opener shows released";
  EXPECT_EQ(o->getTiles()[1]->tileView, nullptr) << "records no longer point at dead tiles";
}

TEST_F(TileSelectorTest, AListenerThatClosesTheGridOnTheChoiceIsSafe) {
  VLOpenTileSelector* o = opener();
  o->addTile({.name = "CC", .artwork = &art, .value = 7});
  auto* grid = f.add(new VLTileSelector(CRect(100, 100, 300, 200), &listener, 1.f, o));
  // The listener runs while the grid is still handling the press, so the grid is taken out of the
  // frame in the middle of its own call.
  listener.onChange = [&](CControl* c) {
    EXPECT_EQ(c, o);
    f.frame->removeView(grid);
  };
  MouseScript mouse{f.frame};
  mouse.down(200, 150);
  // The release arrives when the grid is already gone and must not count as a second choice.
  mouse.up(200, 150);
  EXPECT_EQ(listener.count(), 1);
  EXPECT_EQ(o->getShownValue(), 7);
  EXPECT_EQ(o->getTiles()[0]->tileView, nullptr);
}

// The page rebuilds its children (a new opener) while the grid of the old opener is open: the
// grid keeps the old opener alive, the choice reaches it, and nothing touches freed memory.
TEST_F(TileSelectorTest, TheOpenersContainerRebuiltWhileTheGridIsOpen) {
  auto* page = f.add(new OpenerPage(CRect(10, 10, 110, 40), &listener, &art));
  VLOpenTileSelector* old = page->opener;
  ASSERT_NE(old, nullptr);
  auto* grid = f.add(new VLTileSelector(CRect(100, 100, 300, 250), &listener, 1.f, old));
  // The size grows from 100 by 30 to 150 by 45, which makes the page drop its opener and build a
  // second one.
  page->setViewRect(CRect(10, 10, 160, 55), true, true);
  ASSERT_EQ(page->builds, 2);
  EXPECT_NE(page->opener, old);
  EXPECT_EQ(old->getParentView(), nullptr);

  MouseScript mouse{f.frame};
  // Three tiles share a height of 150, so the third covers y 200 to 250.
  mouse.down(200, 225);  // the third tile
  ASSERT_EQ(listener.count(), 1);
  EXPECT_EQ(grid->getOpener(), old);
  EXPECT_EQ(old->getShownValue(), 3);
  EXPECT_EQ(old->tileChosen, 1);
  EXPECT_EQ(page->opener->getShownValue(), 0) << "the new opener is not touched";
  // Tiles are still looked up by value although the opener has left its page: value 2 is the
  // second tile, index 1.
  grid->disableTile(2);
  EXPECT_FALSE(grid->getTileViews()[1]->isEnabled());
  f.frame->removeView(grid);  // releases the old opener, which goes now
  f.idle();
}

TEST_F(TileSelectorTest, DisableTileGreysTheTileOfTheValue) {
  VLOpenTileSelector* o = opener();
  o->addTile({.name = "A", .text = "first", .artwork = &art, .value = 1});
  o->addTile({.name = "B", .artwork = &art, .value = 2});
  auto* grid = f.add(new VLTileSelector(CRect(100, 100, 300, 200), &listener, 1.f, o));
  // No tile has the value 99, so this call changes nothing; the next one greys the tile whose
  // value is 1, at index 0.
  grid->disableTile(99);
  grid->disableTile(1);
  VLSelectorTile* tile = grid->getTileViews()[0];
  EXPECT_FALSE(tile->isEnabled());
  // The tile's labels and artwork are views of their own, so each has to be disabled along with
  // it.
  EXPECT_FALSE(tile->getNameLabel()->isEnabled());
  EXPECT_FALSE(tile->getTextLabel()->isEnabled());
  EXPECT_FALSE(tile->getArtworkView()->isEnabled());
  EXPECT_TRUE(grid->getTileViews()[1]->isEnabled());
  MouseScript mouse{f.frame};
  mouse.down(200, 125);
  EXPECT_EQ(listener.count(), 0) << "a greyed tile takes no choice";
  CPoint p = centreOf(tile);
  tile->onMouseEntered(p, 0);
  EXPECT_NEAR(lightOf(tile), 0.35, 0.01) << "and no hover look";
}

}  // namespace
