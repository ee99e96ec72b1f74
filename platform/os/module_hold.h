// Keeps the shared library this code was linked into loaded until the process ends: a host may
// unload a plug-in file after it closed the plug-in's last object, while a thread of the plug-in
// still runs its code. A program (not a library) is never unloaded and needs nothing.
#pragma once

namespace zd::os {

// True when the library now stays loaded (or this code is the program's own); repeating it does
// nothing more.
bool keepThisModuleLoaded();

}  // namespace zd::os
