#include "platform/os/module_hold.h"

#include <dlfcn.h>
#include <link.h>

namespace zd::os {
namespace {
void anchorForModuleHold() {}
}  // namespace

bool keepThisModuleLoaded() {
  Dl_info info{};
  struct link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&anchorForModuleHold), &info, reinterpret_cast<void**>(&map),
              RTLD_DL_LINKMAP) == 0)
    return false;
  // The program itself has an empty name in the link map.
  if (!map || !map->l_name || map->l_name[0] == '\0') return true;
  // The library is loaded already: this marks it never to be unloaded. The reference taken is
  // kept.
  return dlopen(map->l_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

}  // namespace zd::os
