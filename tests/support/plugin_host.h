// A small VST 2 host of our own for tests: a recording host callback, a loader that dlopens a
// built plug-in file, and the checks every plug-in build must pass. No test framework here: the
// 32-bit build runs the same checks from a plain program under user-mode emulation.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/vst2/aeffect.h"
#include "tests/support/temp_dir.h"

namespace zd::test {

struct HostCall {
  int32_t opcode = 0;
  int32_t index = 0;
  intptr_t value = 0;
  float opt = 0.0f;
  std::string text;                 // the can-do text asked about, when any
  const AEffect* effect = nullptr;  // the plug-in object that called
};

// The host callback: answers version, vendor string and can-do, and records every call.
class RecordingHost {
 public:
  static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                           void* ptr, float opt);
  // Back to version 2400, vendor "Zandrel Test Host", windows resized, nothing recorded.
  static void reset();
  static void setVersion(intptr_t version);
  // Empty: the host answers the vendor query with 0.
  static void setVendor(const std::string& vendor);
  // Whether the host says it can do "sizeWindow" (canDo) and, when it can, what it answers to
  // audioMasterSizeWindow (1 resized, 0 refused). Both 1 after reset.
  static void setSizeWindow(bool canDo, intptr_t answer = 1);
  static std::vector<HostCall> calls();
  static int count(int32_t opcode);
  static void clear();
};

// Points the per-user folders (data, config, home) of this process at a temporary folder, so
// that a plug-in reading its settings touches nothing of the user's. Create before any plug-in.
class IsolatedUserFolders {
 public:
  IsolatedUserFolders();

 private:
  TempDir dir_;
};

using PluginEntryFn = AEffect* (*)(audioMasterCallback);

// A plug-in file opened with dlopen; both entries looked up.
struct LoadedPlugin {
  void* handle = nullptr;
  PluginEntryFn vstPluginMain = nullptr;
  PluginEntryFn main = nullptr;
  std::string error;
  bool ok() const { return handle && vstPluginMain; }
};
LoadedPlugin loadPlugin(const std::string& path);
void unloadPlugin(LoadedPlugin& plugin);

// Dispatcher shorthand.
intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.0f);
// The state chunk as the plug-in hands it out (empty when none).
std::vector<uint8_t> getChunk(AEffect* effect);
intptr_t setChunk(AEffect* effect, std::vector<uint8_t> chunk);

// A failed condition of a host check, with its line, added to the check's `failures`.
#define HOST_CHECK(cond)                                                    \
  do {                                                                      \
    if (!(cond)) {                                                          \
      char where_[256];                                                     \
      std::snprintf(where_, sizeof where_, "line %d: %s", __LINE__, #cond); \
      failures.push_back(where_);                                           \
    }                                                                       \
  } while (0)

// The same with a message in printf form.
#define HOST_CHECK_MSG(cond, ...)                                                         \
  do {                                                                                    \
    if (!(cond)) {                                                                        \
      char what_[256];                                                                    \
      std::snprintf(what_, sizeof what_, __VA_ARGS__);                                    \
      failures.push_back(std::string("line ") + std::to_string(__LINE__) + ": " + what_); \
    }                                                                                     \
  } while (0)

struct PluginCheck {
  const char* name;
  void (*run)(PluginEntryFn entry, std::vector<std::string>& failures);
};
// Every host-level check; each creates and closes its own plug-in objects.
const std::vector<PluginCheck>& pluginChecks();

// A host that scans its plug-ins: loads the file, makes, resumes and closes one object and
// unloads the file, several times. Run it in a process that has not loaded the file.
void checkLoadCycles(const std::string& path, std::vector<std::string>& failures);

}  // namespace zd::test
