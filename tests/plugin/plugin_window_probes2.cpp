#include "tests/plugin/plugin_window_probes2.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/probe_views.h"

namespace zd::test {

namespace {

using namespace probe_views;

// ---- probes ---------------------------------------------------------------------------------

// The user maximises the host's window as it opens (a window manager that maximises new windows),
// a moment after the open, or long after, keeps it so a while or restores it at once, once or
// twice in a row, also while the window manager answers in steps. Restored, the window comes back
// to the size it had before the maximise with the editor at its size in it; long after the open
// the maximised window keeps the editor at its size at the top left, and the host is asked
// nothing. The zoom saved stays.
void probeMaximisedEarlyOrLateAndRestored(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    int afterOpenMs;  // maximised this long after the open (0: as it opens)
    int largeMs;      // kept maximised this long
    int times = 1;
    bool inSteps = false;  // the window manager gives the width first, the height 300 ms later
  };
  const Case cases[] = {
      {"Ardour's, maximised as it opens", kArdour, 0, 1500},
      {"Ardour's, maximised 200 ms after the open", kArdour, 200, 1500},
      {"Ardour's 300 ms late, maximised 200 ms after the open", slowed(kArdour, 300), 200, 1500},
      {"Ardour's, maximised long after the open, restored within 100 ms", kArdour, 2000, 100},
      {"Ardour's, twice in a row quickly", kArdour, 2000, 100, 2},
      {"Ardour's, twice in a row, 1.5 s each, the window manager in steps", kArdour, 2000, 1500, 2,
       true},
      {"Ardour's 300 ms late, the window manager in steps", slowed(kArdour, 300), 2000, 1500, 1,
       true},
      {"a host around the editor, maximised as it opens", kWatches, 0, 1500},
      {"a host that answers and does nothing, maximised as it opens", kIgnores, 0, 1500},
      {"a host that cannot size, maximised 200 ms after the open", kCannotSize, 200, 1500},
      {"a host that gives its own size back, maximised long after the open", kRestores, 2000, 1500},
      {"a host that follows 700 ms late, maximised 200 ms after the open", slowed(kHonest, 700),
       200, 1500},
  };
  for (const Case& c : cases) {
    const Size before = around(kEditor, c.manner);
    withEditor(
        entry, host, c.name, c.manner, before, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          if (c.afterOpenMs > 0) turnsFor({&probe}, c.afterOpenMs);
          const int requestsBefore = probe.requests();
          const bool late = c.afterOpenMs >= 1000;
          for (int time = 0; time < c.times; ++time) {
            sizedByUser(probe, kScreen, c.inSteps);
            turnsFor({&probe}, c.largeMs);
            if (late && c.largeMs >= 1000)
              expectSeen(std::string(c.name) + ", maximised", host, e, probe, kEditor, kScreen,
                         failures);
            sizedByUser(probe, before, c.inSteps);
          }
          const std::string name = std::string(c.name) + ", restored";
          rest(name, probe, failures);
          expectSeen(name, host, e, probe, kEditor, before, failures);
          expectSavedZoom(name, e, 1.f, failures);
          if (late)
            CHECK_MSG(probe.requests() == requestsBefore, "%s: the host was asked %d times",
                      name.c_str(), probe.requests() - requestsBefore);
        },
        failures);
  }
}

