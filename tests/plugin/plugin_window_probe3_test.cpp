// The built 64-bit plug-in file's editor tried as a user tries it around a maximised window in
// Ardour's manner and the other probe hosts: early and hurried maximises, presets, the grip.
#include <gtest/gtest.h>

#include "tests/plugin/plugin_window_probes3.h"
#include "tests/plugin/probe_suite.h"

namespace {

class PluginWindowProbe3 : public ::testing::TestWithParam<zd::test::PluginCheck> {};

TEST_P(PluginWindowProbe3, HoldsForTheUser) { zd::test::runProbe(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Host, PluginWindowProbe3,
                         ::testing::ValuesIn(zd::test::pluginWindowProbes3()), zd::test::probeName);

}  // namespace
