// The built 64-bit plug-in file's editor in host windows that size themselves as real hosts do.
#include <gtest/gtest.h>

#include "tests/plugin/probe_suite.h"

namespace {

class PluginWindowProbe : public ::testing::TestWithParam<zd::test::PluginCheck> {};

TEST_P(PluginWindowProbe, HoldsInTheHost) { zd::test::runProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Host, PluginWindowProbe,
                         ::testing::ValuesIn(zd::test::pluginWindowProbes()), zd::test::probeName);

}  // namespace
