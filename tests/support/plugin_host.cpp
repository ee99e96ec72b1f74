#include "tests/support/plugin_host.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <random>

namespace zd::test {

namespace {

std::mutex hostMutex;
intptr_t hostVersion = 2400;
std::string hostVendor = "Zandrel Test Host";
std::vector<HostCall> hostCalls;
bool hostCanSizeWindow = true;
intptr_t hostSizeWindowAnswer = 1;

// Layout facts of the saved block, written out here so the test pins the format.
constexpr size_t kState = 201164;
constexpr size_t kRec = 1796;
constexpr size_t kTable = 8;
constexpr size_t kLegacy = 37724;
constexpr size_t kLegacyRec = 1616;
constexpr size_t kLegacyLive = 33944;
constexpr size_t kLegacyHeaders = 36632;
constexpr uint8_t kDefaultSlot[8] = {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x3C, 0x7F};

#define CHECK HOST_CHECK
#define CHECK_MSG HOST_CHECK_MSG

size_t rec(int index) { return kTable + static_cast<size_t>(index) * kRec; }
uint16_t u16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
float f32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t bits = static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
                  static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
void putF32(std::vector<uint8_t>& b, size_t at, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(bits >> (8 * i));
}
bool same(const std::vector<uint8_t>& a, size_t at, const std::vector<uint8_t>& b, size_t bt,
          size_t n) {
  return a.size() >= at + n && b.size() >= bt + n && std::memcmp(&a[at], &b[bt], n) == 0;
}

// Highest input of a model index (0 for one input and for indexes naming no model).
int lastInput(int model) {
  static constexpr int kInputs[13] = {1, 4, 3, 4, 1, 3, 4, 1, 4, 1, 4, 1, 4};
  return model >= 0 && model < 13 ? kInputs[model] - 1 : 0;
}

AEffect* create(PluginEntryFn entry) {
  RecordingHost::reset();
  return entry(&RecordingHost::callback);
}
void destroy(AEffect* effect) {
  if (effect) dispatch(effect, effClose);
}

// A table of arbitrary bytes whose current inputs are valid, in a current-layout block.
std::vector<uint8_t> scrambledBlock(uint32_t seed, uint8_t version) {
  std::vector<uint8_t> b(kState, 0);
  std::mt19937 rng(seed);
  for (size_t i = kTable; i < kTable + 112 * kRec; ++i) b[i] = static_cast<uint8_t>(rng());
  for (int r = 0; r < 112; ++r) b[rec(r) + 1] = static_cast<uint8_t>(lastInput(r / 7));
  putF32(b, 0, 1.5f);
  b[4] = 50;
  b[5] = 1;
  b[6] = version;
  return b;
}

// ---- checks ---------------------------------------------------------------------------------

void checkVersionZero(PluginEntryFn entry, std::vector<std::string>& failures) {
  RecordingHost::reset();
  RecordingHost::setVersion(0);
  CHECK(entry(&RecordingHost::callback) == nullptr);
  CHECK(RecordingHost::count(audioMasterVersion) >= 1);
  RecordingHost::setVersion(2400);
  AEffect* e = entry(&RecordingHost::callback);
  CHECK(e != nullptr);
  destroy(e);
}

void checkEffectRecord(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  CHECK(e != nullptr);
  if (!e) return;
  CHECK(e->magic == 0x56737450);
  CHECK(e->dispatcher != nullptr);
  CHECK(e->setParameter != nullptr && e->getParameter != nullptr);
  CHECK(e->processReplacing != nullptr);
  CHECK(e->numPrograms == 1);
  CHECK(e->numParams == 1);
  CHECK(e->numInputs == 2);
  CHECK(e->numOutputs == 2);
  CHECK_MSG(e->flags == (1 | 16 | 32), "flags 0x%x", static_cast<unsigned>(e->flags));
  CHECK(e->uniqueID == 0x564C5A44);
  CHECK(e->object != nullptr);
  CHECK(e->initialDelay == 0);
  CHECK(dispatch(e, effGetVstVersion) == 2400);
  CHECK(dispatch(e, effGetVendorVersion) == 1000);
  // The host was asked for its vendor string while the object was built.
  CHECK(RecordingHost::count(audioMasterGetVendorString) == 1);
  e->setParameter(e, 0, 0.25f);
  CHECK(e->getParameter(e, 0) == 0.25f);
  CHECK(e->getParameter(e, 7) == 0.25f);  // one parameter: the index is not looked at
  destroy(e);
}

void checkStrings(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  char text[256];
  auto query = [&](int32_t op, int32_t index = 0) {
    std::memset(text, 'x', sizeof text);
    text[sizeof text - 1] = 0;
    return dispatch(e, op, index, 0, text);
  };
  CHECK(query(effGetEffectName) == 1 && std::strcmp(text, "MIDI ZANDREL") == 0);
  CHECK(text[13] == 'x');
  CHECK(query(effGetVendorString) == 1 && std::strcmp(text, "Velmoor") == 0);
  CHECK(query(effGetProductString) == 1 && std::strcmp(text, "MIDI ZANDREL") == 0);
  query(effGetParamLabel);
  CHECK(std::strcmp(text, "SAVE") == 0);
  e->setParameter(e, 0, 0.7f);
  query(effGetParamDisplay);
  CHECK(std::strcmp(text, "Save") == 0);
  query(effGetParamName, 3);
  CHECK(std::strcmp(text, "Save") == 0);
  query(effGetProgramName);
  CHECK(std::strcmp(text, "Default") == 0);

  char longName[] = "abcdefghijklmnopqrstuvwxyz1234";  // 30 characters
  dispatch(e, effSetProgramName, 0, 0, longName);
  query(effGetProgramName);
  CHECK(std::strcmp(text, "abcdefghijklmnopqrstuvwx") == 0);
  CHECK(text[25] == 'x');  // 24 characters and the terminator: nothing written past them
  dispatch(e, effSetProgram, 0, 0);
  CHECK(dispatch(e, effGetProgram) == 0);

  struct Can {
    const char* text;
    intptr_t answer;
  };
  const Can cans[] = {{"receiveVstEvents", 1},      {"receiveVstMidiEvent", 1},
                      {"receiveVstTimeInfo", 1},    {"sendVstEvents", 1},
                      {"sendVstMidiEvent", 1},      {"bypass", -1},
                      {"receiveVstMidiEvents", -1}, {"", -1}};
  for (const Can& can : cans) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s", can.text);
    const intptr_t got = dispatch(e, effCanDo, 0, 0, buf);
    CHECK_MSG(got == can.answer, "canDo(%s) = %ld", can.text, static_cast<long>(got));
  }
  CHECK(dispatch(e, effProcessEvents, 0, 0, text) == 1);
  CHECK(dispatch(e, effSetSpeakerArrangement, 0, 0, nullptr) == 1);
  destroy(e);
}

void checkAudio(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
  dispatch(e, effSetBlockSize, 0, 512);
  dispatch(e, effMainsChanged, 0, 1);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  for (int frames : {1, 3, 64, 1000}) {
    std::vector<float> in0(frames), in1(frames), out0(frames, 9.0f), out1(frames, 9.0f);
    for (int i = 0; i < frames; ++i) {
      in0[i] = dist(rng);
      in1[i] = dist(rng);
    }
    in0[0] = -0.0f;
    if (frames > 2) {
      in1[1] = std::numeric_limits<float>::denorm_min();
      in1[2] = std::numeric_limits<float>::infinity();
    }
    float* ins[2] = {in0.data(), in1.data()};
    float* outs[2] = {out0.data(), out1.data()};
    e->processReplacing(e, ins, outs, frames);
    CHECK_MSG(std::memcmp(in0.data(), out0.data(), frames * sizeof(float)) == 0,
              "channel 0 differs at %d frames", frames);
    CHECK_MSG(std::memcmp(in1.data(), out1.data(), frames * sizeof(float)) == 0,
              "channel 1 differs at %d frames", frames);
    // In place: the host may hand the same buffers.
    std::vector<float> keep = in0;
    float* same2[2] = {in0.data(), in1.data()};
    e->processReplacing(e, same2, same2, frames);
    CHECK(std::memcmp(keep.data(), in0.data(), frames * sizeof(float)) == 0);
  }
  dispatch(e, effMainsChanged, 0, 0);
  destroy(e);
}

void checkEditor(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  ERect* r = nullptr;
  CHECK(dispatch(e, effEditGetRect, 0, 0, &r) == 1);
  CHECK(r != nullptr);
  if (r) CHECK(r->top == 0 && r->left == 0 && r->right == 500 && r->bottom == 300);
  // A chunk with scale 2 resizes the editor to the design size times two.
  std::vector<uint8_t> chunk = getChunk(e);
  CHECK(chunk.size() == kState);
  if (chunk.size() == kState) {
    putF32(chunk, 0, 2.0f);
    CHECK(setChunk(e, chunk) == 1);
    r = nullptr;
    dispatch(e, effEditGetRect, 0, 0, &r);
    if (r) CHECK_MSG(r->right == 1000 && r->bottom == 600, "rect %d x %d", r->right, r->bottom);
  }
  // No parent window, or an id that names no window: the open fails (0) and nothing opens.
  CHECK(dispatch(e, effEditOpen) == 0);
  CHECK(dispatch(e, effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{0x7ffffff0})) == 0);
  r = nullptr;
  dispatch(e, effEditGetRect, 0, 0, &r);
  if (r) CHECK_MSG(r->right == 1000 && r->bottom == 600, "open rect %d x %d", r->right, r->bottom);
  for (int i = 0; i < 3; ++i) dispatch(e, effEditIdle);
  dispatch(e, effEditKeyDown, 'a', 0, nullptr, 0.0f);
  dispatch(e, effEditKeyUp, 'a', 0, nullptr, 0.0f);
  dispatch(e, effSetEditKnobMode, 0, 2);
  dispatch(e, effEditClose);
  // The plug-in never reports its controls to the host as parameter edits.
  CHECK(RecordingHost::count(audioMasterAutomate) == 0);
  destroy(e);
}

