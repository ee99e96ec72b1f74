/*
 * Vets the host callback before building a plug-in object, so the version query passes a null
 * effect.
 */
#include "plugin/plugin_entry.h"

#include <new>

#include "plugin/a_gain.h"

// Running out of memory for the object yields null, not an exception.
AEffect* pluginEntry(audioMasterCallback host) {
  if (!host) return nullptr;
  if (host(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  AGain* plugin = new (std::nothrow) AGain(host);
  return plugin ? plugin->getAeffect() : nullptr;
}
