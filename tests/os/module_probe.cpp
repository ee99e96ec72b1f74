// A shared library that reports the module folder as seen from its own copy of the code, as
// the plug-in does inside a host.
#include <string>

#include "platform/os/folders.h"

extern "C" __attribute__((visibility("default"))) const char* zd_module_probe_folder() {
  static std::string folder = zd::os::moduleFolder();
  return folder.c_str();
}