void checkChunkRoundTrip(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  std::vector<uint8_t> fresh = getChunk(e);
  CHECK(fresh.size() == kState);
  if (fresh.size() != kState) return destroy(e);
  CHECK(f32(fresh, 0) == 1.0f);
  CHECK(fresh[4] == 0);
  CHECK(fresh[5] <= 1);
  CHECK(fresh[6] == 12);
  CHECK(fresh[7] == 0);
  CHECK(fresh[kState - 4] == 0 && fresh[kState - 1] == 0);
  // A second save hands out the same bytes.
  CHECK(getChunk(e) == fresh);

  const std::vector<uint8_t> block = scrambledBlock(1234, 12);
  CHECK(setChunk(e, block) == 1);
  const std::vector<uint8_t> back = getChunk(e);
  CHECK(back.size() == kState);
  size_t firstDiff = 0;
  while (firstDiff < back.size() && firstDiff < block.size() && back[firstDiff] == block[firstDiff])
    ++firstDiff;
  CHECK_MSG(back == block, "round trip differs first at byte %zu", firstDiff);

  // A second object shares the block and saves what the first restored, header included.
  AEffect* e2 = entry(&RecordingHost::callback);
  if (e2) {
    CHECK(getChunk(e2) == block);
    destroy(e2);
  }
  destroy(e);
}

