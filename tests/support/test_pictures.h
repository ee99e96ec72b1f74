// Where a test writes the pictures it makes for people to look at: the test's own folder in the
// build tree (ZD_TEST_PICTURES, set for every test by zd_gtest), whatever folder the test runs
// in.
#pragma once
#include <string>

namespace zd::test {

inline std::string picturePath(const std::string& name) {
  return std::string(ZD_TEST_PICTURES) + "/" + name;
}

}  // namespace zd::test
