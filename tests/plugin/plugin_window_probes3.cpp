#include "tests/plugin/plugin_window_probes3.h"

#include <xcb/xcb.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/probe_views.h"

namespace zd::test {

namespace {

using namespace probe_views;

// The host's turns for ms milliseconds, noting what the windows went through.
void watchFor(ProbeHost& probe, int ms) { turnsFor({&probe}, ms, TurnNotes::Sizes); }

// The editor's window was never larger than `editor` in either dimension since the last look: a
// host that takes the editor's window as its own window's smallest size could not give its window
// back a smaller size.
void expectNeverLarger(const std::string& name, ProbeHost& probe, Size editor,
                       std::vector<std::string>& failures) {
  for (const auto& [w, h] : probe.takeEditorSizes())
    if (w > editor.width || h > editor.height)
      failures.push_back(name + ": the editor's window took " + text({w, h}) + ", larger than " +
                         text(editor) + "; the windows went " + probe.history());
}

// The user maximises the host's window and restores it in the ways a window manager and a hurried
// user do: maximised before the editor's first idle, a moment after the open while the host still
// shows its window, two double clicks on the title bar in quick succession, maximised long after
// the open and restored through the sizes a window manager passes on the way back. The window
// comes back to its size with the editor at its own size in it, the editor's window never larger
// than that on the way, and the zoom saved stays.
void probeMaximisedAndRestoredEveryWay(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  enum class Way { Once, TwoDoubleClicks, ThroughSizes };
  struct Case {
    const char* name;
    Manner manner;
    Order order;
    int afterOpenMs;  // maximised this long after the open (0: before the first idle)
    Way way;
  };
  const Case cases[] = {
      {"Ardour's, maximised before the editor's first idle", kArdour, Order::KeptAfterOpen, 0,
       Way::Once},
      {"Ardour's 300 ms late, two double clicks 300 ms after the open", slowed(kArdour, 300),
       Order::Ardour, 300, Way::TwoDoubleClicks},
      {"Ardour's, long after the open, restored through the window manager's sizes", kArdour,
       Order::Ardour, 1500, Way::ThroughSizes},
      {"a host that answers and does nothing, two double clicks long after the open", kIgnores,
       Order::Ardour, 1500, Way::TwoDoubleClicks},
  };
  for (const Case& c : cases) {
    const Size before = around(kEditor, c.manner);
    const Size kept = c.afterOpenMs == 0 ? kScreen : before;
    withEditor(
        entry, host, c.name, c.manner, kept, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          if (c.afterOpenMs > 0) watchFor(probe, c.afterOpenMs);
          switch (c.way) {
            case Way::Once:
              watchFor(probe, 1500);
              probe.resizeByUser(before.width, before.height);
              break;
            case Way::TwoDoubleClicks:
              for (int click = 0; click < 2; ++click) {
                probe.resizeByUser(kScreen.width, kScreen.height);
                watchFor(probe, 150);
                probe.resizeByUser(before.width, before.height);
                watchFor(probe, 150);
              }
              break;
            case Way::ThroughSizes:
              probe.resizeByUser(kScreen.width, kScreen.height);
              watchFor(probe, 1500);
              for (const Size step : {Size{900, 600}, Size{750, 490}, Size{600, 400}, before}) {
                probe.resizeByUser(step.width, step.height);
                watchFor(probe, 40);
              }
              break;
          }
          const std::string name = std::string(c.name) + ", restored";
          rest(name, probe, failures);
          expectSeen(name, host, e, probe, kEditor, before, failures);
          expectNeverLarger(name, probe, kEditor, failures);
          expectSavedZoom(name, e, 1.f, failures);
        },
        failures, c.order);
  }
}

// A session restores a zoom larger than the window Ardour kept for the editor (the window saved
// at an earlier zoom, of the owner or of a refused second instance): the editor fills the window.
// The user maximises the window and restores it: the window comes back to the size it had, the
// editor filling it again, and the zoom saved stays the session's.
void probeAWindowKeptSmallerThanTheZoomMaximised(PluginEntryFn entry,
                                                 std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    bool second;  // a refused second instance, its owner at the zoom in a window of its size
  };
  const Case cases[] = {
      {"Ardour's, the owner", kArdour, false},
      {"Ardour's, a refused second instance", kArdour, true},
  };
  constexpr float kZoom = 1.5f;
  const Size kept = around(kEditor, kArdour);
  for (const Case& c : cases) {
    const std::string name = c.name;
    AEffect* owner = create(entry);
    if (!owner) return failures.push_back(name + ": no effect");
    dispatch(owner, effMainsChanged, 0, 1);
    restoreScale(owner, kZoom);
    AEffect* second = c.second ? entry(&RecordingHost::callback) : nullptr;
    if (c.second && second) dispatch(second, effMainsChanged, 0, 1);
    {
      ProbeHost ownerHost(host, kArdour);
      ProbeHost secondHost(host, kArdour, kScreen.height / 2);
      ProbeHost& probe = c.second ? secondHost : ownerHost;
      AEffect* e = c.second ? second : owner;
      const bool opened =
          (!c.second ||
           (second && ownerHost.open(owner, Order::Ardour, around(zoomed(kZoom), kArdour).width,
                                     around(zoomed(kZoom), kArdour).height))) &&
          probe.open(e, Order::Ardour, kept.width, kept.height);
      if (!opened) {
        failures.push_back(name + ": no editor");
      } else {
        std::vector<ProbeHost*> hosts{&probe};
        if (c.second) hosts.push_back(&ownerHost);
        CHECK_MSG(ProbeHost::settleAll(hosts), "%s: no rest at the open", name.c_str());
        const Seen atOpen = seen(probe);
        probe.resizeByUser(kScreen.width, kScreen.height);
        CHECK_MSG(ProbeHost::settleAll(hosts), "%s: no rest maximised", name.c_str());
        probe.resizeByUser(kept.width, kept.height);
        CHECK_MSG(ProbeHost::settleAll(hosts), "%s: no rest restored", name.c_str());
        const Seen restored = seen(probe);
        CHECK_MSG(restored.window == kept && restored.editor == atOpen.editor,
                  "%s: the editor %s in a window of %s after the restore, not %s in %s; the "
                  "windows went %s",
                  name.c_str(), text(restored.editor).c_str(), text(restored.window).c_str(),
                  text(atOpen.editor).c_str(), text(kept).c_str(), probe.history().c_str());
        expectSavedZoom(name, owner, kZoom, failures);
      }
      if (second) dispatch(second, effEditClose);
      dispatch(owner, effEditClose);
    }
    if (second) {
      dispatch(second, effMainsChanged, 0, 0);
      destroy(second);
    }
    restoreScale(owner, 1.f);
    dispatch(owner, effMainsChanged, 0, 0);
    destroy(owner);
  }
}