void checkVersion11(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  const std::vector<uint8_t> defaults = getChunk(e);
  const std::vector<uint8_t> block = scrambledBlock(99, 11);
  setChunk(e, block);
  const std::vector<uint8_t> back = getChunk(e);
  CHECK(back.size() == kState);
  if (back.size() == kState) {
    CHECK(back[6] == 12);
    // Models 10, 11 and 12 did not exist in version 11: their records are reset. The reset
    // keeps the status and flag bytes, the hardware word, the jack headers' other bytes and
    // jacks 4 to 7; model byte, firmware, header, live values and the jacks' sensing and type
    // are back at their defaults.
    for (int r = 70; r < 91; ++r) {
      const size_t at = rec(r);
      CHECK_MSG(back[at + 2] == defaults[at + 2], "record %d model byte", r);
      CHECK(same(back, at + 5, defaults, at + 5, 3));
      CHECK(same(back, at + 12, defaults, at + 12, 4 + 52));               // firmware and header
      CHECK(same(back, at + 1668, std::vector<uint8_t>(128, 0), 0, 128));  // live values cleared
      CHECK(same(back, at, block, at, 2) && back[at + 3] == block[at + 3] &&
            back[at + 4] == block[at + 4]);
      CHECK(same(back, at + 8, block, at + 8, 4));  // hardware word
      for (int j = 0; j < 4; ++j) {
        const size_t jack = at + 68 + j * 200;
        CHECK_MSG(same(back, jack + 1, defaults, jack + 1, 2), "record %d jack %d", r, j);
        CHECK(back[jack] == block[jack] && same(back, jack + 3, block, jack + 3, 5));
      }
      CHECK(same(back, at + 68 + 800, block, at + 68 + 800, 800));  // jacks 4..7
    }
    CHECK(same(back, rec(0), block, rec(0), 70 * kRec));
    CHECK(same(back, rec(91), block, rec(91), 21 * kRec));
    CHECK(f32(back, 0) == 1.5f && back[4] == 50);
  }
  // The saved defaults marked as version 11 come back as they were (live values aside): the
  // reset of a record at its defaults changes nothing else.
  std::vector<uint8_t> old = defaults;
  for (int r = 70; r < 91; ++r) std::memset(&old[rec(r) + 1668], 0, 128);
  std::vector<uint8_t> expect = old;
  old[6] = 11;
  setChunk(e, old);
  CHECK(getChunk(e) == expect);
  destroy(e);
}