// The user makes the host's window larger by its border (wider only, then both), smaller again
// but still larger than the editor, smaller than the editor, larger again and back to its size.
// Larger, the editor keeps its size at the window's top left; smaller than the editor, a host
// that follows sizes its window to the editor again (Ardour's never lets it get smaller), and
// the editor of a host that does not fills the window; larger again, the editor takes its own
// size at the top left.
void probeTheWindowsBorder(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Step {
    Size to;      // the size the user drags the border to
    Size editor;  // what the user sees then
    Size window;
  };
  struct Case {
    const char* name;
    Manner manner;
    std::vector<Step> steps;
  };
  const Size ardour = around(kEditor, kArdour);
  const Size small{450, 280};
  const auto larger = [](Size window) { return Step{window, kEditor, window}; };
  const std::vector<Case> cases = {
      {"Ardour's",
       kArdour,
       {larger({700, ardour.height}),
        larger({700, 420}),
        larger({600, 350}),
        {small, kEditor, ardour},
        larger({800, 500}),
        larger(ardour)}},
      {"Ardour's 300 ms late",
       slowed(kArdour, 300),
       {larger({700, 420}), {small, kEditor, ardour}, larger({800, 500}), larger(ardour)}},
      {"a host around the editor",
       kWatches,
       {larger({700, 420}),
        larger({600, 350}),
        {small, kEditor, around(kEditor, kWatches)},
        larger({800, 500}),
        larger(around(kEditor, kWatches))}},
      {"a host that answers and does nothing",
       kIgnores,
       {larger({700, 420}),
        larger({600, 350}),
        {small, small, small},
        larger({800, 500}),
        larger(kEditor)}},
      {"a host that gives its own size back",
       kRestores,
       {larger({700, 420}), {small, small, small}, larger({800, 500}), larger(kEditor)}},
      {"a host that cannot size",
       kCannotSize,
       {larger({700, 420}), {small, small, small}, larger({800, 500}), larger(kEditor)}},
  };
  for (const Case& c : cases)
    withEditor(
        entry, host, c.name, c.manner, around(kEditor, c.manner), 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          for (const Step& step : c.steps) {
            const std::string name = std::string(c.name) + ", the border to " + text(step.to);
            probe.resizeByUser(step.to.width, step.to.height);
            rest(name, probe, failures);
            expectSeen(name, host, e, probe, step.editor, step.window, failures);
          }
          expectSavedZoom(c.name, e, 1.f, failures);
        },
        failures);
}

