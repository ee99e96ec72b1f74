// Reading a snapshot file back for a load: which model a file is read as and which of its bytes
// reach the image, and the files that are refused, down to the device pump, which then clears
// the request and sends the box nothing.
#include <sys/stat.h>

#include <numeric>

#include "app/app_log.h"
#include "device/selection.h"
#include "tests/snapshots/snapshot_fixture.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_state.h"
#include "ui/snapshots/model_snapshot_load.h"

namespace zd::test {
namespace {

class ReadTest : public SnapshotTest {
 protected:
  // The box's status words for model m.
  static std::array<uint8_t, 8> wordsOf(int model) {
    return {12, 0, uint8_t(model), 0, 0, 0, 0, 0};
  }
  // A file of model m and version v whose byte i is i * 7 + 3 (bytes 0 and 2 aside).
  static std::vector<uint8_t> fileOf(int model, uint8_t version, size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + 3);
    bytes[0] = version;
    bytes[2] = uint8_t(model | 0x50);
    return bytes;
  }
  int read(const std::filesystem::path& path, int boxModel) {
    const auto words = wordsOf(boxModel);
    return capture.snapshotReadFile(path.c_str(), words.data());
  }
  std::vector<uint8_t> loaded(int model) {
    size_t size = 0;
    const uint8_t* area = capture.snapshotImageArea(modelFamily(model), &size);
    return std::vector<uint8_t>(area, area + size);
  }
};

// Model nibbles 0..15, configuration versions 10 and 11. A model 0..12 file fills its family's
// area; the model header's place only when the file carries one (the ZDX lines always, the
// later one- and four-input models from version 11 on), and otherwise it is zero, whatever an
// earlier load left there. Models 13..15 name no family and are refused.
TEST_F(ReadTest, WhatReachesTheImageByModelAndVersion) {
  for (int model = 0; model < 16; ++model) {
    for (uint8_t version : {uint8_t(10), uint8_t(11)}) {
      SCOPED_TRACE("model " + std::to_string(model) + " version " + std::to_string(version));
      outcomes.outcomes.clear();
      const int box = model < 13 ? model : 0;
      const FileLayout l = fileLayoutOfModel(box);
      // An earlier load of the family, every byte 0xEE, the model header included.
      const int carrier = box == 0 ? 4 : box == 1 ? 3 : box;
      std::vector<uint8_t> stale(l.size, 0xEE);
      stale[0] = 12;
      stale[2] = uint8_t(carrier);
      writeBytes(temp.path() / "stale.zdp", stale);
      ASSERT_EQ(read(temp.path() / "stale.zdp", box), carrier);

      const std::vector<uint8_t> file = fileOf(model, version, l.size);
      writeBytes(temp.path() / "f.zdp", file);
      const int result = read(temp.path() / "f.zdp", box);
      if (model >= 13) {
        EXPECT_EQ(result, -1);
        EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NotLoaded}));
        continue;
      }
      EXPECT_EQ(result, model);
      EXPECT_TRUE(outcomes.outcomes.empty());
      const bool carried =
          model == 2 || model == 5 || model == 8 || model == 10 || (model >= 3 && version >= 11);
      std::vector<uint8_t> expected = file;
      if (!carried) std::fill(expected.begin() + long(l.headerAt), expected.end(), 0);
      EXPECT_EQ(loaded(model), expected);
    }
  }
}

// Files of the wrong size for their family, files that cannot be read and snapshots of another
// family are refused with a notice, and the image holds none of an earlier load's bytes.
TEST_F(ReadTest, WrongSizesUnreadableFilesAndOtherFamiliesAreRefused) {
  const std::filesystem::path good = temp.path() / "good.zdp";
  writeBytes(good, fileOf(1, 12, 860));
  struct Case {
    const char* what;
    std::function<std::filesystem::path()> make;
  };
  auto sized = [&](size_t size) {
    return [this, size] {
      const auto path = temp.path() / ("size" + std::to_string(size) + ".zdp");
      writeBytes(path, fileOf(1, 12, size));
      return path;
    };
  };
  const std::vector<Case> cases = {
      {"empty",
       [&] {
         writeBytes(temp.path() / "empty.zdp", {});
         return temp.path() / "empty.zdp";
       }},
      {"3 bytes", sized(3)},
      {"859 bytes", sized(859)},
      {"861 bytes", sized(861)},
      {"1024 bytes", sized(1024)},
      {"5000 bytes", sized(5000)},
      {"missing", [&] { return temp.path() / "missing.zdp"; }},
      {"a folder",
       [&] {
         std::filesystem::create_directories(temp.path() / "folder.zdp");
         return temp.path() / "folder.zdp";
       }},
      {"a pipe",
       [&] {
         mkfifo((temp.path() / "pipe.zdp").c_str(), 0600);
         return temp.path() / "pipe.zdp";
       }},
      {"a ZDX snapshot for a ZDT box",
       [&] {
         writeBytes(temp.path() / "zdx.zdp", fileOf(2, 12, 660));
         return temp.path() / "zdx.zdp";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(read(good, 1), 1);
    outcomes.outcomes.clear();
    EXPECT_EQ(read(c.make(), 1), -1);
    EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NotLoaded}));
    EXPECT_EQ(loaded(1), std::vector<uint8_t>(860, 0));
    EXPECT_EQ(loaded(2), std::vector<uint8_t>(660, 0));
  }
}

// Every family takes a file of exactly its size: one byte more or one byte less is refused, and
// the family's image keeps none of it.
TEST_F(ReadTest, EachFamilyTakesExactlyItsSize) {
  // One model of each family whose files of version 12 carry every byte.
  for (int model : {4, 3, 2, 8}) {
    const size_t size = fileLayoutOfModel(model).size;
    for (const size_t length : {size - 1, size + 1, size}) {
      SCOPED_TRACE("model " + std::to_string(model) + ", " + std::to_string(length) + " bytes");
      outcomes.outcomes.clear();
      writeBytes(temp.path() / "f.zdp", fileOf(model, 12, length));
      const bool fits = length == size;
      EXPECT_EQ(read(temp.path() / "f.zdp", model), fits ? model : -1);
      EXPECT_EQ(outcomes.outcomes.empty(), fits);
      EXPECT_EQ(loaded(model), fits ? fileOf(model, 12, size) : std::vector<uint8_t>(size, 0));
    }
  }
}

// The device pump with the real reader: a load of a refused file is tried once, the request is
// cleared, and the box is sent nothing.
TEST_F(ReadTest, APumpLoadOfARefusedFileIsDroppedAndSendsNothing) {
  addCurrentBox(1, 0);
  writeBytes(folderOf("ZDT") / "short.zdp", fileOf(1, 12, 859));
  AppLog log{appFolders};
  ModelSnapshotLoad load{*model, &host};
  DecoderLinks links;
  links.snapshots = &capture;
  links.snapshotLoad = &load;
  links.log = &log;
  PacketRing ring;
  DevicePump pump{ring, links, nullptr};
  resetEditorState();
  pumpEnabled = true;
  pendingSnapshotLoad.set("short.zdp", devicePort().addressOfDevice(highlightedBoxIcon()));
  pump.deviceIdlePump();
  pump.deviceIdlePump();
  EXPECT_TRUE(pendingSnapshotLoad.empty());
  EXPECT_EQ(outcomes.outcomes, (std::vector<SnapshotOutcome>{SnapshotOutcome::NotLoaded}));
  EXPECT_TRUE(port.written().empty());
  EXPECT_TRUE(host.automated.empty());
  resetEditorState();
}

}  // namespace
}  // namespace zd::test
