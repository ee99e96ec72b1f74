/*
 * Turns the program's arguments into a CommandLine record, converts maker ids between text and a
 * packed integer, and supplies the help and version texts. Parsing only fills the record and stops
 * at the first argument it cannot use. Flags set before that point stay set beside the error, so a
 * caller has to look at the error as well as the flags.
 */
#include "standalone/command_line.h"

#include <cstdio>
#include <string_view>

#include "app/settings.h"

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<int32_t> parseMakerId(std::string_view text) {
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    // Separators only between the bytes: after every second digit.
    if (text[i] == ':' && digits.size() % 2 == 0 && !digits.empty() && digits.size() < 6) continue;
    // A colon that was not skipped above ends up here and fails as a non-digit: one at the start,
    // inside a byte or after the sixth digit.
    if (hexDigit(text[i]) < 0) return std::nullopt;
    digits += text[i];
  }
  if (digits.size() != 6) return std::nullopt;
  int32_t packed = 0;
  // Six digits fill 24 bits, so the shifts cannot overflow: "00:20:7F" packs to 0x00207F.
  for (char c : digits) packed = packed << 4 | hexDigit(c);
  // The digits alone would allow bytes up to FF; the settings' own check decides which ids are
  // accepted.
  if (!isValidResetMakerId(packed)) return std::nullopt;
  return packed;
}

std::string makerIdText(int32_t makerId) {
  char text[16];
  // Each byte is masked, so the text is eight characters long and fits the buffer; bits above the
  // third byte are dropped.
  std::snprintf(text, sizeof text, "%02X:%02X:%02X", unsigned(makerId >> 16) & 0xFF,
                unsigned(makerId >> 8) & 0xFF, unsigned(makerId) & 0xFF);
  return text;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else if (arg == "--reset-maker-id") {
      // A missing value and a malformed one both leave the id empty and share one error text.
      const std::optional<int32_t> id =
          i + 1 < argc && argv[i + 1] ? parseMakerId(argv[i + 1]) : std::optional<int32_t>();
      if (!id) {
        line.error = "--reset-maker-id needs three bytes below 80 in hexadecimal, as 00:20:7F";
        break;
      }
      line.resetMakerId = id;
      // Steps over the value, which would otherwise be read as an unknown option.
      ++i;
    } else {
      line.error = "unknown option '" + std::string(arg) + "'";
      break;
    }
  }
  return line;
}

// The option names are spelled out here separately from parseCommandLine, so a change to an option
// has to be made in both.
std::string usageText() {
  return "Usage: zandrel [OPTION]\n"
         "The configuration editor of the MIDI Zandrel boxes, in a window of its own.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this text and exit\n"
         "  --version      show the program's version and exit\n"
         "  --reset-maker-id HH:HH:HH\n"
         "                 store the maker's manufacturer id for the reset message that\n"
         "                 \"Restore Control Interfaces\" sends (three bytes 00 to 7F)\n"
         "                 in the settings file for later runs, and exit (no window\n"
         "                 opens, no display is needed)\n"
         "\n"
         "Environment:\n"
         "  DISPLAY        the X server the window opens on\n"
         "  ZANDREL_DEMO   simulated boxes in place of real ones, to try the editor\n"
         "                 without a box: model codes, each with a colour after a colon,\n"
         "                 as in ZANDREL_DEMO=\"ZDT:red,ZDXN4:blue\" zandrel; the boxes\n"
         "                 stand still unless the entry motion=on is added, which has\n"
         "                 them slowly move the pedals on some inputs\n"
         "\n"
         "Files:\n"
         "  The window's place and the options are kept in ZD_Config.cfg in\n"
         "  $XDG_DATA_HOME/Velmoor (~/.local/share/Velmoor), the log in ZDK_log.txt\n"
         "  beside it.\n"
         "  Firmware files (<model>/<COLOUR>.hex, as ZDT/RED.hex) are looked for in\n"
         "  ~/.local/share/Velmoor/firmware ($XDG_DATA_HOME/Velmoor/firmware) first,\n"
         "  then in zandrel/firmware in each folder of $XDG_DATA_DIRS (by default\n"
         "  /usr/local/share and /usr/share: /usr/share/zandrel/firmware is the\n"
         "  package's). Their key firmware.key is read from the firmware folder that\n"
         "  holds the file (the folder itself, not the model's folder beside the\n"
         "  file), else from the first of these folders that holds one.\n";
}

std::string versionText() { return "zandrel, Version 1.0\n"; }