// A session saved (its state chunk, and the host's window at the size it has) while the window is
// maximised, or after it was restored, and opened again: a new plug-in object takes the state
// before its editor opens, and the host shows the window at the size it kept. The zoom saved is
// the editor's; a window kept maximised and then restored by the user comes back to the size the
// window had before the maximise, with the editor at its size in it.
void probeASessionSavedAroundAMaximise(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    float zoom;
    bool savedMaximised;
  };
  const Case cases[] = {
      {"Ardour's, saved maximised", kArdour, 1.f, true},
      {"Ardour's, zoom 1.2, saved maximised", kArdour, 1.2f, true},
      {"Ardour's, saved after the restore", kArdour, 1.f, false},
      {"Ardour's hearing requests only, saved maximised", kArdourRequestsOnly, 1.f, true},
      {"a host around the editor, saved maximised", kWatches, 1.f, true},
      {"a host that answers and does nothing, saved maximised", kIgnores, 1.f, true},
  };
  for (const Case& c : cases) {
    const Size editor = zoomed(c.zoom);
    const Size before = around(editor, c.manner);
    std::vector<uint8_t> session;
    Size kept;
    withEditor(
        entry, host, c.name, c.manner, before, c.zoom,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          probe.resizeByUser(kScreen.width, kScreen.height);
          rest(std::string(c.name) + ", maximised", probe, failures);
          if (!c.savedMaximised) {
            probe.resizeByUser(before.width, before.height);
            rest(std::string(c.name) + ", restored", probe, failures);
          }
          session = getChunk(e);
          kept = seen(probe).window;
          expectSavedZoom(std::string(c.name) + ", saved", e, c.zoom, failures);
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
      ProbeHost probe(host, c.manner);
      if (probe.open(e, Order::Ardour, kept.width, kept.height)) {
        const std::string name = std::string(c.name) + ", opened again";
        rest(name, probe, failures);
        probe.resizeByUser(before.width, before.height);
        rest(name + " and restored", probe, failures);
        expectSeen(name + " and restored", host, e, probe, editor, before, failures);
        expectSavedZoom(name, e, c.zoom, failures);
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

// Presets with another zoom (1.5, then 0.8) while the window is maximised, then the window
// restored. A host that sizes its window to the editor gives it each preset's size and its strip;
// in the window of a host that does not, the editor takes the preset's size at the top left
// (where the host cannot size at all it stays as it is), also when the first preset came just
// before the maximise, and the restored window comes back to the size it had. The zoom saved is
// the last preset's.
void probePresetsWhileMaximised(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    bool follows;  // the host sizes its window to each preset's size
    bool refuses;  // the host cannot size: the editor stays as it is
    // The first preset comes 100 ms before the maximise, while the editor waits for the host.
    bool justBefore = false;
  };
  const Case cases[] = {
      {"Ardour's", kArdour, true, false},
      {"Ardour's hearing requests only", kArdourRequestsOnly, true, false},
      {"Ardour's 300 ms late", slowed(kArdour, 300), true, false},
      {"a host that answers and does nothing", kIgnores, false, false},
      {"a host that cannot size", kCannotSize, false, true},
      {"a host that answers and does nothing, the first preset just before the maximise", kIgnores,
       false, false, true},
  };
  for (const Case& c : cases) {
    const Size before = around(kEditor, c.manner);
    withEditor(
        entry, host, c.name, c.manner, before, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          if (c.justBefore) {
            restoreScale(e, 1.5f);
            turnsFor({&probe}, 100);
          }
          probe.resizeByUser(kScreen.width, kScreen.height);
          rest(std::string(c.name) + ", maximised", probe, failures);
          for (const float zoom : {1.5f, 0.8f}) {
            const std::string name = std::string(c.name) + ", a preset at " + std::to_string(zoom);
            if (!c.justBefore || zoom != 1.5f) restoreScale(e, zoom);
            rest(name, probe, failures);
            const Size editor = c.refuses ? kEditor : zoomed(zoom);
            expectSeen(name, host, e, probe, editor, c.follows ? around(editor, c.manner) : kScreen,
                       failures);
            expectSavedZoom(name, e, zoom, failures);
          }
          if (c.follows) return;
          const std::string name = std::string(c.name) + ", restored";
          probe.resizeByUser(before.width, before.height);
          rest(name, probe, failures);
          const Seen s = seen(probe);
          CHECK_MSG(s.window == before && s.editor.width <= before.width &&
                        s.editor.height <= before.height,
                    "%s: the editor %s in a window of %s, not in %s", name.c_str(),
                    text(s.editor).c_str(), text(s.window).c_str(), text(before).c_str());
          expectSeen(name, host, e, probe, s.editor, before, failures);
          expectSavedZoom(name, e, 0.8f, failures);
        },
        failures);
  }
}

// The resize grip before the maximise, just before it (while a late host still answers the
// drag), while maximised and after the restore; or the grip, and a while later the window made
// smaller than the editor by its border (back to the size it had before the grip, or to a size
// between). The editor ends at the size the grip gave it, in the host's window of that size and
// its strip (in a host that sizes its window to the editor, asked again where the window became
// smaller than the editor); maximised, the editor keeps that size at the top left; restored, the
// window comes back to the size around it. The zoom saved is the grip's.
void probeTheGripAroundAMaximise(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  enum class When { Before, JustBefore, While, After, BorderBack, BorderBetween };
  struct Case {
    const char* name;
    Manner manner;
    When when;
    int borderAfterMs = 0;  // the border this long after the drag's windows came to rest
  };
  const Case cases[] = {
      {"Ardour's, the grip before the maximise", kArdour, When::Before},
      {"Ardour's 300 ms late, the grip just before the maximise", slowed(kArdour, 300),
       When::JustBefore},
      {"a host around the editor 300 ms late, the grip just before the maximise",
       slowed(kWatches, 300), When::JustBefore},
      {"Ardour's, the grip while maximised", kArdour, When::While},
      {"Ardour's, the grip after the restore", kArdour, When::After},
      {"a host around the editor, the grip after the restore", kWatches, When::After},
      {"a host around the editor, the grip, then the border back to the size before it", kWatches,
       When::BorderBack},
      {"a host around the editor, the grip, then the border to a size between", kWatches,
       When::BorderBetween},
      {"a host around the editor, the grip, 4 s later the border back to the size before it",
       kWatches, When::BorderBack, 4000},
      {"a host around the editor, the grip, 4 s later the border to a size between", kWatches,
       When::BorderBetween, 4000},
  };
  for (const Case& c : cases) {
    const Size before = around(kEditor, c.manner);
    withEditor(
        entry, host, c.name, c.manner, before, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          rest(std::string(c.name) + ", opened", probe, failures);
          Size gripped;
          auto grip = [&] {
            const size_t from = RecordingHost::calls().size();
            dragGrip(host, probe, kEditor.width / 5, kEditor.height / 5);
            for (int i = 0; i < 5; ++i) probe.turn();
            if (!lastRequest(e, from, gripped))
              failures.push_back(std::string(c.name) + ": the grip asked nothing");
          };
          auto maximise = [&] {
            probe.resizeByUser(kScreen.width, kScreen.height);
            rest(std::string(c.name) + ", maximised", probe, failures);
          };
          auto restore = [&] {
            probe.resizeByUser(before.width, before.height);
            rest(std::string(c.name) + ", restored", probe, failures);
          };
          switch (c.when) {
            case When::Before:
              grip();
              rest(std::string(c.name) + ", gripped", probe, failures);
              maximise();
              expectSeen(std::string(c.name) + ", maximised", host, e, probe, gripped, kScreen,
                         failures);
              // The window manager restores the size the window had before the maximise.
              probe.resizeByUser(around(gripped, c.manner).width, around(gripped, c.manner).height);
              rest(std::string(c.name) + ", restored", probe, failures);
              break;
            case When::JustBefore:
              grip();
              maximise();
              restore();
              break;
            case When::While:
              maximise();
              grip();
              rest(std::string(c.name) + ", gripped", probe, failures);
              restore();
              break;
            case When::After:
              maximise();
              restore();
              grip();
              rest(std::string(c.name) + ", gripped", probe, failures);
              break;
            case When::BorderBack:
            case When::BorderBetween:
              grip();
              rest(std::string(c.name) + ", gripped", probe, failures);
              turnsFor({&probe}, c.borderAfterMs);
              if (c.when == When::BorderBack)
                restore();
              else
                probe.resizeByUser((before.width + gripped.width) / 2,
                                   (before.height + gripped.height) / 2);
              rest(std::string(c.name) + ", the border", probe, failures);
              break;
          }
          expectSeen(std::string(c.name) + ", at the end", host, e, probe, gripped,
                     around(gripped, c.manner), failures);
          expectSavedZoom(std::string(c.name) + ", at the end", e,
                          float(gripped.width) / float(kEditor.width), failures);
        },
        failures);
  }
}

