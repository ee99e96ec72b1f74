// The snapshot list in a temporary folder: what is listed and under which name, the two orders,
// the selection through rescans, and rename and delete with their outcomes.
#include <sys/stat.h>

#include <algorithm>

#include "app/settings.h"
#include "tests/snapshots/snapshot_fixture.h"
#include "ui/snapshots/snapshot_list.h"

namespace zd::test {
namespace {

class ListTest : public SnapshotTest {
 protected:
  void SetUp() override {
    SnapshotTest::SetUp();
    selections.reset();
  }
  // A snapshot file of model m in family folder `family`, modified `age` seconds ago.
  void put(const char* family, const std::string& name, int model, int age = 0, size_t size = 260) {
    std::vector<uint8_t> bytes(size, 0);
    if (size > 0) bytes[0] = 12;
    if (size > 2) bytes[2] = uint8_t(model);
    const auto path = folderOf(family) / name;
    writeBytes(path, bytes);
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(age));
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> names;
    for (const PresetEntry& e : list.entries()) names.push_back(e.displayName);
    return names;
  }
  std::string selectedName() const { return list.hasSelection() ? shown()[list.selected()] : ""; }
  void rescan() {
    list.clear();
    list.refreshIfEmpty(ModelFamily::ZD);
  }

  SnapshotSelections selections;
  SnapshotList list{folders, selections};
};

// Listed: readable ".zdp" files (any case) of the family's models, by their name without the
// extension, dots kept. Not listed, but counted as seen: a file of another family or of no
// model, a file too short to tell, a folder. Not even seen: other extensions, hidden files.
TEST_F(ListTest, WhatIsListedAndUnderWhichName) {
  put("ZD", "a.b.zdp", 0);
  put("ZD", "plain.zdp", 4);
  put("ZD", "LOUD.ZDP", 9);
  put("ZD", "ZDT file.zdp", 1);
  put("ZD", "no model.zdp", 14);
  put("ZD", "short.zdp", 0, 0, 2);
  std::filesystem::create_directories(folderOf("ZD") / "folder.zdp");
  put("ZD", "notes.txt", 0);
  put("ZD", ".hidden.zdp", 0);
  put("ZD", "snap.zdp.bak", 0);
  put("ZDT", "other family.zdp", 1);
  EXPECT_EQ(list.scan(ModelFamily::ZD), 7);
  list.setSortMode(SnapshotSort::AToZ);
  list.sort();
  EXPECT_EQ(shown(), (std::vector<std::string>{"LOUD", "a.b", "plain"}));
  const PresetEntry& a = list.entries()[1];
  EXPECT_EQ(a.fileName, "a.b.zdp");
  EXPECT_EQ(a.configVersion, 12);
  EXPECT_EQ(a.modelByte, 0);
  EXPECT_GT(a.modifiedTime, 1600000000);
}

// Files that are not plain snapshot files in the family folder: a link to a snapshot elsewhere
// (listed and read through the link), a link to /dev/zero, a link loop and a pipe (neither
// listed nor loaded, and nothing hangs on them). Deleting or overwriting through the link
// touches the link only; the snapshot elsewhere stays as it was.
TEST_F(ListTest, LinksPipesAndDevicesInTheFolder) {
  namespace fs = std::filesystem;
  const fs::path folder = folderOf("ZD");
  fs::create_directories(folder);
  std::vector<uint8_t> elsewhere(260, 0x11);
  elsewhere[0] = 12;
  elsewhere[2] = 4;
  writeBytes(temp.path() / "outside" / "real.zdp", elsewhere);
  fs::create_symlink(temp.path() / "outside" / "real.zdp", folder / "linked.zdp");
  fs::create_symlink("/dev/zero", folder / "zero.zdp");
  fs::create_symlink(folder / "loop.zdp", folder / "loop.zdp");
  ASSERT_EQ(mkfifo((folder / "pipe.zdp").c_str(), 0600), 0);

  struct Case {
    const char* file;
    bool usable;
  };
  const Case cases[] = {
      {"linked.zdp", true}, {"zero.zdp", false}, {"loop.zdp", false}, {"pipe.zdp", false}};
  const int box = addCurrentBox(0, 0);
  EXPECT_EQ(list.scan(ModelFamily::ZD), 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const bool listed = std::any_of(list.entries().begin(), list.entries().end(),
                                    [&](const PresetEntry& e) { return e.fileName == c.file; });
    EXPECT_EQ(listed, c.usable);
    const uint8_t words[8] = {12, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(capture.snapshotReadFile((folder / c.file).c_str(), words), c.usable ? 4 : -1);
  }

  // Overwrite through the link: the link becomes a snapshot of its own.
  ASSERT_EQ(capture.start("linked.zdp", CaptureTarget::Replace), CaptureStart::Started);
  feed(box, dumpOf(0, 0, 12));
  EXPECT_FALSE(fs::is_symlink(folder / "linked.zdp"));
  EXPECT_EQ(readBytes(folder / "linked.zdp").size(), 260u);
  EXPECT_EQ(readBytes(temp.path() / "outside" / "real.zdp"), elsewhere);

  // Delete through a link: the link goes.
  fs::remove(folder / "linked.zdp");
  fs::create_symlink(temp.path() / "outside" / "real.zdp", folder / "linked.zdp");
  list.setSortMode(SnapshotSort::AToZ);
  rescan();
  ASSERT_EQ(shown(), std::vector<std::string>{"linked"});
  list.select(0);
  EXPECT_EQ(list.deleteSelected(), SnapshotOutcome::Deleted);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "linked.zdp")));
  EXPECT_EQ(readBytes(temp.path() / "outside" / "real.zdp"), elsewhere);
}

