// Records what would have been opened with xdg-open, in place of starting it.
#pragma once
#include <string>
#include <vector>

#include "platform/os/open.h"

namespace zd::test {

class OpenRecorder {
 public:
  OpenRecorder() {
    requests().clear();
    zd::os::setOpener(&record);
  }
  ~OpenRecorder() { zd::os::setOpener(nullptr); }
  OpenRecorder(const OpenRecorder&) = delete;
  OpenRecorder& operator=(const OpenRecorder&) = delete;

  static std::vector<std::vector<std::string>>& requests() {
    static std::vector<std::vector<std::string>> list;
    return list;
  }

 private:
  static bool record(const std::vector<std::string>& argv) {
    requests().push_back(argv);
    return true;
  }
};

}  // namespace zd::test
