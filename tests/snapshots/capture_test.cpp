// The capture: a box's dump collected into a snapshot file of its family, the moment a dump is
// complete, what ends a capture without a file, and the names files are saved under.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "tests/snapshots/snapshot_fixture.h"

namespace zd::test {
namespace {

const char* familyFolder(int model) {
  switch (model) {
    case 1:
    case 3:
    case 6:
    case 12: return "ZDT";
    case 2:
    case 5: return "ZDX";
    case 8:
    case 10: return "ZDXN4";
    default: return "ZD";
  }
}

using CaptureTest = SnapshotTest;

// Every model 0..12, with a configuration version before and after the one that brought the
// model header to the later one- and four-input models. The file appears with the report that
// completes the dump, holds every byte of it at its place, and a model header the model does not
// need is neither waited for nor written.
TEST_F(CaptureTest, EveryModelsDumpBecomesItsFileByteForByte) {
  for (int model = 0; model < 13; ++model) {
    for (uint8_t version : {uint8_t(10), uint8_t(12)}) {
      SCOPED_TRACE("model " + std::to_string(model) + " version " + std::to_string(version));
      port.clearBoxes();
      port.clearWritten();
      outcomes.outcomes.clear();
      const int box = addCurrentBox(model, 3);
      const std::string name = "m" + std::to_string(model) + "v" + std::to_string(version);
      ASSERT_EQ(capture.start(name, CaptureTarget::NewFile), CaptureStart::Started);
      ASSERT_EQ(port.describeWritten(), (std::vector<std::string>{"cmd 96 in 0 v 0"}));

      const bool headerNeeded =
          model == 2 || model == 5 || model == 8 || model == 10 || (model >= 3 && version >= 11);
      const std::vector<Report64> dump = dumpOf(model, 3, version);
      const std::filesystem::path file = folderOf(familyFolder(model)) / (name + ".zdp");
      // The model header comes last: without it the dump completes with the last part.
      const size_t completing = headerNeeded ? dump.size() - 1 : dump.size() - 2;
      for (size_t i = 0; i < dump.size(); ++i) {
        const bool taken =
            capture.snapshotCaptureStep(devicePort().addressOfDevice(box), dump[i].data());
        EXPECT_EQ(taken, i <= completing) << "report " << i;
        EXPECT_EQ(std::filesystem::exists(file), i >= completing) << "report " << i;
      }
      EXPECT_EQ(readBytes(file), fileOfDump(model, dump, headerNeeded));
      EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::Saved}));
      EXPECT_EQ(capture.lastSavedFile(), name + ".zdp");
      EXPECT_FALSE(capture.active());
    }
  }
}

// Reports of another box go on to the decoder; reports naming a jack or part the family does
// not have are taken but fill nothing; the order of the reports does not matter.
TEST_F(CaptureTest, OtherBoxesAndStrayReportsDoNotDisturbADump) {
  const int other = port.addBox(0, 1);
  const int box = addCurrentBox(2, 0);
  ASSERT_EQ(capture.start("three", CaptureTarget::NewFile), CaptureStart::Started);
  std::vector<Report64> dump = dumpOf(2, 0, 12);
  std::reverse(dump.begin() + 1, dump.end());  // the status first, the rest backwards
  const std::vector<Report64> strays = {dumpReport(0x8E, 3, 0, 1), dumpReport(0x80, 3, 0, 2),
                                        dumpReport(0x80, 0, 4, 3), dumpReport(0x80, 0xFF, 0xFF, 4),
                                        dumpReport(0x99, 0, 0, 5)};
  EXPECT_EQ(feed(other, {dump[0]}), 0);
  EXPECT_EQ(feed(box, {dump[0]}), 1);
  EXPECT_EQ(feed(box, strays), int(strays.size()));
  EXPECT_EQ(feed(box, std::vector<Report64>(dump.begin() + 1, dump.end() - 1)),
            int(dump.size()) - 2);
  EXPECT_TRUE(capture.active());
  EXPECT_EQ(feed(box, {dump.back()}), 1);
  EXPECT_EQ(readBytes(folderOf("ZDX") / "three.zdp"), fileOfDump(2, dump, true));
}