// Two instances in Ardour's manner, the second refused (its window kept at the owner's earlier
// zoom, larger), each maximised and restored: one after the other long after the open, both at
// once, or the second as it opens. Each window comes back to its size, the owner's editor and the
// second's notice at their own size (the owner's zoom) at its top left, and the zoom saved stays.
void probeTwoInstancesMaximised(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  enum class When { OneAfterTheOther, BothAtOnce, SecondAsItOpens };
  struct Case {
    const char* name;
    When when;
  };
  const Case cases[] = {
      {"one after the other", When::OneAfterTheOther},
      {"both at once", When::BothAtOnce},
      {"the second as it opens", When::SecondAsItOpens},
  };
  const Size ownerWindow = around(kEditor, kArdour);
  const Size secondWindow{750, 450 + kHostStripBelow};
  for (const Case& c : cases) {
    const std::string name = std::string("two instances, ") + c.name;
    AEffect* owner = create(entry);
    if (!owner) return failures.push_back("no effect");
    dispatch(owner, effMainsChanged, 0, 1);
    AEffect* second = entry(&RecordingHost::callback);
    if (!second) {
      failures.push_back(name + ": no second effect");
    } else {
      dispatch(second, effMainsChanged, 0, 1);
      ProbeHost ownerHost(host, kArdour);
      ProbeHost secondHost(host, kArdour, kScreen.height / 2);
      const std::vector<ProbeHost*> both{&ownerHost, &secondHost};
      if (ownerHost.open(owner, Order::Ardour, ownerWindow.width, ownerWindow.height) &&
          secondHost.open(second, Order::Ardour, secondWindow.width, secondWindow.height)) {
        if (c.when == When::SecondAsItOpens) {
          secondHost.resizeByUser(kScreen.width, kScreen.height);
          turnsFor(both, 1500);
          secondHost.resizeByUser(secondWindow.width, secondWindow.height);
        } else {
          CHECK_MSG(ProbeHost::settleAll(both), "%s: no rest at the open", name.c_str());
          for (ProbeHost* h : both) {
            h->resizeByUser(kScreen.width, kScreen.height);
            if (c.when == When::OneAfterTheOther) turnsFor(both, 1500);
          }
          turnsFor(both, 1500);
          ownerHost.resizeByUser(ownerWindow.width, ownerWindow.height);
          if (c.when == When::OneAfterTheOther) turnsFor(both, 1500);
          secondHost.resizeByUser(secondWindow.width, secondWindow.height);
        }
        CHECK_MSG(ProbeHost::settleAll(both), "%s: no rest after the restore", name.c_str());
        expectSeen(name + ": the owner", host, owner, ownerHost, kEditor, ownerWindow, failures);
        const Seen s = seen(secondHost);
        CHECK_MSG(s.window == secondWindow, "%s: the second's window %s, not %s; it went %s",
                  name.c_str(), text(s.window).c_str(), text(secondWindow).c_str(),
                  secondHost.history().c_str());
        // The second's notice at the owner's zoom, the host's background beside and below it.
        if (s.window == secondWindow)
          expectSeen(name + ": the second", host, second, secondHost, kEditor, secondWindow,
                     failures);
        expectSavedZoom(name, owner, 1.f, failures);
      } else {
        failures.push_back(name + ": no editors");
      }
      dispatch(second, effEditClose);
      dispatch(owner, effEditClose);
      dispatch(second, effMainsChanged, 0, 0);
      destroy(second);
    }
    dispatch(owner, effMainsChanged, 0, 0);
    destroy(owner);
  }
}

