// The program's command line: what `zandrel` accepts and the text `zandrel --help` prints.
#pragma once
#include <string>

struct CommandLine {
  bool help = false;
  bool version = false;
  // Set when the command line cannot be used; the text says why.
  std::string error;
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// The --help text, ending with a newline.
std::string usageText();

// The --version text, ending with a newline.
std::string versionText();