// Two boxes of one model and colour (one record, one family folder): while the shown one's
// capture runs, its twin sends a whole dump of other values first. The file holds the shown box's
// dump alone.
TEST_F(CaptureTest, ATwinsDumpNeverBecomesTheFile) {
  const int twin = port.addBox(2, 0);
  const int box = addCurrentBox(2, 0);
  ASSERT_EQ(capture.start("twins", CaptureTarget::NewFile), CaptureStart::Started);
  const std::vector<Report64> own = dumpOf(2, 0, 12);
  std::vector<Report64> twins = own;
  for (Report64& r : twins)
    if (r[0] == 0x80) r[10] ^= 0x5A;  // the twin's parts hold other values
  EXPECT_EQ(feed(twin, twins), 0);
  EXPECT_TRUE(capture.active());
  EXPECT_EQ(feed(box, own), int(own.size()));
  EXPECT_EQ(readBytes(folderOf("ZDX") / "twins.zdp"), fileOfDump(2, own, true));
}

// A capture ends without a file when the current box changes (another box made current, the
// box unplugged, or another box in its place) or when its dump stays incomplete for too long;
// the end is announced, later reports of the box go to the decoder again, and what arrived of
// the cancelled dump never counts toward the next capture.
TEST_F(CaptureTest, BoxChangeAndTimeOutCancelWithoutAFile) {
  struct Case {
    const char* what;
    std::function<void(FakeDevicePort&, int box, ManualClock&)> trigger;
    SnapshotOutcome outcome;
  };
  const std::vector<Case> cases = {
      {"another box made current",
       [](FakeDevicePort&, int, ManualClock&) { chooseCurrentDevice(1); },
       SnapshotOutcome::CancelledBoxChanged},
      {"box unplugged", [](FakeDevicePort& p, int box, ManualClock&) { p.setOpen(box, false); },
       SnapshotOutcome::CancelledBoxChanged},
      {"another box in its place",
       [](FakeDevicePort& p, int, ManualClock&) {
         p.clearBoxes();
         p.addBox(1, 5);
       },
       SnapshotOutcome::CancelledBoxChanged},
      {"no complete dump in time",
       [](FakeDevicePort&, int, ManualClock& c) { c.advance(kSnapshotCaptureTimeoutMs + 1); },
       SnapshotOutcome::CancelledNoAnswer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port.clearBoxes();
    outcomes.outcomes.clear();
    const int box = addCurrentBox(1, 2);
    port.addBox(1, 4);
    ASSERT_EQ(capture.start("cut", CaptureTarget::NewFile), CaptureStart::Started);
    std::vector<Report64> dump = dumpOf(1, 2, 12);
    const Report64 lastPart = dump[dump.size() - 2];
    dump.erase(dump.end() - 2);  // one part never comes
    EXPECT_EQ(feed(box, dump), int(dump.size()));
    clock.advance(kSnapshotCaptureTimeoutMs);
    capture.snapshotCaptureIdle();
    EXPECT_TRUE(capture.active()) << "still in time";

    c.trigger(port, box, clock);
    capture.snapshotCaptureIdle();
    EXPECT_FALSE(capture.active());
    EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{c.outcome}));
    EXPECT_FALSE(capture.snapshotCaptureStep(devicePort().addressOfDevice(box), lastPart.data()));
    EXPECT_TRUE(filesIn("ZDT").empty());

    // A new capture of the box needs its whole dump again.
    port.clearBoxes();
    addCurrentBox(1, 2);
    ASSERT_EQ(capture.start("again", CaptureTarget::NewFile), CaptureStart::Started);
    EXPECT_EQ(feed(box, {dump[0], lastPart}), 2);
    EXPECT_TRUE(capture.active());
    capture.snapshotCaptureIdle();
    clock.advance(kSnapshotCaptureTimeoutMs + 1);
    capture.snapshotCaptureIdle();
  }
}

