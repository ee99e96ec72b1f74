#include "app/settings.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/folders.h"

namespace {

constexpr size_t kLineCapacity = 63;  // a line holds at most 62 characters
// The part of the file read: far more lines than the program writes.
constexpr size_t kMostBytesRead = 1 << 20;

enum class Key {
  LastX,
  LastY,
  LastXPos,
  LastYPos,
  TopMost,
  Follow,
  UseNoteNumbers,
  AutoSave,
  ShowToolTips,
  FilterMidi,
  CurDevice,
  CurJack,
  SortBy,
  NoteNaming,
  ResetMakerId,
  Unknown
};

Key keyOf(std::string_view k) {
  static constexpr std::pair<std::string_view, Key> kKeys[] = {
      {"lastx", Key::LastX},
      {"lasty", Key::LastY},
      {"lastXPos", Key::LastXPos},
      {"lastYPos", Key::LastYPos},
      {"topMost", Key::TopMost},
      {"follow", Key::Follow},
      {"useNoteNumbers", Key::UseNoteNumbers},
      {"autoSave", Key::AutoSave},
      {"showToolTips", Key::ShowToolTips},
      {"filterMIDI", Key::FilterMidi},
      {"curDevice", Key::CurDevice},
      {"curJack", Key::CurJack},
      {"sortBy", Key::SortBy},
      {"noteNaming", Key::NoteNaming},
      {"resetMakerId", Key::ResetMakerId},
  };
  for (const auto& [name, key] : kKeys)
    if (name == k) return key;
  return Key::Unknown;
}

bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a decimal number that a double cannot hold is too small (rather than too large): the
// power of ten of its first significant digit is negative.
bool isBelowDoubleRange(std::string_view number) {
  size_t k = 0;
  int64_t integerDigits = 0, zerosAfterPoint = 0;
  bool significant = false;
  for (; k < number.size() && isDigit(number[k]); ++k)
    if (significant || number[k] != '0') {
      significant = true;
      ++integerDigits;
    }
  if (k < number.size() && number[k] == '.')
    for (++k; k < number.size() && isDigit(number[k]); ++k) {
      if (significant) continue;
      if (number[k] == '0')
        ++zerosAfterPoint;
      else
        significant = true;
    }
  int64_t exponent = 0;
  if (k < number.size() && (number[k] == 'e' || number[k] == 'E')) {
    ++k;
    bool negative = false;
    if (k < number.size() && (number[k] == '+' || number[k] == '-')) negative = number[k++] == '-';
    for (; k < number.size() && isDigit(number[k]); ++k)
      exponent = std::min<int64_t>(exponent * 10 + (number[k] - '0'), int64_t{1} << 40);
    if (negative) exponent = -exponent;
  }
  return (integerDigits > 0 ? integerDigits + exponent : exponent - zerosAfterPoint) < 0;
}

// The value as a decimal number, read like atof in the C locale: leading white space skipped,
// the longest decimal prefix taken, 0 when there is none; a number too small for a double is 0.
// Empty when the number is too large for a float (such a line is ignored).
std::optional<float> parseValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool startsNumber =
      i < text.size() &&
      (isDigit(text[i]) || (text[i] == '.' && i + 1 < text.size() && isDigit(text[i + 1])));
  if (!startsNumber) return 0.0f;
  double value = 0;
  auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), value,
                                   std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (isBelowDoubleRange(text.substr(i, static_cast<size_t>(end - (text.data() + i)))))
      return 0.0f;
    return std::nullopt;
  }
  if (ec != std::errc()) return 0.0f;
  if (negative) value = -value;
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

// v truncated toward zero, when it is a 32-bit integer.
std::optional<int32_t> truncated(float v) {
  double d = std::trunc(static_cast<double>(v));
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) return std::nullopt;
  return static_cast<int32_t>(d);
}

// Splits a line as the file format has it: the key is the first token between blanks and
// semicolons, the value the next token between semicolons (it may hold blanks).
bool splitLine(std::string_view line, std::string_view& key, std::string_view& value) {
  auto isKeyDelimiter = [](char c) { return c == ' ' || c == ';'; };
  size_t i = 0;
  while (i < line.size() && isKeyDelimiter(line[i])) ++i;
  size_t keyStart = i;
  while (i < line.size() && !isKeyDelimiter(line[i])) ++i;
  if (i == keyStart) return false;
  key = line.substr(keyStart, i - keyStart);
  if (i < line.size()) ++i;  // the delimiter that ended the key
  while (i < line.size() && line[i] == ';') ++i;
  size_t valueStart = i;
  while (i < line.size() && line[i] != ';') ++i;
  if (i == valueStart) return false;
  value = line.substr(valueStart, i - valueStart);
  return true;
}