// A legacy block (versions 4 to 10) with recognisable bytes in every part.
std::vector<uint8_t> legacyBlock(uint8_t version) {
  std::vector<uint8_t> b(kLegacy, 0);
  putF32(b, 0, 3.0f);
  b[4] = 77;
  b[5] = 1;
  b[6] = version;
  for (int i = 0; i < 21; ++i) {
    const size_t r = 8 + i * kLegacyRec;
    for (size_t k = 0; k < kLegacyRec; ++k) b[r + k] = static_cast<uint8_t>(i * 31 + k * 7);
    b[r + 1] = 0;
    for (int k = 0; k < 128; ++k) b[kLegacyLive + i * 128 + k] = static_cast<uint8_t>(i + k * 3);
    for (int k = 0; k < 52; ++k) b[kLegacyHeaders + i * 52 + k] = static_cast<uint8_t>(200 - i - k);
  }
  return b;
}

void checkLegacy(PluginEntryFn entry, std::vector<std::string>& failures) {
  static constexpr int kModels[3][3] = {{0, 4, 7}, {1, 3, 6}, {2, 5, -1}};
  for (uint8_t version : {4, 5, 9, 10}) {
    AEffect* e = create(entry);
    if (!e) return failures.push_back("no effect");
    // Known contents in the records a legacy chunk must not touch (models 8 to 15).
    std::vector<uint8_t> before = scrambledBlock(5 + version, 12);
    setChunk(e, before);
    before = getChunk(e);

    std::vector<uint8_t> legacy = legacyBlock(version);
    // Current inputs past the family's last input become 0.
    legacy[8 + 7 * kLegacyRec + 1] = 5;   // family 1, unit 0
    legacy[8 + 0 * kLegacyRec + 1] = 1;   // family 0, unit 0
    legacy[8 + 14 * kLegacyRec + 1] = 2;  // family 2, unit 0: valid, kept
    legacy[8 + 8 * kLegacyRec + 1] = 3;   // family 1, unit 1: valid, kept
    CHECK(setChunk(e, legacy) == 1);
    const std::vector<uint8_t> after = getChunk(e);
    if (after.size() != kState) {
      failures.push_back("no chunk after legacy restore");
      destroy(e);
      continue;
    }
    CHECK_MSG(after[6] == 12, "v%d: version byte %d", version, after[6]);
    CHECK(same(after, 0, before, 0, 6));  // scale, record and follow are not taken over
    CHECK(same(after, rec(56), before, rec(56), 56 * kRec));  // models 8..15 untouched

    for (int f = 0; f < 3; ++f) {
      for (int u = 0; u < 7; ++u) {
        const size_t lr = 8 + (f * 7 + u) * kLegacyRec;
        const size_t r = rec(kModels[f][0] * 7 + u);
        for (int m : kModels[f])
          if (m >= 0)
            CHECK_MSG(same(after, rec(m * 7 + u), after, r, kRec), "v%d f%d u%d m%d", version, f, u,
                      m);
        const uint8_t* got = &after[r];
        const uint8_t* src = &legacy[lr];
        CHECK(got[0] == src[0] && got[3] == src[3] && got[5] == src[5]);
        if (version <= 5) {
          CHECK_MSG(got[2] == f + 16 * u && got[4] == 60, "v%d f%d u%d: %d %d", version, f, u,
                    got[2], got[4]);
        } else {
          CHECK(got[2] == src[2] && got[4] == src[4]);
        }
        if (version < 5) {
          CHECK(got[6] == 0 && got[7] == 1);
        } else {
          CHECK(got[6] == src[6] && got[7] == src[7]);
        }
        for (int k = 8; k < 16; ++k) CHECK(got[k] == 0);  // hardware word and firmware
        // Header: routing and options taken over, Transformer slots at their defaults.
        CHECK(same(after, r + 16, legacy, kLegacyHeaders + (f * 7 + u) * 52, 28));
        for (int s = 0; s < 3; ++s) CHECK(std::memcmp(got + 16 + 28 + s * 8, kDefaultSlot, 8) == 0);
        CHECK(same(after, r + 1668, legacy, kLegacyLive + (f * 7 + u) * 128, 128));
        for (int j = 0; j < 8; ++j) {
          const size_t gj = r + 68 + j * 200;
          const size_t sj = lr + 16 + j * 200;
          if (j < 4) {
            CHECK(after[gj + 5] == 1);  // maximum resolution
            if (version < 9) {
              CHECK(u16(after, gj + 44) == 0xFFFF && u16(after, gj + 134) == 512);
            } else {
              CHECK(u16(after, gj + 44) == u16(legacy, sj + 44));
              CHECK(u16(after, gj + 134) == u16(legacy, sj + 134));
            }
            CHECK(same(after, gj + 6, legacy, sj + 6, 38));
          } else {
            CHECK_MSG(same(after, gj, legacy, sj, 200), "v%d jack %d", version, j);
          }
        }
      }
    }
    CHECK(after[rec(7) + 1] == 0);   // model 1 unit 0 had 5
    CHECK(after[rec(0) + 1] == 0);   // model 0 unit 0 had 1
    CHECK(after[rec(14) + 1] == 2);  // model 2 unit 0 kept 2
    CHECK(after[rec(8) + 1] == 3);   // model 1 unit 1 kept 3
    destroy(e);
  }
}