// A report of the capturing box that arrives after the current box changed cancels the
// capture at once and is not taken.
TEST_F(CaptureTest, AReportAfterABoxChangeIsNotTaken) {
  const int box = addCurrentBox(0, 0);
  port.addBox(0, 1);
  ASSERT_EQ(capture.start("", CaptureTarget::NewFile), CaptureStart::Started);
  const std::vector<Report64> dump = dumpOf(0, 0, 12);
  EXPECT_TRUE(capture.snapshotCaptureStep(devicePort().addressOfDevice(box), dump[0].data()));
  chooseCurrentDevice(1);
  EXPECT_FALSE(capture.snapshotCaptureStep(devicePort().addressOfDevice(box), dump[1].data()));
  EXPECT_EQ(outcomes.outcomes,
            (std::vector<SnapshotOutcome>{SnapshotOutcome::CancelledBoxChanged}));
}

// Names: ".zdp" is added unless the name ends in it (in any case); an empty name is replaced by
// the local time; a name that could leave the folder is refused before the box is asked.
TEST_F(CaptureTest, FileNames) {
  const int box = addCurrentBox(0, 0);
  const std::vector<Report64> dump = dumpOf(0, 0, 12);
  const std::vector<std::pair<std::string, std::string>> names = {
      {"Live", "Live.zdp"},
      {"a.b", "a.b.zdp"},
      {"set.zdp", "set.zdp"},
      {"SET.ZDP", "SET.ZDP"},
      {"old.zdp.bak", "old.zdp.bak.zdp"},
      {"two  words", "two  words.zdp"},
  };
  for (const auto& [name, file] : names) {
    ASSERT_EQ(capture.start(name, CaptureTarget::NewFile), CaptureStart::Started) << name;
    feed(box, dump);
    EXPECT_TRUE(std::filesystem::exists(folderOf("ZD") / file)) << name;
  }
  ASSERT_EQ(capture.start("", CaptureTarget::NewFile), CaptureStart::Started);
  feed(box, dump);
  EXPECT_TRUE(std::regex_match(capture.lastSavedFile(), std::regex(R"(\d{8}_\d{6}\.zdp)")))
      << capture.lastSavedFile();

  outcomes.outcomes.clear();
  port.clearWritten();
  for (const char* refused : {"../up", "a/b", ".hidden", ".."}) {
    EXPECT_EQ(capture.start(refused, CaptureTarget::NewFile), CaptureStart::BadName) << refused;
    EXPECT_FALSE(capture.active());
  }
  EXPECT_TRUE(port.written().empty());
  EXPECT_EQ(outcomes.outcomes.size(), 4u);
  EXPECT_EQ(outcomes.outcomes.back(), SnapshotOutcome::NotSaved);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "Snaps" / "up.zdp"));
}

// Without a current box of a known model nothing is asked and the failure is announced; a
// second start while a capture runs changes nothing.
TEST_F(CaptureTest, StartNeedsABoxAndOneCaptureAtATime) {
  EXPECT_EQ(capture.start("x", CaptureTarget::NewFile), CaptureStart::NoBox);
  EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NotSaved}));
  const int box = addCurrentBox(0, 0);
  ASSERT_EQ(capture.start("first", CaptureTarget::NewFile), CaptureStart::Started);
  EXPECT_EQ(capture.start("second", CaptureTarget::NewFile), CaptureStart::Busy);
  feed(box, dumpOf(0, 0, 12));
  EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"first.zdp"}));
  EXPECT_EQ(port.written().size(), 1u);
}

// Overwriting replaces the old file whole and leaves no temporary file behind.
TEST_F(CaptureTest, OverwriteReplacesTheFileWhole) {
  const int box = addCurrentBox(0, 0);
  writeBytes(folderOf("ZD") / "keep.zdp", std::vector<uint8_t>(300, 0xAB));
  ASSERT_EQ(capture.start("keep.zdp", CaptureTarget::Replace), CaptureStart::Started);
  const std::vector<Report64> dump = dumpOf(0, 0, 12);
  feed(box, dump);
  EXPECT_EQ(readBytes(folderOf("ZD") / "keep.zdp"), fileOfDump(0, dump, false));
  EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"keep.zdp"}));
}

