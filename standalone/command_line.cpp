#include "standalone/command_line.h"

#include <string_view>

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  for (int i = 1; i < argc && argv[i]; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      line.help = true;
    } else if (arg == "--version") {
      line.version = true;
    } else {
      line.error = "unknown option '" + std::string(arg) + "'";
      break;
    }
  }
  return line;
}

std::string usageText() {
  return "Usage: zandrel [OPTION]\n"
         "The configuration editor of the MIDI Zandrel boxes, in a window of its own.\n"
         "\n"
         "Options:\n"
         "  -h, --help     show this text and exit\n"
         "  --version      show the program's version and exit\n"
         "\n"
         "Environment:\n"
         "  DISPLAY        the X server the window opens on\n"
         "\n"
         "The window's place and the options are kept in ZD_Config.cfg in\n"
         "$XDG_DATA_HOME/Velmoor (~/.local/share/Velmoor), the log in ZDK_log.txt beside it.\n";
}

std::string versionText() { return "zandrel, Version 1.0\n"; }