void checkHostileChunks(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  const std::vector<uint8_t> good = scrambledBlock(42, 12);
  setChunk(e, good);
  const std::vector<uint8_t> base = getChunk(e);
  CHECK(base == good);

  // Changes nothing: shorter than the header, unknown versions.
  std::vector<std::vector<uint8_t>> ignored;
  for (size_t n = 1; n < 8; ++n) ignored.emplace_back(n, 12);
  for (uint8_t v : {0, 3, 13, 127, 128, 200, 255}) {
    std::vector<uint8_t> c = scrambledBlock(7, v);
    ignored.push_back(c);
  }
  for (const auto& c : ignored) {
    CHECK(setChunk(e, c) == 1);
    CHECK_MSG(getChunk(e) == base, "chunk of %zu bytes, version %d changed the state", c.size(),
              c.size() > 6 ? c[6] : -1);
  }
  // Null data and a negative size change nothing either.
  dispatch(e, effSetChunk, 0, 100, nullptr);
  dispatch(e, effSetChunk, 0, -5, const_cast<uint8_t*>(good.data()));
  CHECK(getChunk(e) == base);

  // Huge: only the first 201,164 bytes count.
  {
    std::vector<uint8_t> huge = scrambledBlock(8, 12);
    huge.resize(300000, 0xEE);
    setChunk(e, huge);
    std::vector<uint8_t> expect(huge.begin(), huge.begin() + kState);
    CHECK(getChunk(e) == expect);
  }
  // Short current chunk: the header and the first bytes are taken, the rest keeps its values.
  {
    setChunk(e, good);
    std::vector<uint8_t> part = scrambledBlock(9, 12);
    part.resize(kTable + 2 * kRec + 10);
    setChunk(e, part);
    const std::vector<uint8_t> got = getChunk(e);
    CHECK(same(got, 0, part, 0, part.size()));
    CHECK(same(got, part.size(), good, part.size(), kState - part.size()));
  }
  // Scales.
  struct ScaleCase {
    float in;
    float out;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const ScaleCase scales[] = {{nan, 1.0f},    {inf, 1.0f},  {-inf, 1.0f},  {0.0f, 1.0f},
                              {-2.0f, 1.0f},  {0.2f, 1.0f}, {8.5f, 1.0f},  {1e30f, 1.0f},
                              {0.25f, 0.25f}, {8.0f, 8.0f}, {1.25f, 1.25f}};
  for (const ScaleCase& s : scales) {
    std::vector<uint8_t> c = good;
    putF32(c, 0, s.in);
    setChunk(e, c);
    const std::vector<uint8_t> got = getChunk(e);
    CHECK_MSG(got.size() == kState && f32(got, 0) == s.out, "scale %g gave %g", s.in,
              got.size() == kState ? f32(got, 0) : -1.0f);
    ERect* r = nullptr;
    dispatch(e, effEditGetRect, 0, 0, &r);
    if (r)
      CHECK_MSG(
          r->right == static_cast<int>(s.out * 500) && r->bottom == static_cast<int>(s.out * 300),
          "scale %g: rect %d x %d", s.in, r->right, r->bottom);
  }
  // Indexes: the current record and every record's current input.
  for (uint8_t index : {111, 112, 200, 255}) {
    std::vector<uint8_t> c = good;
    c[4] = index;
    setChunk(e, c);
    const std::vector<uint8_t> got = getChunk(e);
    CHECK_MSG(got.size() == kState && got[4] == (index < 112 ? index : 0), "record index %d",
              index);
  }
  {
    std::vector<uint8_t> c = good;
    for (int r = 0; r < 112; ++r) c[rec(r) + 1] = static_cast<uint8_t>(r % 2 ? 255 : 4);
    c[rec(7) + 1] = 3;   // model 1: four inputs, 3 is valid
    c[rec(14) + 1] = 3;  // model 2: three inputs, 3 is not
    c[5] = 9;            // follow flag beyond a flag
    setChunk(e, c);
    const std::vector<uint8_t> got = getChunk(e);
    if (got.size() == kState) {
      for (int r = 0; r < 112; ++r)
        if (r != 7) CHECK_MSG(got[rec(r) + 1] == 0, "record %d input %d", r, got[rec(r) + 1]);
      CHECK(got[rec(7) + 1] == 3);
      CHECK(got[5] <= 1);
    }
  }
  // A legacy chunk cut short of its layout changes nothing (older releases always wrote the whole
  // block): its missing records must not replace stored ones with zeros.
  setChunk(e, good);
  for (uint8_t v : {4, 5, 10}) {
    for (size_t n : {size_t{8}, size_t{50}, size_t{kLegacyRec}, kLegacyLive, kLegacy - 1}) {
      std::vector<uint8_t> c = legacyBlock(v);
      c.resize(n);
      CHECK(setChunk(e, c) == 1);
      CHECK_MSG(getChunk(e) == good, "legacy chunk v%d of %zu bytes changed the state", v, n);
    }
  }
  // A whole legacy chunk with hostile bytes leaves a sane state.
  {
    std::vector<uint8_t> c = legacyBlock(5);
    for (size_t k = 9; k < c.size(); k += 97) c[k] = 0xFF;
    setChunk(e, c);
    const std::vector<uint8_t> got = getChunk(e);
    CHECK(got.size() == kState && got[6] == 12 && got[4] < 112);
    for (int r = 0; r < 112 && got.size() == kState; ++r)
      CHECK(got[rec(r) + 1] <= lastInput(r / 7));
  }
  // After all that a normal chunk still round-trips.
  setChunk(e, good);
  CHECK(getChunk(e) == good);
  destroy(e);
}

// The settings file in the data folder of the isolated user folders (empty when unknown).
std::filesystem::path settingsFile() {
  const char* data = std::getenv("XDG_DATA_HOME");
  return data && *data ? std::filesystem::path(data) / "Velmoor/ZD_Config.cfg"
                       : std::filesystem::path();
}

// The editor's size as the host asks for it before it opens the window.
bool editorSizeIs(AEffect* e, int width, int height) {
  ERect* r = nullptr;
  return dispatch(e, effEditGetRect, 0, 0, &r) == 1 && r && r->right == width &&
         r->bottom == height;
}

void checkTwoInstances(PluginEntryFn entry, std::vector<std::string>& failures) {
  AEffect* a = create(entry);
  if (!a) return failures.push_back("no effect");
  dispatch(a, effOpen);
  dispatch(a, effMainsChanged, 0, 1);
  // The owner runs zoomed to 1.5, on record 50, with follow off, while the settings file (read by
  // every object that resumes with no owner running) says follow on.
  std::vector<uint8_t> owned = scrambledBlock(77, 12);
  owned[5] = 0;
  CHECK(setChunk(a, owned) == 1);
  const std::filesystem::path settings = settingsFile();
  CHECK(!settings.empty());
  std::error_code ec;
  if (!settings.empty()) {
    std::filesystem::create_directories(settings.parent_path(), ec);
    std::FILE* f = std::fopen(settings.c_str(), "w");
    CHECK(f != nullptr);
    if (f) {
      std::fputs("follow;1\ncurDevice;3\ncurJack;2\n", f);
      std::fclose(f);
    }
  }

  AEffect* b = entry(&RecordingHost::callback);
  CHECK(b && a != b && a->object != b->object);
  if (!b) {
    destroy(a);
    return;
  }
  dispatch(b, effOpen);
  dispatch(b, effMainsChanged, 0, 1);
  // The refused object leaves the owner's header, follow flag and editor size as they were.
  std::vector<uint8_t> c = getChunk(a);
  CHECK_MSG(c.size() == kState && f32(c, 0) == 1.5f && c[4] == 50 && c[5] == 0 && c[6] == 12,
            "owner's header after a second object: scale %g, record %d, follow %d",
            c.size() == kState ? f32(c, 0) : -1.0f, c.size() == kState ? c[4] : -1,
            c.size() == kState ? c[5] : -1);
  CHECK(getChunk(b) == c);
  CHECK(editorSizeIs(a, 750, 450));
  // A restore into the refused object (a preset the host loads into it) changes nothing of the
  // owner's: its state, its zoom and its editor's size stay.
  std::vector<uint8_t> preset = scrambledBlock(78, 12);
  putF32(preset, 0, 2.0f);
  CHECK(setChunk(b, preset) == 1);
  CHECK_MSG(getChunk(a) == c, "the refused object's restore changed the owner's state");
  CHECK(editorSizeIs(a, 750, 450));
  // A restore while both exist sizes the owner's editor.
  putF32(owned, 0, 2.0f);
  CHECK(setChunk(a, owned) == 1);
  CHECK(editorSizeIs(a, 1000, 600));
  float in[8] = {1, 2, 3, 4, 5, 6, 7, 8}, out0[8] = {}, out1[8] = {};
  float* ins[2] = {in, in};
  float* outs[2] = {out0, out1};
  b->processReplacing(b, ins, outs, 8);
  CHECK(std::memcmp(in, out0, sizeof in) == 0 && std::memcmp(in, out1, sizeof in) == 0);
  dispatch(b, effMainsChanged, 0, 0);
  destroy(b);  // the later object goes first; the owner keeps working
  char name[64] = {};
  dispatch(a, effGetEffectName, 0, 0, name);
  CHECK(std::strcmp(name, "MIDI ZANDREL") == 0);
  dispatch(a, effMainsChanged, 0, 0);
  destroy(a);
  // A plug-in inserted again in the same process works as the first did: with no owner running
  // it starts the header afresh.
  AEffect* again = create(entry);
  CHECK(again != nullptr);
  if (again) {
    dispatch(again, effMainsChanged, 0, 1);
    const std::vector<uint8_t> fresh = getChunk(again);
    CHECK(fresh.size() == kState && f32(fresh, 0) == 1.0f && fresh[4] == 0 && fresh[6] == 12);
    destroy(again);
  }
  if (!settings.empty()) std::filesystem::remove(settings, ec);
}

}  // namespace