// A new snapshot never replaces a file: a name in use (a snapshot, a folder, a dangling link)
// is refused before the box is asked, and a file that appears while the dump comes in is kept
// and the capture announced as "Name Already Used".
TEST_F(CaptureTest, ANewSnapshotNeverReplacesAFile) {
  const int box = addCurrentBox(0, 0);
  const std::vector<uint8_t> old(260, 0xAB);
  writeBytes(folderOf("ZD") / "live.zdp", old);
  std::filesystem::create_directories(folderOf("ZD") / "folder.zdp");
  std::filesystem::create_symlink(temp.path() / "nowhere", folderOf("ZD") / "dangling.zdp");
  port.clearWritten();
  for (const char* name : {"live", "live.zdp", "folder", "dangling"}) {
    SCOPED_TRACE(name);
    outcomes.outcomes.clear();
    EXPECT_EQ(capture.start(name, CaptureTarget::NewFile), CaptureStart::NameInUse);
    EXPECT_FALSE(capture.active());
    EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NameInUse}));
  }
  EXPECT_TRUE(port.written().empty()) << "the box was not asked";
  EXPECT_EQ(readBytes(folderOf("ZD") / "live.zdp"), old);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "nowhere"));

  outcomes.outcomes.clear();
  ASSERT_EQ(capture.start("late", CaptureTarget::NewFile), CaptureStart::Started);
  writeBytes(folderOf("ZD") / "late.zdp", old);
  feed(box, dumpOf(0, 0, 12));
  EXPECT_FALSE(capture.active());
  EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NameInUse}));
  EXPECT_EQ(readBytes(folderOf("ZD") / "late.zdp"), old);
}

// A file that cannot be written is announced as not saved, and a good file of that name stays
// as it was: a read-only family folder (tried as an unprivileged user, since the superuser may
// write anywhere) and a folder standing in the file's place.
TEST_F(CaptureTest, AFileThatCannotBeWrittenIsAnnouncedAndTheOldOneKept) {
  const int box = addCurrentBox(0, 0);
  const std::vector<Report64> dump = dumpOf(0, 0, 12);
  const std::vector<uint8_t> good(260, 0x5A);
  writeBytes(folderOf("ZD") / "good.zdp", good);

  // The read-only folder, in a child process that gives up the superuser's rights first.
  chmod(temp.str().c_str(), 0755);
  chmod((temp.path() / "Snaps").c_str(), 0755);
  chmod(folderOf("ZD").c_str(), 0555);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
    outcomes.outcomes.clear();
    if (capture.start("good", CaptureTarget::Replace) != CaptureStart::Started) _exit(91);
    feed(box, dump);
    const bool notSaved =
        outcomes.outcomes.size() == 1 && outcomes.outcomes[0] == SnapshotOutcome::NotSaved;
    _exit(notSaved ? 0 : 92);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  chmod(folderOf("ZD").c_str(), 0755);
  EXPECT_EQ(readBytes(folderOf("ZD") / "good.zdp"), good);

  std::filesystem::create_directories(folderOf("ZD") / "taken.zdp");
  ASSERT_EQ(capture.start("taken", CaptureTarget::Replace), CaptureStart::Started);
  feed(box, dump);
  EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NotSaved}));
  EXPECT_TRUE(std::filesystem::is_directory(folderOf("ZD") / "taken.zdp"));
  EXPECT_EQ(filesIn("ZD"), (std::vector<std::string>{"good.zdp", "taken.zdp"}));
}

// A dump whose status names a model outside the box's family, or no model at all, is not
// written.
TEST_F(CaptureTest, ADumpOfAnotherFamilyIsNotWritten) {
  for (int named : {1, 14}) {
    port.clearBoxes();
    outcomes.outcomes.clear();
    const int box = addCurrentBox(0, 0);
    ASSERT_EQ(capture.start("odd", CaptureTarget::NewFile), CaptureStart::Started);
    std::vector<Report64> dump = dumpOf(0, 0, 12);
    dump[0][6] = uint8_t(named);
    feed(box, dump);
    EXPECT_FALSE(capture.active()) << named;
    EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NotSaved}));
    EXPECT_TRUE(filesIn("ZD").empty());
  }
}

}  // namespace
}  // namespace zd::test