void applyLine(std::string_view line, AppSettings& s, NoteNamingSettings& notes,
               SettingsReadResult& result) {
  std::string_view keyText, valueText;
  if (!splitLine(line, keyText, valueText)) return;
  Key key = keyOf(keyText);
  if (key == Key::Unknown) return;
  std::optional<float> parsed = parseValue(valueText);
  if (!parsed) return;
  float v = *parsed;
  std::optional<int32_t> n = truncated(v);

  switch (key) {
    case Key::LastX:
      if (n) s.lastx = *n;
      break;
    case Key::LastY:
      if (n) s.lasty = *n;
      break;
    case Key::LastXPos:
      if (n) s.lastXPos = *n;
      break;
    case Key::LastYPos:
      if (n) s.lastYPos = *n;
      break;
    case Key::TopMost: s.topMost = v != 0; break;
    case Key::Follow: s.autoFollow = v != 0; break;
    case Key::UseNoteNumbers:
      notes.useNoteNumbers = v != 0;
      notes.changed.fetch_or(1);
      break;
    case Key::AutoSave: s.autoSave = v > 0.5f; break;
    case Key::ShowToolTips: s.showToolTips = v != 0; break;
    case Key::FilterMidi: s.filterMIDI = v != 0; break;
    case Key::CurDevice:
      if (n && *n >= -1 && *n <= 3) {
        s.curDevice = *n;
        result.hasCurDevice = true;
        result.curDevice = *n;
      }
      break;
    case Key::CurJack:
      if (n && *n >= 0 && *n <= 3) {
        s.curJack = *n;
        result.hasCurJack = true;
        result.curJack = *n;
      }
      break;
    case Key::SortBy:
      if (n) s.sortBy = *n;
      break;
    case Key::NoteNaming:
      if (n && *n >= 2 && *n <= 5) {
        notes.noteNaming = *n;
        notes.changed.fetch_or(1);
      }
      break;
    case Key::ResetMakerId:
      if (n && isValidResetMakerId(*n)) s.resetMakerId = *n;
      break;
    case Key::Unknown: break;
  }
}

}  // namespace

AppSettings& appSettings() {
  static AppSettings settings;
  return settings;
}

bool isValidResetMakerId(int32_t packed) {
  return packed >= 0 && (uint32_t(packed) & ~0x7F7F7Fu) == 0;
}

NoteNamingSettings& noteNamingSettings() {
  static NoteNamingSettings settings;
  return settings;
}

void toggleUseNoteNumbers() {
  NoteNamingSettings& notes = noteNamingSettings();
  bool current = notes.useNoteNumbers.load();
  while (!notes.useNoteNumbers.compare_exchange_weak(current, !current)) {
  }
  notes.changed.fetch_or(1);
}

SettingsReadResult readSettingsFile() {
  return readSettingsFile(appFolders(), appSettings(), noteNamingSettings());
}

SettingsReadResult readSettingsFile(AppFolders& folders, AppSettings& settings,
                                    NoteNamingSettings& notes) {
  SettingsReadResult result;
  char folder[kPathCapacity];
  folders.appDataFolder(folder, sizeof folder);
  if (!folder[0]) return result;
  zd::os::makeFolders(folder);

  // Only a regular file is read, and never waited on: a pipe or a device of the name reads as no
  // file, and the values keep their defaults.
  const std::string path = std::string(folder) + "/" + kSettingsFileName;
  std::vector<uint8_t> bytes;
  if (zd::os::readFileStart(path, kMostBytesRead, bytes) != zd::os::FileRead::Ok) return result;
  result.fileRead = true;

  std::string_view rest(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  for (;;) {
    const size_t newline = rest.find('\n');
    // The end of the file (a last line without newline), or a line too long: the reading stops.
    if (newline == std::string_view::npos || newline > kLineCapacity) break;
    std::string_view line = rest.substr(0, newline);
    rest.remove_prefix(newline + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= kLineCapacity) break;
    applyLine(line.substr(0, line.find('\0')), settings, notes, result);
  }
  return result;
}