// A session at zoom 2 saved while the window is maximised and opened again, the host showing the
// window maximised in its order (Ardour's, or before the editor's first idle): the editor shows
// at its own size at the top left; the user restores the window, which comes to the size around
// the editor.
void probeASessionAtZoom2SavedMaximised(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Order order;
  };
  const Case cases[] = {
      {"Ardour's order", Order::Ardour},
      {"maximised before the editor's first idle", Order::KeptAfterOpen},
  };
  const Size editor = zoomed(2.f);
  const Size before = around(editor, kArdour);
  for (const Case& c : cases) {
    std::vector<uint8_t> session;
    withEditor(
        entry, host, c.name, kArdour, before, 2.f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          probe.resizeByUser(kScreen.width, kScreen.height);
          rest(std::string(c.name) + ", maximised", probe, failures);
          session = getChunk(e);
        },
        failures);
    if (session.empty()) {
      failures.push_back(std::string(c.name) + ": no state saved");
      continue;
    }
    AEffect* e = create(entry);
    if (!e) return failures.push_back("no effect");
    dispatch(e, effMainsChanged, 0, 1);
    setChunk(e, session);
    {
      ProbeHost probe(host, kArdour);
      if (probe.open(e, c.order, kScreen.width, kScreen.height)) {
        const std::string name = std::string(c.name) + ", opened again";
        rest(name, probe, failures);
        expectSeen(name, host, e, probe, editor, kScreen, failures);
        probe.resizeByUser(before.width, before.height);
        rest(name + " and restored", probe, failures);
        expectSeen(name + " and restored", host, e, probe, editor, before, failures);
        expectNeverLarger(name, probe, editor, failures);
        expectSavedZoom(name, e, 2.f, failures);
      } else {
        failures.push_back(std::string(c.name) + ": no editor opened again");
      }
      dispatch(e, effEditClose);
    }
    restoreScale(e, 1.f);
    dispatch(e, effMainsChanged, 0, 0);
    destroy(e);
  }
}