// The editor in a window of another shape than its own: a window taller than the editor (a host
// that cannot size) shows it at its own size at the top left, the host's background below it; a
// window the user made smaller than the editor in a dimension (a host that answers and does
// nothing) is filled there, no larger than the editor's own size in the other dimension, and the
// whole editor shows at its top left as it shows at the zoom of the smaller of the window's
// ratios to the editor's design size (its bottom row and its resize grip inside the window).
void probeAFilledEditorShowsAllOfItselfInAnyShape(PluginEntryFn entry,
                                                  std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
    Size window;  // the host's window
    Size editor;  // the editor's window in it
    float zoom;   // the smaller of the window's ratios, at most 1
  };
  const Case cases[] = {
      {"a tall window of a host that cannot size", kCannotSize, {500, 600}, kEditor, 1.f},
      {"a window made lower than the editor, a host that answers and does nothing",
       kIgnores,
       {450, 200},
       {450, 200},
       2.f / 3.f},
      {"a window made narrower than the editor and high, a host that answers and does nothing",
       kIgnores,
       {400, 500},
       {400, 300},
       0.8f},
  };
  for (const Case& c : cases) {
    const Size at = zoomed(c.zoom);
    std::vector<uint32_t> reference, filled;
    Size referenceShown, filledShown;
    withEditor(
        entry, host, c.name, kCannotSize, at, c.zoom,
        [&](AEffect*, ProbeHost& probe) { reference = settledImage(host, probe, referenceShown); },
        failures);
    withEditor(
        entry, host, c.name, c.manner, c.manner.canSize ? kEditor : c.window, 1.f,
        [&](AEffect* e, ProbeHost& probe) {
          if (c.manner.canSize) {
            rest(std::string(c.name) + ", opened", probe, failures);
            probe.resizeByUser(c.window.width, c.window.height);
          }
          rest(c.name, probe, failures);
          filled = settledImage(host, probe, filledShown);
          expectSeen(c.name, host, e, probe, c.editor, c.window, failures);
        },
        failures);
    if (!(referenceShown == at) || !(filledShown == c.editor) ||
        reference.size() != size_t(at.width) * size_t(at.height) ||
        filled.size() != size_t(c.editor.width) * size_t(c.editor.height)) {
      failures.push_back(std::string(c.name) + ": the editor " + text(referenceShown) +
                         " at the zoom, " + text(filledShown) + " in " + text(c.window));
      continue;
    }
    std::vector<uint32_t> topLeft;
    for (int y = 0; y < at.height; ++y) {
      const auto row = filled.begin() + ptrdiff_t(y) * c.editor.width;
      topLeft.insert(topLeft.end(), row, row + at.width);
    }
    const int differences = visibleDifferences(reference, topLeft);
    CHECK_MSG(differences < at.width * at.height / 100,
              "%s: %d pixels of the editor's top left %s differ from the editor at that size",
              c.name, differences, text(at).c_str());
  }
}

}  // namespace

const std::vector<PluginCheck>& pluginWindowProbes2() {
  static const std::vector<PluginCheck> probes = {
      {"MaximisedEarlyOrLateAndRestored", &probeMaximisedEarlyOrLateAndRestored},
      {"TheWindowsBorder", &probeTheWindowsBorder},
      {"ASessionSavedAroundAMaximise", &probeASessionSavedAroundAMaximise},
      {"PresetsWhileMaximised", &probePresetsWhileMaximised},
      {"TheGripAroundAMaximise", &probeTheGripAroundAMaximise},
      {"TwoInstancesMaximised", &probeTwoInstancesMaximised},
      {"AFilledEditorShowsAllOfItselfInAnyShape", &probeAFilledEditorShowsAllOfItselfInAnyShape},
  };
  return probes;
}

}  // namespace zd::test