void checkLoadCycles(const std::string& path, std::vector<std::string>& failures) {
  void* before = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  CHECK(before == nullptr);  // a process that loaded the file already shows nothing here
  if (before) return static_cast<void>(dlclose(before));
  PluginEntryFn firstEntry = nullptr;
  for (int cycle = 0; cycle < 5; ++cycle) {
    LoadedPlugin plugin = loadPlugin(path);
    CHECK_MSG(plugin.ok(), "load %d: %s", cycle, plugin.error.c_str());
    if (!plugin.ok()) return;
    // The same file in the same place: its code and its process-wide state were kept.
    if (cycle == 0) firstEntry = plugin.vstPluginMain;
    CHECK_MSG(plugin.vstPluginMain == firstEntry, "load %d: the entry moved", cycle);
    AEffect* e = create(plugin.vstPluginMain);
    CHECK(e != nullptr);
    if (e) {
      dispatch(e, effOpen);
      dispatch(e, effMainsChanged, 0, 1);
      // Each load's object owns the device link again and starts the header afresh, whatever
      // the object of the load before left in the kept state.
      const std::vector<uint8_t> fresh = getChunk(e);
      CHECK_MSG(fresh.size() == kState && f32(fresh, 0) == 1.0f && fresh[4] == 0,
                "load %d: the state did not start afresh", cycle);
      CHECK(setChunk(e, scrambledBlock(300 + cycle, 12)) == 1);
      dispatch(e, effMainsChanged, 0, 0);
      destroy(e);
    }
    unloadPlugin(plugin);
    void* still = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    CHECK_MSG(still != nullptr, "unload %d: the file was unmapped", cycle);
    if (still) dlclose(still);
  }
}