// A preset at zoom 2 while the window is maximised, the window restored, then a preset at zoom 1.
// Ardour's host sizes its window to each preset (restored, it keeps the editor's window at least);
// in the window of a host that does not, restored smaller than the editor, the editor fills it;
// at zoom 1 again the window holds the editor.
void probePresetsAtZoom2AroundAMaximise(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    Size atZoom2Maximised;  // the host's window with the preset at zoom 2, maximised
    Size editorRestored;    // the editor's window, and the host's, restored at zoom 2
    Size windowRestored;
  };
  const Size large = zoomed(2.f);
  const Case cases[] = {
      {"Ardour's", kArdour, around(large, kArdour), large, around(large, kArdour)},
      {"a host that answers and does nothing", kIgnores, kScreen, kEditor, kEditor},
  };
  for (const Case& c : cases) {
    const Size before = around(kEditor, c.manner);
    withEditor(
        entry, host, c.name, c.manner, before, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          probe.resizeByUser(kScreen.width, kScreen.height);
          rest(std::string(c.name) + ", maximised", probe, failures);
          std::string name = std::string(c.name) + ", a preset at zoom 2 maximised";
          restoreScale(e, 2.f);
          rest(name, probe, failures);
          expectSeen(name, host, e, probe, large, c.atZoom2Maximised, failures);
          name = std::string(c.name) + ", restored at zoom 2";
          probe.resizeByUser(before.width, before.height);
          rest(name, probe, failures);
          expectSeen(name, host, e, probe, c.editorRestored, c.windowRestored, failures);
          expectSavedZoom(name, e, 2.f, failures);
          name = std::string(c.name) + ", a preset at zoom 1";
          restoreScale(e, 1.f);
          rest(name, probe, failures);
          expectSeen(name, host, e, probe, kEditor, before, failures);
          expectSavedZoom(name, e, 1.f, failures);
        },
        failures);
  }
}

// The user drags the resize grip and, halfway, the window loses the keyboard (another program's
// window comes up); the pointer goes on moving with the button held and is released. The drag
// ends where the focus went: the editor keeps the size it had reached, the host's window around
// it (also where it was maximised: Ardour's host sizes its window to the editor's request), the
// zoom saved is that size's, and the moves after the loss size nothing. The grip still works
// after.
void probeTheGripWhenTheFocusGoesMidDrag(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    bool maximised;
  };
  const Case cases[] = {
      {"Ardour's", kArdour, false},
      {"Ardour's, maximised", kArdour, true},
  };
  for (const Case& c : cases) {
    const Size before = around(kEditor, c.manner);
    withEditor(
        entry, host, c.name, c.manner, before, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          if (c.maximised) {
            probe.resizeByUser(kScreen.width, kScreen.height);
            rest(std::string(c.name) + ", maximised", probe, failures);
          }
          const xcb_window_t w = probe.editorWindow();
          const int x0 = kEditor.width - 2, y0 = kEditor.height - 2;
          const size_t from = RecordingHost::calls().size();
          host.button(w, true, x0, y0);
          for (int step = 1; step <= 4; ++step) host.motion(w, x0 + 25 * step, y0 + 15 * step);
          host.sync();
          for (int i = 0; i < 5; ++i) probe.turn();
          host.focusOut(w);
          for (int step = 5; step <= 8; ++step) host.motion(w, x0 + 25 * step, y0 + 15 * step);
          host.button(w, false, x0 + 200, y0 + 120);
          host.sync();
          std::string name = std::string(c.name) + ", the focus lost mid-drag";
          rest(name, probe, failures);
          Size gripped;
          if (!lastRequest(e, from, gripped)) return failures.push_back(name + ": no request");
          CHECK_MSG(gripped.width > kEditor.width && gripped.width <= kEditor.width + 100,
                    "%s: the grip asked for %s, not a size the drag reached before the loss",
                    name.c_str(), text(gripped).c_str());
          expectSeen(name, host, e, probe, gripped, around(gripped, c.manner), failures);
          expectSavedZoom(name, e, float(gripped.width) / float(kEditor.width), failures);
          name = std::string(c.name) + ", the grip after";
          const size_t again = RecordingHost::calls().size();
          dragGrip(host, probe, -gripped.width / 10, 0);
          rest(name, probe, failures);
          Size smaller;
          CHECK_MSG(lastRequest(e, again, smaller) && smaller.width < gripped.width,
                    "%s: the grip asked nothing smaller than %s", name.c_str(),
                    text(gripped).c_str());
          expectSeen(name, host, e, probe, smaller, around(smaller, c.manner), failures);
        },
        failures);
  }
}

