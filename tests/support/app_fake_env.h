// An environment for folder look-ups in tests: only the variables the test sets exist.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "platform/os/folders.h"

namespace zd::test {

inline zd::os::EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
    auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace zd::test