intptr_t RecordingHost::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                 void* ptr, float opt) {
  std::lock_guard<std::mutex> lock(hostMutex);
  HostCall call{opcode, index, value, opt, {}, effect};
  intptr_t answer = 0;
  switch (opcode) {
    case audioMasterVersion: answer = hostVersion; break;
    case audioMasterGetVendorString:
      if (!hostVendor.empty() && ptr) {
        std::snprintf(static_cast<char*>(ptr), 64, "%s", hostVendor.c_str());
        answer = 1;
      }
      break;
    case audioMasterCanDo:
      if (ptr) call.text = static_cast<const char*>(ptr);
      answer = call.text == "sizeWindow" && hostCanSizeWindow ? 1 : 0;
      break;
    case audioMasterSizeWindow: answer = hostCanSizeWindow ? hostSizeWindowAnswer : 0; break;
    case audioMasterAutomate:
    case audioMasterUpdateDisplay: answer = 1; break;
    default: break;
  }
  hostCalls.push_back(call);
  return answer;
}

void RecordingHost::reset() {
  std::lock_guard<std::mutex> lock(hostMutex);
  hostVersion = 2400;
  hostVendor = "Zandrel Test Host";
  hostCanSizeWindow = true;
  hostSizeWindowAnswer = 1;
  hostCalls.clear();
}
void RecordingHost::setSizeWindow(bool canDo, intptr_t answer) {
  std::lock_guard<std::mutex> lock(hostMutex);
  hostCanSizeWindow = canDo;
  hostSizeWindowAnswer = answer;
}
void RecordingHost::setVersion(intptr_t version) {
  std::lock_guard<std::mutex> lock(hostMutex);
  hostVersion = version;
}
void RecordingHost::setVendor(const std::string& vendor) {
  std::lock_guard<std::mutex> lock(hostMutex);
  hostVendor = vendor;
}
std::vector<HostCall> RecordingHost::calls() {
  std::lock_guard<std::mutex> lock(hostMutex);
  return hostCalls;
}
int RecordingHost::count(int32_t opcode) {
  std::lock_guard<std::mutex> lock(hostMutex);
  int n = 0;
  for (const HostCall& c : hostCalls) n += c.opcode == opcode;
  return n;
}
void RecordingHost::clear() {
  std::lock_guard<std::mutex> lock(hostMutex);
  hostCalls.clear();
}