// "Recent" puts the newest first; "A-Z" orders by byte value, upper case first and a name
// before the longer names it starts; equal keys fall back to the file name.
TEST_F(ListTest, SortOrders) {
  put("ZD", "apple.zdp", 0, 30);
  put("ZD", "Zebra.zdp", 0, 10);
  put("ZD", "app.zdp", 0, 20);
  put("ZD", "app.ZDP", 0, 20);
  put("ZD", "mango.zdp", 0, 0);
  list.scan(ModelFamily::ZD);
  list.setSortMode(SnapshotSort::Recent);
  list.sort();
  EXPECT_EQ(shown(), (std::vector<std::string>{"mango", "Zebra", "app", "app", "apple"}));
  EXPECT_EQ(list.entries()[2].fileName, "app.ZDP");
  list.setSortMode(SnapshotSort::AToZ);
  EXPECT_EQ(shown(), (std::vector<std::string>{"Zebra", "app", "app", "apple", "mango"}));
}

TEST_F(ListTest, TheSortModeStartsFromTheSettings) {
  appSettings().sortBy = 1;
  EXPECT_EQ(SnapshotList(folders, selections).sortMode(), SnapshotSort::AToZ);
  appSettings().sortBy = 0;
  EXPECT_EQ(SnapshotList(folders, selections).sortMode(), SnapshotSort::Recent);
}

// The selected file stays selected when a rescan moves it; once it is gone the remembered row
// is selected; a new capture moves the remembered row down by one.
TEST_F(ListTest, TheSelectionIsKeptThroughRescans) {
  put("ZD", "b.zdp", 0);
  put("ZD", "c.zdp", 0);
  list.setSortMode(SnapshotSort::AToZ);
  rescan();
  EXPECT_EQ(list.selected(), -1);
  list.select(0);
  put("ZD", "a.zdp", 0);
  rescan();
  EXPECT_EQ(selectedName(), "b");
  EXPECT_EQ(list.selected(), 1);
  EXPECT_EQ(selections.get(ModelFamily::ZD), 1);

  std::filesystem::remove(folderOf("ZD") / "b.zdp");  // gone behind the list's back
  rescan();
  EXPECT_EQ(selectedName(), "c");

  list.noteSaved();
  EXPECT_TRUE(list.entries().empty());
  EXPECT_EQ(selections.get(ModelFamily::ZD), 2);
  // A list of another family remembers nothing of this one.
  EXPECT_EQ(selections.get(ModelFamily::ZDT), -1);
  selections.set(ModelFamily::Unknown, 3);
  EXPECT_EQ(selections.get(ModelFamily::Unknown), -1);
}

// Deleting the last row moves the remembered row up to the new last one; deleting a file that
// is already gone is announced as a failure.
TEST_F(ListTest, DeletingTheLastRow) {
  for (const char* name : {"a.zdp", "b.zdp", "c.zdp"}) put("ZD", name, 0);
  list.setSortMode(SnapshotSort::AToZ);
  rescan();
  list.select(2);
  EXPECT_EQ(list.deleteSelected(), SnapshotOutcome::Deleted);
  EXPECT_FALSE(std::filesystem::exists(folderOf("ZD") / "c.zdp"));
  rescan();
  EXPECT_EQ(shown(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(selectedName(), "b");

  std::filesystem::remove(folderOf("ZD") / "b.zdp");
  EXPECT_EQ(list.deleteSelected(), SnapshotOutcome::NotDeleted);
  rescan();
  EXPECT_EQ(selectedName(), "a");
  EXPECT_EQ(list.deleteSelected(), SnapshotOutcome::Deleted);
  rescan();
  EXPECT_TRUE(list.entries().empty());
  EXPECT_FALSE(list.hasSelection());
  EXPECT_EQ(list.deleteSelected(), SnapshotOutcome::NotDeleted);
}

// A rename keeps the renamed row selected; a name in use, a refused name or no selection
// renames nothing.
TEST_F(ListTest, Rename) {
  put("ZD", "old.zdp", 0);
  put("ZD", "taken.zdp", 0);
  list.setSortMode(SnapshotSort::AToZ);
  rescan();
  list.select(0);
  struct Case {
    const char* name;
    SnapshotOutcome outcome;
  };
  for (const Case& c : std::vector<Case>{{"taken", SnapshotOutcome::NameInUse},
                                         {"taken.zdp", SnapshotOutcome::NameInUse},
                                         {"../up", SnapshotOutcome::NotRenamed},
                                         {"a:b", SnapshotOutcome::NotRenamed},
                                         {"tab\there", SnapshotOutcome::NotRenamed},
                                         {"", SnapshotOutcome::NotRenamed}}) {
    EXPECT_EQ(list.renameSelected(c.name), c.outcome) << c.name;
    EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"old.zdp", "taken.zdp"})) << c.name;
  }
  EXPECT_EQ(list.renameSelected("new.name"), SnapshotOutcome::Renamed);
  EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"new.name.zdp", "taken.zdp"}));
  rescan();
  EXPECT_EQ(selectedName(), "new.name");

  list.select(-1);
  EXPECT_EQ(list.renameSelected("other"), SnapshotOutcome::NotRenamed);
}

}  // namespace
}  // namespace zd::test
