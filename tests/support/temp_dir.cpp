/*
 * Creates a uniquely named temporary folder, writes and reads files below it as raw bytes, and
 * deletes the tree on destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zd::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zdtest-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  // By now mkdtemp has replaced the Xs in the buffer with the real name.
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error code keeps a failed removal from throwing in the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative,
                                     const std::string& content) const {
  std::filesystem::path p = path_ / relative;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
  return p;
}

std::string TempDir::read(const std::string& relative) const {
  std::ifstream in(path_ / relative, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace zd::test
