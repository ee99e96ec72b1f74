// The built 64-bit plug-in file's editor tried as a user tries it around a maximised window, in
// host windows that size themselves as real hosts do.
#include <gtest/gtest.h>

#include "tests/plugin/plugin_window_probes2.h"
#include "tests/plugin/probe_suite.h"

namespace {

class PluginWindowProbe2 : public ::testing::TestWithParam<zd::test::PluginCheck> {};

TEST_P(PluginWindowProbe2, HoldsForTheUser) { zd::test::runProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Host, PluginWindowProbe2,
                         ::testing::ValuesIn(zd::test::pluginWindowProbes2()), zd::test::probeName);

}  // namespace
