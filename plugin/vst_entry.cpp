// The two symbols a VST 2 host looks up in the plug-in file; nothing else is exported
// (exports.map). Every plug-in object gets the editor window.
#include "plugin/plugin_entry.h"
#include "ui/editor/editor.h"

extern "C" {

__attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host) {
  installEditorFactory();
  return pluginEntry(host);
}

// Older hosts look for "main". A C++ function cannot be called main, so the name is given to
// the assembler directly.
__attribute__((visibility("default"))) AEffect* zandrelLegacyMain(audioMasterCallback host) __asm__(
    "main");
AEffect* zandrelLegacyMain(audioMasterCallback host) {
  installEditorFactory();
  return pluginEntry(host);
}

}  // extern "C"
