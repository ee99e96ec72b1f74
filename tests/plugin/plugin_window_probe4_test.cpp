// The built 64-bit plug-in file's editor whose zoom changes while a window manager holds the host's
// window maximised, in Ardour's manner and the other probe hosts.
#include <gtest/gtest.h>

#include "tests/plugin/plugin_window_probes4.h"
#include "tests/plugin/probe_suite.h"

namespace {

class PluginWindowProbe4 : public ::testing::TestWithParam<zd::test::PluginCheck> {};

TEST_P(PluginWindowProbe4, HoldsForTheUser) { zd::test::runProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Host, PluginWindowProbe4,
                         ::testing::ValuesIn(zd::test::pluginWindowProbes4()), zd::test::probeName);

}  // namespace