// The editor filled in a window wider than the editor and lower (a host that answers and does
// nothing, its window made so by its border), at zoom 1 and at zoom 2: the editor's window is as
// wide as the editor and as high as the host's window, and the whole editor shows at its top left
// as it shows at the zoom of the window's height (its bottom row with INVERT and CALIBRATE, the
// curve's Min and the resize grip inside the window).
void probeAFilledEditorKeepsItsBottomRowAtZoom1And2(PluginEntryFn entry,
                                                    std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    float zoom;
    Size window;  // the host's window
  };
  const Case cases[] = {
      {"zoom 1 in a wide low window", 1.f, {1280, 240}},
      {"zoom 2 in a wide low window", 2.f, {1280, 450}},
  };
  for (const Case& c : cases) {
    const Size own = zoomed(c.zoom);
    const Size editor{own.width, c.window.height};
    const float layoutZoom = c.zoom * float(c.window.height) / float(own.height);
    const Size at = zoomed(layoutZoom);
    std::vector<uint32_t> reference, filled;
    Size referenceShown, filledShown;
    withEditor(
        entry, host, c.name, kCannotSize, at, layoutZoom,
        [&](AEffect*, ProbeHost& probe) { reference = settledImage(host, probe, referenceShown); },
        failures);
    withEditor(
        entry, host, c.name, kIgnores, own, c.zoom,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          probe.resizeByUser(c.window.width, c.window.height);
          rest(c.name, probe, failures);
          filled = settledImage(host, probe, filledShown);
          expectSeen(c.name, host, e, probe, editor, c.window, failures);
          expectSavedZoom(c.name, e, c.zoom, failures);
        },
        failures);
    if (!(referenceShown == at) || !(filledShown == editor) ||
        reference.size() != size_t(at.width) * size_t(at.height) ||
        filled.size() != size_t(editor.width) * size_t(editor.height)) {
      failures.push_back(std::string(c.name) + ": the editor " + text(referenceShown) +
                         " at the zoom, " + text(filledShown) + " in " + text(c.window));
      continue;
    }
    std::vector<uint32_t> topLeft;
    for (int y = 0; y < at.height; ++y) {
      const auto row = filled.begin() + ptrdiff_t(y) * editor.width;
      topLeft.insert(topLeft.end(), row, row + at.width);
    }
    const int differences = visibleDifferences(reference, topLeft);
    CHECK_MSG(differences < at.width * at.height / 100,
              "%s: %d pixels of the editor's top left %s differ from the editor at that size",
              c.name, differences, text(at).c_str());
  }
}

}  // namespace

const std::vector<PluginCheck>& pluginWindowProbes3() {
  static const std::vector<PluginCheck> probes = {
      {"MaximisedAndRestoredEveryWay", &probeMaximisedAndRestoredEveryWay},
      {"AWindowKeptSmallerThanTheZoomMaximised", &probeAWindowKeptSmallerThanTheZoomMaximised},
      {"ASessionAtZoom2SavedMaximised", &probeASessionAtZoom2SavedMaximised},
      {"PresetsAtZoom2AroundAMaximise", &probePresetsAtZoom2AroundAMaximise},
      {"TheGripWhenTheFocusGoesMidDrag", &probeTheGripWhenTheFocusGoesMidDrag},
      {"AFilledEditorKeepsItsBottomRowAtZoom1And2",
       &probeAFilledEditorKeepsItsBottomRowAtZoom1And2},
  };
  return probes;
}

}  // namespace zd::test
