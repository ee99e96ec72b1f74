// The program's command line: what `zandrel` accepts and the text `zandrel --help` prints.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CommandLine {
  bool help = false;
  bool version = false;
  // --reset-maker-id: the maker's manufacturer id for the reset message, packed first byte
  // highest.
  std::optional<int32_t> resetMakerId;
  // Set when the command line cannot be used; the text says why.
  std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// Three MIDI data bytes in hexadecimal, "00:20:7F" (or "00207F"); null for anything else.
std::optional<int32_t> parseMakerId(std::string_view text);
// A packed maker id as "00:20:7F".
std::string makerIdText(int32_t makerId);

// The --help text, ending with a newline.
std::string usageText();

// The --version text, ending with a newline.
std::string versionText();
