#include "tests/plugin/plugin_window_probes4.h"

#include <string>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/probe_views.h"

namespace zd::test {

namespace {

using namespace probe_views;

// At zoom 1.5 the window is maximised by the window manager, and the editor's zoom changes while
// it is: a preset at zoom 1 or 2, or the grip dragged down. Maximised, the editor shows at its new
// size at the window's top left, the host's background beside it. Restored (also at once, while the
// editor still waits to see the host follow its new size), the window manager
// gives the window back the size it had at zoom 1.5; the editor asks the host for its new size,
// and the host's window comes to that size and its strip, with no margin of the old size beside a
// smaller editor, also when it was maximised again at once before a slow host followed the ask
// (a quick pair of the title's double clicks). The zoom saved is the new one.
void probeAZoomChangedWhileMaximised(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    float zoom;  // the preset's zoom; 0: the grip dragged down to the size at zoom 1
    bool restoredAtOnce = false;  // restored while the editor still waits to see the host follow
    // Restored and at once maximised again (a quick pair of the title's double clicks, before the
    // host followed the editor's ask), then restored once more.
    bool maximisedAgain = false;
  };
  const Case cases[] = {
      {"Ardour's, a preset at zoom 1", kArdour, 1.f},
      {"Ardour's, the grip down", kArdour, 0.f},
      {"Ardour's, a preset at zoom 2", kArdour, 2.f},
      {"Ardour's, a preset at zoom 1, restored at once", kArdour, 1.f, true},
      {"Ardour's 300 ms late, a preset at zoom 1", slowed(kArdour, 300), 1.f},
      {"Ardour's hearing requests only, the grip down", kArdourRequestsOnly, 0.f},
      {"a host around the editor, a preset at zoom 1", kWatches, 1.f},
      {"Ardour's 300 ms late, a preset at zoom 1, maximised again at once", slowed(kArdour, 300),
       1.f, false, true},
  };
  const Size large = zoomed(1.5f);
  for (const Case& c : cases) {
    withEditor(
        entry, host, c.name, c.manner, around(large, c.manner), 1.5f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          expectSeen(std::string(c.name) + ", opened", host, e, probe, large,
                     around(large, c.manner), failures);
          probe.maximizeByWindowManager(kScreen.width, kScreen.height);
          rest(std::string(c.name) + ", maximised", probe, failures);
          Size changed = zoomed(c.zoom);
          if (c.zoom > 0.f) {
            restoreScale(e, c.zoom);
          } else {
            const size_t from = RecordingHost::calls().size();
            dragGrip(host, probe, kEditor.width - large.width, kEditor.height - large.height);
            for (int i = 0; i < 5; ++i) probe.turn();
            if (!lastRequest(e, from, changed))
              return failures.push_back(std::string(c.name) + ": the grip asked nothing");
          }
          std::string name = std::string(c.name) + ", changed while maximised";
          if (c.restoredAtOnce) {
            for (int i = 0; i < 5; ++i) probe.turn();
          } else {
            rest(name, probe, failures);
            expectSeen(name, host, e, probe, changed, kScreen, failures);
          }
          const size_t beforeRestore = RecordingHost::calls().size();
          probe.restoreByWindowManager();
          if (c.maximisedAgain) {
            // Maximised again once the editor asked the host for its size, before the host's
            // window followed.
            Size asked;
            if (!waitUntil([&] {
                  probe.turn();
                  return lastRequest(e, beforeRestore, asked);
                }))
              return failures.push_back(std::string(c.name) + ": the restore asked nothing");
            probe.maximizeByWindowManager(kScreen.width, kScreen.height);
            name = std::string(c.name) + ", maximised again";
            rest(name, probe, failures);
            expectSeen(name, host, e, probe, changed, kScreen, failures);
            probe.restoreByWindowManager();
          }
          name = std::string(c.name) + ", restored";
          rest(name, probe, failures);
          expectSeen(name, host, e, probe, changed, around(changed, c.manner), failures);
          expectSavedZoom(name, e, float(changed.width) / float(kEditor.width), failures);
        },
        failures);
  }
}

}  // namespace

const std::vector<PluginCheck>& pluginWindowProbes4() {
  static const std::vector<PluginCheck> probes = {
      {"AZoomChangedWhileMaximised", &probeAZoomChangedWhileMaximised},
  };
  return probes;
}

}  // namespace zd::test
