// What the exported entry does: asks the host for its version, returns null on 0, and otherwise
// builds one plug-in object and returns its effect record (null when that fails).
#pragma once
#include "platform/vst2/aeffect.h"

AEffect* pluginEntry(audioMasterCallback host);
