// A snapshot capture over the fake device port: folders in a temporary directory, a manual
// clock, a recording outcome listener, and dump reports made up byte by byte so that every byte
// of a written file can be traced to the report it came from.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "device/command.h"
#include "tests/support/app_fake_env.h"
#include "tests/support/manual_clock.h"
#include "tests/support/model_fixture.h"
#include "tests/support/temp_dir.h"
#include "ui/snapshots/snapshot_capture.h"
#include "ui/snapshots/snapshot_folders.h"

namespace zd::test {

class RecordingOutcomes : public SnapshotOutcomeListener {
 public:
  void snapshotOutcome(SnapshotOutcome outcome) override { outcomes.push_back(outcome); }
  std::vector<SnapshotOutcome> outcomes;
};

// Where the parts of a family's file lie, as the file format gives them.
struct FileLayout {
  size_t size, headerAt, jacksAt;
  int jacks;
};
inline FileLayout fileLayoutOfModel(int model) {
  switch (model) {
    case 1:
    case 3:
    case 6:
    case 12: return {860, 808, 8, 4};
    case 2:
    case 5: return {660, 8, 60, 3};
    case 8:
    case 10: return {860, 8, 60, 4};
    default: return {260, 208, 8, 1};
  }
}

inline Report64 dumpReport(uint8_t id, int jack, int part, uint8_t seed) {
  Report64 r{};
  r[0] = id;
  r[1] = uint8_t(jack);
  r[2] = 0xEE;  // not read by the capture
  r[3] = uint8_t(part);
  for (size_t k = 4; k < 64; ++k) r[k] = uint8_t(seed + k * 3);
  return r;
}

// A box's whole dump as it sends it: status, jack headers, parts, then the model header. Every
// payload byte differs from its neighbours and from the other reports' bytes at that place.
inline std::vector<Report64> dumpOf(int model, int unit, uint8_t version) {
  const FileLayout l = fileLayoutOfModel(model);
  std::vector<Report64> dump;
  Report64 status = dumpReport(model % 2 ? 0x94 : 0x82, 0, 0, 0x10);
  status[4] = version;
  status[6] = uint8_t(model | (unit << 4));
  dump.push_back(status);
  for (int j = 0; j < l.jacks; ++j) dump.push_back(dumpReport(0x8E, j, 0, uint8_t(0x20 + j)));
  for (int j = 0; j < l.jacks; ++j)
    for (int p = 0; p < 4; ++p) dump.push_back(dumpReport(0x80, j, p, uint8_t(0x40 + 5 * j + p)));
  dump.push_back(dumpReport(0x86, 0, 0, 0x70));
  return dump;
}

// The file such a dump makes: each payload at its place; the model header's place stays zero
// when the model's snapshots do not carry it.
inline std::vector<uint8_t> fileOfDump(int model, const std::vector<Report64>& dump,
                                       bool withHeader) {
  const FileLayout l = fileLayoutOfModel(model);
  std::vector<uint8_t> file(l.size, 0);
  for (const Report64& r : dump) {
    size_t at = 0, length = 0;
    switch (r[0]) {
      case 0x82:
      case 0x94: at = 0, length = 8; break;
      case 0x8E: at = l.jacksAt + 200 * r[1], length = 8; break;
      case 0x80: at = l.jacksAt + 200 * r[1] + 8 + 48 * r[3], length = 48; break;
      case 0x86:
        if (!withHeader) continue;
        at = l.headerAt, length = 52;
        break;
    }
    std::copy(r.begin() + 4, r.begin() + 4 + long(length), file.begin() + long(at));
  }
  return file;
}

inline std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class SnapshotTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    folders.setRoot(temp.str() + "/Snaps");
    capture.setListener(&outcomes);
  }

  std::filesystem::path folderOf(const char* family) const {
    return temp.path() / "Snaps" / family;
  }
  // The files of a family folder, by name.
  std::vector<std::string> filesIn(const char* family) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folderOf(family), ec))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // Feeds the reports to the capture as box `box`; returns how many it took.
  int feed(int box, const std::vector<Report64>& reports) {
    int taken = 0;
    for (const Report64& r : reports)
      taken += capture.snapshotCaptureStep(devicePort().addressOfDevice(box), r.data()) ? 1 : 0;
    return taken;
  }

  ManualClock clock;
  TempDir temp;
  AppFolders appFolders{fakeEnv({{"HOME", temp.str()}})};
  SnapshotFolders folders{appFolders};
  SnapshotCapture capture{folders};
  RecordingOutcomes outcomes;
};

}  // namespace zd::test
