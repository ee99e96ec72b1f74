// One snapshot, "kept", of the box the window shows, saved through the window into the family's
// emptied snapshot folder and selected in the snapshot page's list: where the questions of a
// snapshot's delete and overwrite are asked. Header-only: link zd_editor_harness.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "device/catalogue.h"
#include "tests/support/editor_harness.h"
#include "ui/editor/editor.h"
#include "ui/editor/snapshot_page_link.h"
#include "ui/snapshots/preset_list.h"
#include "ui/snapshots/preset_manager.h"

namespace zd::test {

struct KeptSnapshot {
  // The snapshot page opened on the family of the model, "kept" saved and its row selected.
  void make(EditorHarness& h, int modelIndex) {
    Editor& e = h.editor();
    folder = e.snapshotLink().folders().folderOf(modelFamily(modelIndex));
    ASSERT_FALSE(folder.empty());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    h.click("vprs");
    ASSERT_TRUE(h.idleUntil([&] { return e.snapshotPage != nullptr; }));
    h.click("svcf");
    ASSERT_TRUE(h.idleUntil([&] { return e.nameEntry != nullptr; }));
    for (int i = 0; i < 2; ++i) h.idle();
    h.type("file", "kept");
    ASSERT_TRUE(
        h.idleUntil([&] { return std::filesystem::exists(file()) && e.nameEntry == nullptr; }));
    ASSERT_TRUE(h.settle());
    saved = bytes();
    PresetList* list = e.snapshotPage->list();
    VSTGUI::CPoint row = list->rowRect(0).getCenter();
    list->localToFrame(row);
    h.frame()->onMouseMoved(row, VSTGUI::CButtonState());
    h.frame()->onMouseDown(row, VSTGUI::CButtonState(VSTGUI::kLButton));
    h.frame()->onMouseUp(row, VSTGUI::CButtonState(VSTGUI::kLButton));
    ASSERT_TRUE(h.settle());
  }
  // The centre of one of the row's icons, in frame coordinates.
  VSTGUI::CPoint iconAt(EditorHarness& h, PresetList::Icon icon) const {
    PresetList* list = h.editor().snapshotPage->list();
    VSTGUI::CPoint p = list->iconRect(list->rowRect(0), icon, false).getCenter();
    return list->localToFrame(p);
  }
  std::filesystem::path file() const { return std::filesystem::path(folder) / "kept.zdp"; }
  // The file as it is now.
  std::vector<char> bytes() const {
    std::ifstream in(file(), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  }

  std::string folder;
  std::vector<char> saved;  // the file as it was saved
};

}  // namespace zd::test