IsolatedUserFolders::IsolatedUserFolders() {
  const std::string root = dir_.str();
  setenv("HOME", root.c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
}

LoadedPlugin loadPlugin(const std::string& path) {
  LoadedPlugin p;
  p.handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!p.handle) {
    const char* err = dlerror();
    p.error = err ? err : "dlopen failed";
    return p;
  }
  p.vstPluginMain = reinterpret_cast<PluginEntryFn>(dlsym(p.handle, "VSTPluginMain"));
  p.main = reinterpret_cast<PluginEntryFn>(dlsym(p.handle, "main"));
  if (!p.vstPluginMain) p.error = "no VSTPluginMain";
  return p;
}

void unloadPlugin(LoadedPlugin& plugin) {
  if (plugin.handle) dlclose(plugin.handle);
  plugin = LoadedPlugin{};
}

intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                  float opt) {
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

std::vector<uint8_t> getChunk(AEffect* effect) {
  void* data = nullptr;
  const intptr_t size = dispatch(effect, effGetChunk, 0, 0, &data);
  if (size <= 0 || !data) return {};
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(bytes, bytes + size);
}

intptr_t setChunk(AEffect* effect, std::vector<uint8_t> chunk) {
  return dispatch(effect, effSetChunk, 0, static_cast<intptr_t>(chunk.size()), chunk.data());
}

const std::vector<PluginCheck>& pluginChecks() {
  static const std::vector<PluginCheck> checks = {
      {"VersionZero", &checkVersionZero},
      {"EffectRecord", &checkEffectRecord},
      {"Strings", &checkStrings},
      {"Audio", &checkAudio},
      {"Editor", &checkEditor},
      {"ChunkRoundTrip", &checkChunkRoundTrip},
      {"Version11Chunk", &checkVersion11},
      {"LegacyChunks", &checkLegacy},
      {"HostileChunks", &checkHostileChunks},
      {"TwoInstances", &checkTwoInstances},
  };
  return checks;
}

}  // namespace zd::test
