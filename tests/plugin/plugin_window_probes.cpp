#include "tests/plugin/plugin_window_probes.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/probe_host.h"

namespace zd::test {

namespace {

#define CHECK HOST_CHECK
#define CHECK_MSG HOST_CHECK_MSG

constexpr int kEditorWidth = 500;  // the editor at zoom 1
constexpr int kEditorHeight = 300;
constexpr int kSmallestWidth = 250;  // the smallest size the editor takes from a window
constexpr int kSmallestHeight = 150;
constexpr int kMostStrip = 16;  // a strip of the host's own around the editor
constexpr int kMostRequests = 3;
constexpr int kScreenWidth = 1280;  // a maximised host window, with the host's bar above it
constexpr int kScreenHeight = 1024 - ProbeHost::kBar;

float savedScale(AEffect* e) {
  const std::vector<uint8_t> chunk = getChunk(e);
  float scale = 0;
  if (chunk.size() >= 4) std::memcpy(&scale, chunk.data(), 4);  // the first field, little-endian
  return scale;
}

// What the editor and the host's window have come to: the editor covers the host's window but
// for a strip of the host's own (at most kMostStrip pixels on a side; without covers, a window the
// user made larger leaves it any margin), and is not larger than it (but where the window is
// smaller than the editor's smallest size); its rectangle is its window's size; its right and
// bottom edges are painted; the host was asked a few times at most since requestsBefore; the
// saved zoom is the one the user chose. With own, the editor has its own size (width x height).
struct Expect {
  bool own = true;
  bool covers = true;
  int width = kEditorWidth, height = kEditorHeight;
  float scale = 1.f;
  int requestsBefore = 0;
  int mostRequests = kMostRequests;
};

void expectCovered(const std::string& name, HostDisplay& host, AEffect* e, ProbeHost& probe,
                   const Expect& want, std::vector<std::string>& failures) {
  const char* n = name.c_str();
  int w = 0, h = 0, hostW = 0, hostH = 0;
  if (!probe.sizes(w, h, hostW, hostH)) return failures.push_back(name + ": no editor window");
  if (hostW < kSmallestWidth || hostH < kSmallestHeight) {
    CHECK_MSG(w >= hostW && h >= hostH, "%s: editor %d x %d in a window of %d x %d", n, w, h, hostW,
              hostH);
  } else {
    CHECK_MSG(w <= hostW && h <= hostH, "%s: editor %d x %d larger than the window %d x %d", n, w,
              h, hostW, hostH);
    CHECK_MSG(!want.covers || (hostW - w <= kMostStrip && hostH - h <= kMostStrip),
              "%s: editor %d x %d leaves %d x %d pixels of the window %d x %d to the host", n, w, h,
              hostW - w, hostH - h, hostW, hostH);
  }
  if (want.own)
    CHECK_MSG(w == want.width && h == want.height, "%s: editor %d x %d, not its own %d x %d", n, w,
              h, want.width, want.height);
  int rw = 0, rh = 0;
  CHECK_MSG(editorRect(e, rw, rh) && rw == w && rh == h, "%s: rect %d x %d, window %d x %d", n, rw,
            rh, w, h);
  if (w <= hostW && h <= hostH) {
    const int uncovered = uncoveredEdgePixels(host, probe.parent(), w, h);
    CHECK_MSG(uncovered == 0, "%s: %d pixels of the editor's right and bottom edges are the host's",
              n, uncovered);
  }
  const int asked = probe.requests() - want.requestsBefore;
  if (asked > want.mostRequests)
    failures.push_back(name + ": the host was asked " + std::to_string(asked) +
                       " times; the windows went " + probe.history());
  const float scale = savedScale(e);
  CHECK_MSG(std::abs(scale - want.scale) < 1e-4f, "%s: saved zoom %.4f, not %.4f", n, scale,
            want.scale);
}

// The same once the windows came to rest.
void expectAtRest(const std::string& name, HostDisplay& host, AEffect* e, ProbeHost& probe,
                  const Expect& want, std::vector<std::string>& failures) {
  if (!probe.settle())
    failures.push_back(name + ": the windows never came to rest (" +
                       std::to_string(probe.requests() - want.requestsBefore) +
                       " requests); they went " + probe.history());
  expectCovered(name, host, e, probe, want, failures);
}

// The editor's size at a zoom.
int zoomed(float zoom, int side) { return int(std::trunc(zoom * float(side))); }

// How the host makes its window and opens the editor in it.
struct Opening {
  Manner manner;
  Order order = Order::Ardour;
  int keptWidth = kEditorWidth, keptHeight = kEditorHeight;  // the host's window as it kept it
};

// A plug-in object made and resumed, its editor opened in a host of the opening's kind; then
// `use` runs with them. The editor and the object are closed after.
void withEditor(PluginEntryFn entry, HostDisplay& host, const std::string& name,
                const Opening& opening, const std::function<void(AEffect*, ProbeHost&)>& use,
                std::vector<std::string>& failures) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back(name + ": no effect");
  dispatch(e, effMainsChanged, 0, 1);
  {
    ProbeHost probe(host, opening.manner);
    if (probe.open(e, opening.order, opening.keptWidth, opening.keptHeight))
      use(e, probe);
    else
      failures.push_back(name + ": no editor");
    dispatch(e, effEditClose);
  }
  dispatch(e, effMainsChanged, 0, 0);
  destroy(e);
}

// The user drags the editor's resize grip (its bottom-right corner) by (dx, dy).
void dragGrip(HostDisplay& host, ProbeHost& probe, int dx, int dy) {
  int w = 0, h = 0, hostW = 0, hostH = 0;
  probe.sizes(w, h, hostW, hostH);
  host.drag(probe.editorWindow(), w - 2, h - 2, w - 2 + dx, h - 2 + dy);
}

// A host's opening, whether the editor ends at its own size in it (else it fills the window),
// whether it covers the window but for a strip of the host's (else the window is larger than the
// editor's own size), and how many times the host may be asked.
struct OpeningCase {
  const char* name;
  Opening opening;
  bool own = true;
  int mostRequests = kMostRequests;
  bool covers = true;
};

// Each case's editor opened in its host and left to come to rest, as expectAtRest wants it.
void expectEachAtRest(PluginEntryFn entry, const std::vector<OpeningCase>& cases,
                      std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  for (const OpeningCase& c : cases)
    withEditor(
        entry, host, c.name, c.opening,
        [&](AEffect* e, ProbeHost& probe) {
          expectAtRest(c.name, host, e, probe,
                       Expect{.own = c.own, .covers = c.covers, .mostRequests = c.mostRequests},
                       failures);
        },
        failures);
}

// ---- probes ---------------------------------------------------------------------------------

// The host's window has a size of the host's own when the editor opens in it (a size kept with
// a session), and the host asks the editor's rectangle before the open or after it: the editor
// ends at its own size, covering the window of a host that follows what it asks and at the top
// left of the larger window of any other host. Never an editor larger than the window.
void probeAWindowOfTheHostsOwnSizeAtTheOpen(PluginEntryFn entry,
                                            std::vector<std::string>& failures) {
  expectEachAtRest(entry,
                   {
                       {"a host that follows, a smaller window, the rectangle first",
                        {kHonest, Order::KeptBeforeOpen, 400, 240},
                        true},
                       {"a host that follows, a larger window, the rectangle after",
                        {kHonest, Order::KeptBeforeOpenRectAfter, 750, 450},
                        true},
                       {"a host that cannot size, the rectangle first",
                        {kCannotSize, Order::KeptBeforeOpen, 750, 450},
                        true,
                        kMostRequests,
                        false},
                       {"a host that cannot size, the rectangle after",
                        {kCannotSize, Order::KeptBeforeOpenRectAfter, 750, 450},
                        true,
                        kMostRequests,
                        false},
                       {"a host that answers and does nothing, the rectangle first",
                        {kIgnores, Order::KeptBeforeOpen, 750, 450},
                        true,
                        kMostRequests,
                        false},
                       {"a host that answers and does nothing, the rectangle after",
                        {kIgnores, Order::KeptBeforeOpenRectAfter, 750, 450},
                        true,
                        kMostRequests,
                        false},
                       {"Ardour's, the rectangle first",
                        {kArdour, Order::KeptBeforeOpen, 750, 450},
                        true,
                        kMostRequests,
                        false},
                   },
                   failures);
}

// A host that follows every request, but only after a while (the window shown at a size it
// kept, larger or smaller than the editor): the editor ends at its own size, filling nothing,
// however late the host is.
void probeASlowHostThatFollows(PluginEntryFn entry, std::vector<std::string>& failures) {
  expectEachAtRest(
      entry,
      {
          {"50 ms late, a larger window", {slowed(kHonest, 50), Order::Ardour, 750, 450}},
          {"700 ms late, a larger window", {slowed(kHonest, 700), Order::Ardour, 750, 450}},
          {"700 ms late, a smaller window", {slowed(kHonest, 700), Order::Ardour, 400, 240}},
          {"around the editor, 700 ms late, a larger window",
           {slowed(kWatches, 700), Order::Ardour, 750, 450}},
          {"300 ms late in two steps, a smaller window",
           {{.delayMs = 300, .twoSteps = true}, Order::Ardour, 400, 240}},
      },
      failures);
}

// A host that grants every resize and gives its window the size asked, and then its own size
// back, a while later: it is asked once for its window's size, and the editor fills its window
// (smaller than the editor) when the window comes back to that size.
void probeAHostThatGivesItsOwnSizeBackLate(PluginEntryFn entry,
                                           std::vector<std::string>& failures) {
  expectEachAtRest(entry,
                   {{"100 ms later", {slowed(kRestores, 100), Order::Ardour, 400, 240}, false, 1},
                    {"300 ms later", {slowed(kRestores, 300), Order::Ardour, 400, 240}, false, 1},
                    {"700 ms later", {slowed(kRestores, 700), Order::Ardour, 400, 240}, false, 1}},
                   failures);
}

// A host that follows a request, late but within the editor's wait (both its idles and its time):
// the editor never fills the window on the way, whether the host idles it often or seldom.
void probeAHostThatFollowsWithinTheWait(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
  };
  const Case cases[] = {
      // More idles than the wait's before it follows: it is judged by its time too.
      {"300 ms late, idling every 10 ms", slowed(kHonest, 300)},
      {"around the editor, 300 ms late, idling every 10 ms", slowed(kWatches, 300)},
      // Longer than the wait's time, in fewer idles: it is judged by its idles too.
      {"700 ms late, idling every 100 ms", idlingEvery(slowed(kHonest, 700), 100)},
  };
  for (const Case& c : cases)
    withEditor(
        entry, host, c.name, {c.manner, Order::Ardour, 750, 450},
        [&](AEffect* e, ProbeHost& probe) {
          expectAtRest(c.name, host, e, probe, Expect{.mostRequests = 1}, failures);
          std::string sizes;
          for (const auto& [w, h] : probe.takeEditorSizes())
            sizes += " " + std::to_string(w) + "x" + std::to_string(h);
          CHECK_MSG(sizes == " 500x300", "%s: the editor went through%s", c.name, sizes.c_str());
        },
        failures);
}

// A host that answers every request and does nothing, given new sizes by the user one after
// another: it is asked three times at most for the editor's size, and the editor fills each.
void probeAHostThatAnswersAndDoesNothingAtEachNewSize(PluginEntryFn entry,
                                                      std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  withEditor(
      entry, host, "a host that answers and does nothing", {kIgnores},
      [&](AEffect* e, ProbeHost& probe) {
        expectAtRest("at the open", host, e, probe, Expect{}, failures);
        const Expect want{.own = false, .requestsBefore = probe.requests()};
        for (const int step : {1, 2, 3, 4, 5}) {
          probe.resizeByUser(kEditorWidth - 20 * step, kEditorHeight - 12 * step);
          expectAtRest("the window's size " + std::to_string(step), host, e, probe, want, failures);
        }
      },
      failures);
}

// While the editor is open, its size changes (a state restored with a zoom, the resize grip) and
// the host grants the request: where the host's window does not follow, the editor fills it as
// it fills the window of a host that says no where the window is smaller than its new size, and
// shows itself at its new size at the top left of a larger window; never larger than the window.
// A host that follows gives the editor its new size.
void probeAGrantedResizeTheWindowDoesNotFollow(PluginEntryFn entry,
                                               std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Opening opening;
    float zoom;          // the zoom restored; 0: the grip dragged larger by a tenth
    bool own;            // the editor has its own size at the end (else it fills the window)
    bool covers = true;  // the editor covers the window (else the window is larger)
  };
  const Case cases[] = {
      {"a host that answers and does nothing, zoom 1.5 restored",
       {kIgnores, Order::Ardour, 600, 400},
       1.5f,
       false},
      {"a host that answers and does nothing, zoom 0.8 restored",
       {kIgnores, Order::Ardour, 600, 400},
       0.8f,
       true,
       false},
      {"a host that answers and does nothing, the grip",
       {kIgnores, Order::Ardour, 500, 300},
       0,
       false},
      // Ardour's keeps the larger window it kept, the editor at its size in it; then the same
      // zoom comes with a preset.
      {"Ardour's hearing requests only, a larger window, zoom 1 restored",
       {kArdourRequestsOnly, Order::Ardour, 750, 450},
       1.f,
       true,
       false},
      {"Ardour's hearing requests only, a larger window, zoom 1.2 restored",
       {kArdourRequestsOnly, Order::Ardour, 750, 450},
       1.2f,
       true},
      {"a host that gives its own size back, zoom 1.5 restored",
       {kRestores, Order::Ardour, 600, 400},
       1.5f,
       false},
      {"a host 700 ms late, zoom 1.5 restored", {slowed(kHonest, 700)}, 1.5f, true},
  };
  for (const Case& c : cases)
    withEditor(
        entry, host, c.name, c.opening,
        [&](AEffect* e, ProbeHost& probe) {
          if (!probe.settle()) failures.push_back(std::string(c.name) + ": no rest at the open");
          Expect want{.own = c.own, .covers = c.covers, .requestsBefore = probe.requests()};
          if (c.zoom > 0) {
            want.width = zoomed(c.zoom, kEditorWidth);
            want.height = zoomed(c.zoom, kEditorHeight);
            want.scale = c.zoom;
            restoreScale(e, c.zoom);
          } else {
            dragGrip(host, probe, kEditorWidth / 10, kEditorHeight / 10);
            want.mostRequests = 10;  // one for each step of the drag
            for (int i = 0; i < 5; ++i) probe.turn();
            want.scale = savedScale(e);
          }
          expectAtRest(c.name, host, e, probe, want, failures);
        },
        failures);
}

// The user maximises the host's window and restores it, at once or later, once or several times,
// or makes it larger by its border, or restores it through the window manager's sizes in steps:
// the editor keeps the size it has in the larger window (a host that takes the editor's window as
// its window's smallest size could never give a filled window back), the host is asked nothing,
// and the restored window comes back to the size it had, with the editor as it was in it. The
// zoom saved stays.
void probeMaximisedAndRestored(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Size {
    int width, height;
  };
  struct Case {
    const char* name;
    Manner manner;
    int restoreMs;                            // how long the window stays maximised
    int times = 1;                            // maximised and restored this many times in a row
    Size large{kScreenWidth, kScreenHeight};  // the window maximised
    std::vector<Size> steps{};                // the sizes on the way back
    Size kept{};  // the window as the host kept it at the open (none: the editor's and a strip)
  };
  const std::vector<Case> cases = {
      {"a host around the editor, restored at once", kWatches, 0},
      {"a host around the editor, restored after 700 ms", kWatches, 700},
      {"a host around the editor, three times quickly", kWatches, 50, 3},
      {"Ardour's, twice, 1.5 s each", kArdour, 1500, 2},
      {"Ardour's, made larger by its border", kArdour, 1500, 1, {900, 306}},
      {"Ardour's, restored through the window manager's sizes",
       kArdour,
       1500,
       1,
       {kScreenWidth, kScreenHeight},
       {{900, 600}, {750, 490}, {600, 400}}},
      {"Ardour's, a larger window kept at the open",
       kArdour,
       1500,
       1,
       {kScreenWidth, kScreenHeight},
       {},
       {750, 450 + kHostStripBelow}},
      {"Ardour's, 300 ms late", slowed(kArdour, 300), 1500},
      {"a host that follows requests only, restored after 1.5 s", kHonest, 1500},
      {"a host that cannot size, restored after 1.5 s", kCannotSize, 1500},
      {"a host that answers and does nothing, restored after 1.5 s", kIgnores, 1500},
  };
  for (const Case& c : cases) {
    const bool keptOwn = c.kept.width == 0;
    const Size kept =
        keptOwn ? Size{kEditorWidth + c.manner.stripRight, kEditorHeight + c.manner.stripBottom}
                : c.kept;
    withEditor(
        entry, host, c.name, {c.manner, Order::Ardour, kept.width, kept.height},
        [&](AEffect* e, ProbeHost& probe) {
          expectAtRest(c.name, host, e, probe, Expect{.covers = keptOwn}, failures);
          int w0 = 0, h0 = 0, hostW0 = 0, hostH0 = 0;
          probe.sizes(w0, h0, hostW0, hostH0);
          const Expect want{
              .covers = keptOwn, .requestsBefore = probe.requests(), .mostRequests = 0};
          for (int time = 0; time < c.times; ++time) {
            probe.resizeByUser(c.large.width, c.large.height);
            turnsFor({&probe}, c.restoreMs);
            if (c.restoreMs >= 1000) {
              // Kept large: the editor has the size it had, in a window as large as the user made.
              const std::string name = std::string(c.name) + ", large";
              expectCovered(
                  name, host, e, probe,
                  Expect{.covers = false, .requestsBefore = want.requestsBefore, .mostRequests = 0},
                  failures);
              int w = 0, h = 0, hostW = 0, hostH = 0;
              probe.sizes(w, h, hostW, hostH);
              CHECK_MSG(w == w0 && h == h0 && hostW == c.large.width && hostH == c.large.height,
                        "%s: editor %d x %d in %d x %d, not %d x %d in %d x %d", name.c_str(), w, h,
                        hostW, hostH, w0, h0, c.large.width, c.large.height);
            }
            for (const Size& step : c.steps) {
              probe.resizeByUser(step.width, step.height);
              for (int i = 0; i < 10; ++i) probe.turn();
            }
            probe.resizeByUser(hostW0, hostH0);
          }
          const std::string name = std::string(c.name) + ", restored";
          expectAtRest(name, host, e, probe, want, failures);
          int w = 0, h = 0, hostW = 0, hostH = 0;
          probe.sizes(w, h, hostW, hostH);
          CHECK_MSG(w == w0 && h == h0 && hostW == hostW0 && hostH == hostH0,
                    "%s: editor %d x %d in %d x %d, not %d x %d in %d x %d as before; the windows "
                    "went %s",
                    name.c_str(), w, h, hostW, hostH, w0, h0, hostW0, hostH0,
                    probe.history().c_str());
        },
        failures);
  }
}

// Two instances with their editors open at once, the second one refused, each in a host window
// of its own that the host shows at a size it kept: both come to rest at their own size, covering
// their windows (the second at the top left of a larger window that its host keeps); a state with
// another zoom restored into the owner resizes the owner's editor and leaves the refused one's as
// it was, and the refused one opened again takes the new zoom.
void probeTwoInstancesAtOnce(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner ownerManner, refusedManner;
    int refusedWidth, refusedHeight;  // the refused one's window, kept by the host
    // The second covers its window (else the host keeps its window larger than the editor).
    bool secondCovers = true;
  };
  const Case cases[] = {
      {"Ardour's, a larger window for the second", kArdour, kArdour, 750, 456, false},
      {"a host around the editor, the second at its size", kWatches, kWatches, 500, 306},
      {"the second's host answers and does nothing", kWatches, kIgnores, 500, 300},
      {"a host around the editor, the second 300 ms late", kWatches, slowed(kWatches, 300), 750,
       456},
  };
  for (const Case& c : cases) {
    AEffect* owner = create(entry);
    if (!owner) return failures.push_back("no effect");
    dispatch(owner, effMainsChanged, 0, 1);
    AEffect* refused = entry(&RecordingHost::callback);
    if (!refused) {
      failures.push_back(std::string(c.name) + ": no second effect");
    } else {
      dispatch(refused, effMainsChanged, 0, 1);
      // The second's window below the owner's, so that neither covers the other's pixels.
      ProbeHost ownerHost(host, c.ownerManner);
      ProbeHost refusedHost(host, c.refusedManner, kScreenHeight / 2);
      const std::string name = c.name;
      const bool opened = ownerHost.open(owner, Order::Ardour, kEditorWidth,
                                         kEditorHeight + c.ownerManner.stripBottom) &&
                          refusedHost.open(refused, Order::Ardour, c.refusedWidth, c.refusedHeight);
      if (opened) {
        CHECK_MSG(ProbeHost::settleAll({&ownerHost, &refusedHost}),
                  "%s: the windows never came to rest", c.name);
        expectCovered(name + ": the owner", host, owner, ownerHost, Expect{}, failures);
        expectCovered(name + ": the second", host, refused, refusedHost,
                      Expect{.covers = c.secondCovers}, failures);
        const Expect ownerWant{.width = zoomed(1.5f, kEditorWidth),
                               .height = zoomed(1.5f, kEditorHeight),
                               .scale = 1.5f,
                               .requestsBefore = ownerHost.requests()};
        const Expect refusedWant{
            .covers = c.secondCovers, .scale = 1.5f, .requestsBefore = refusedHost.requests()};
        int w0 = 0, h0 = 0, hostW0 = 0, hostH0 = 0;
        refusedHost.sizes(w0, h0, hostW0, hostH0);
        restoreScale(owner, 1.5f);
        CHECK_MSG(ProbeHost::settleAll({&ownerHost, &refusedHost}),
                  "%s: the windows never came to rest after the restore", c.name);
        expectCovered(name + ": the owner at 1.5", host, owner, ownerHost, ownerWant, failures);
        expectCovered(name + ": the second, the owner at 1.5", host, refused, refusedHost,
                      refusedWant, failures);
        int w = 0, h = 0, hostW = 0, hostH = 0;
        refusedHost.sizes(w, h, hostW, hostH);
        CHECK_MSG(w == w0 && h == h0 && hostW == hostW0 && hostH == hostH0,
                  "%s: the second went from %d x %d in %d x %d to %d x %d in %d x %d", c.name, w0,
                  h0, hostW0, hostH0, w, h, hostW, hostH);
        // The second's window maximised and restored: the zoom saved stays the owner's.
        refusedHost.resizeByUser(kScreenWidth, kScreenHeight);
        CHECK_MSG(ProbeHost::settleAll({&ownerHost, &refusedHost}),
                  "%s: the windows never came to rest with the second maximised", c.name);
        refusedHost.resizeByUser(hostW0, hostH0);
        CHECK_MSG(ProbeHost::settleAll({&ownerHost, &refusedHost}),
                  "%s: the windows never came to rest with the second restored", c.name);
        if (std::abs(savedScale(owner) - 1.5f) >= 1e-4f)
          failures.push_back(name + ": the second's window maximised and restored saved zoom " +
                             std::to_string(savedScale(owner)) + "; the second's windows went " +
                             refusedHost.history() + "; the owner's " + ownerHost.history());
        dispatch(refused, effEditClose);
        const Expect reopenedWant{.width = zoomed(1.5f, kEditorWidth),
                                  .height = zoomed(1.5f, kEditorHeight),
                                  .scale = 1.5f,
                                  .requestsBefore = refusedHost.requests()};
        if (refusedHost.reopen(refused, false)) {
          CHECK_MSG(ProbeHost::settleAll({&ownerHost, &refusedHost}),
                    "%s: the windows never came to rest after the second opened again", c.name);
          expectCovered(name + ": the second opened again", host, refused, refusedHost,
                        reopenedWant, failures);
        } else {
          failures.push_back(name + ": the second did not open again");
        }
      } else {
        failures.push_back(name + ": no editors");
      }
      dispatch(refused, effEditClose);
      dispatch(owner, effEditClose);
      dispatch(refused, effMainsChanged, 0, 0);
      destroy(refused);
    }
    dispatch(owner, effMainsChanged, 0, 0);
    destroy(owner);
  }
}

// Hosts that size their window a little off what the editor asks: in two steps, a pixel or two
// off, with a strip of their own of 16 pixels or of 17 beside the editor, below the editor's
// smallest size. The editor keeps its own size where the window holds it with a strip of at most
// 16 pixels or is larger, and fills a smaller window (no smaller than its smallest size).
void probeHostsThatSizeALittleOff(PluginEntryFn entry, std::vector<std::string>& failures) {
  expectEachAtRest(
      entry,
      {
          {"two steps, a larger window", {{.twoSteps = true}, Order::Ardour, 750, 450}, true},
          {"a pixel or two smaller than asked",
           {{.offWidth = -1, .offHeight = -2}, Order::Ardour, 750, 450},
           false},
          {"a pixel or two larger than asked",
           {{.offWidth = 2, .offHeight = 1}, Order::Ardour, 750, 450},
           true},
          {"a strip of 16 below", {{.watchesEditor = true, .stripBottom = 16}}, true},
          {"a strip of 17 beside, a smaller window",
           {{.stripRight = 17}, Order::KeptAfterOpen, 400, 240},
           true,
           kMostRequests,
           false},
          {"below the smallest size, a host that cannot size",
           {kCannotSize, Order::Ardour, 200, 100},
           false},
          {"below the smallest size, a host that answers and does nothing",
           {kIgnores, Order::Ardour, 200, 100},
           false},
      },
      failures);
}

// The editor's last request to the host since `from` calls (its own size as the user left it).
bool lastRequest(AEffect* e, size_t from, int& width, int& height) {
  const std::vector<HostCall> calls = RecordingHost::calls();
  bool found = false;
  for (size_t i = from; i < calls.size(); ++i)
    if (calls[i].opcode == audioMasterSizeWindow && calls[i].effect == e) {
      width = calls[i].index;
      height = int(calls[i].value);
      found = true;
    }
  return found;
}

// The user drags the owner's resize grip larger while a host that sizes its window around the
// editor is slow to answer each step of the drag (it grants every one, and its window follows
// each in turn, late): once the host caught up, the editor has the size the user left it at,
// covering the window, and that zoom is kept. The late windows of the drag's earlier steps are
// the host catching up, not sizes of its own to fill: filled, the host follows the fill late
// again, and the two never come to rest.
void probeTheGripWhileTheHostIsLate(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    Manner manner;
  };
  const Case cases[] = {
      {"a host around the editor, 700 ms late", slowed(kWatches, 700)},
      {"Ardour's, 300 ms late", slowed(kArdour, 300)},
  };
  for (const Case& c : cases) {
    const int keptHeight = kEditorHeight + c.manner.stripBottom;
    withEditor(
        entry, host, c.name, {c.manner, Order::Ardour, kEditorWidth, keptHeight},
        [&](AEffect* e, ProbeHost& probe) {
          if (!probe.settle()) failures.push_back(std::string(c.name) + ": no rest at the open");
          Expect want{.requestsBefore = probe.requests(), .mostRequests = 12};
          const size_t from = RecordingHost::calls().size();
          dragGrip(host, probe, kEditorWidth / 5, kEditorHeight / 5);
          for (int i = 0; i < 5; ++i) probe.turn();
          if (!lastRequest(e, from, want.width, want.height))
            return failures.push_back(std::string(c.name) + ": the grip asked nothing");
          want.scale = float(want.width) / float(kEditorWidth);
          expectAtRest(c.name, host, e, probe, want, failures);
        },
        failures);
  }
}

// A session reopened: the owner's zoom restored before its editor opens, and Ardour shows the
// window at the size it kept, larger or smaller than the restored zoom (Ardour ignores the repeated
// request). The editor fills the smaller window and shows itself at its restored size at the top
// left of the larger one, and the restored zoom stays the one kept.
void probeTheOwnersRestoredZoomInAKeptWindow(PluginEntryFn entry,
                                             std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    float zoom;
    int keptWidth, keptHeight;
    bool larger;  // the window is larger than the editor at the zoom (else it is filled)
  };
  const Case cases[] = {
      {"zoom 1.2 in a larger window", 1.2f, 750, 450 + kHostStripBelow, true},
      {"zoom 1.2 in a smaller window", 1.2f, 500, 300 + kHostStripBelow, false},
  };
  for (const Case& c : cases) {
    AEffect* e = create(entry);
    if (!e) return failures.push_back("no effect");
    dispatch(e, effMainsChanged, 0, 1);
    restoreScale(e, c.zoom);
    {
      ProbeHost probe(host, kArdour);
      if (probe.open(e, Order::Ardour, c.keptWidth, c.keptHeight))
        expectAtRest(c.name, host, e, probe,
                     Expect{.own = c.larger,
                            .covers = !c.larger,
                            .width = zoomed(c.zoom, kEditorWidth),
                            .height = zoomed(c.zoom, kEditorHeight),
                            .scale = c.zoom},
                     failures);
      else
        failures.push_back(std::string(c.name) + ": no editor");
      dispatch(e, effEditClose);
    }
    restoreScale(e, 1.f);
    dispatch(e, effMainsChanged, 0, 0);
    destroy(e);
  }
}

// What the user does with a maximised window in a host that sizes its window around the editor
// (Ardour's, which also keeps its window no smaller than the editor, and one that does not): the
// grip, or a preset with another zoom, gives the editor its new size and the host's window that
// size and its strip; the window restored, the session saved, and the editor opened again, it
// comes back at its own size in the window as it was before the maximise.
void probeTheUsersWorkInAMaximisedWindow(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  for (const Manner& manner : {kArdour, kWatches}) {
    const std::string who = manner.editorIsSmallest ? "Ardour's" : "a host around the editor";
    const int keptHeight = kEditorHeight + manner.stripBottom;
    auto maximised = [&](ProbeHost& probe) {
      probe.resizeByUser(kScreenWidth, kScreenHeight);
      if (!probe.settle()) failures.push_back(who + ": no rest maximised");
    };
    // Expects the editor at its own size in the host's window of that size and its strip.
    auto expectAround = [&](const std::string& name, AEffect* e, ProbeHost& probe, Expect want) {
      expectAtRest(name, host, e, probe, want, failures);
      int w = 0, h = 0, hostW = 0, hostH = 0;
      probe.sizes(w, h, hostW, hostH);
      CHECK_MSG(hostW == w && hostH == h + manner.stripBottom,
                "%s: the host's window %d x %d around the editor %d x %d", name.c_str(), hostW,
                hostH, w, h);
    };
    withEditor(
        entry, host, who + ", the grip", {manner, Order::Ardour, kEditorWidth, keptHeight},
        [&](AEffect* e, ProbeHost& probe) {
          expectAtRest(who + ", the grip", host, e, probe, Expect{}, failures);
          maximised(probe);
          Expect want{.requestsBefore = probe.requests(), .mostRequests = 12};
          const size_t from = RecordingHost::calls().size();
          dragGrip(host, probe, kEditorWidth / 5, kEditorHeight / 5);
          for (int i = 0; i < 5; ++i) probe.turn();
          if (!lastRequest(e, from, want.width, want.height))
            return failures.push_back(who + ": the grip asked nothing");
          want.scale = float(want.width) / float(kEditorWidth);
          expectAround(who + ", the grip in the maximised window", e, probe, want);
          // Restored to the size before the maximise: the window is no smaller than the editor.
          probe.resizeByUser(kEditorWidth, keptHeight);
          want.requestsBefore = probe.requests();
          expectAtRest(who + ", the grip, restored", host, e, probe,
                       Expect{.own = true,
                              .covers = !manner.editorIsSmallest,
                              .width = want.width,
                              .height = want.height,
                              .scale = want.scale,
                              .requestsBefore = probe.requests()},
                       failures);
          restoreScale(e, 1.f);
        },
        failures);
    withEditor(
        entry, host, who + ", a preset", {manner, Order::Ardour, kEditorWidth, keptHeight},
        [&](AEffect* e, ProbeHost& probe) {
          expectAtRest(who + ", a preset", host, e, probe, Expect{}, failures);
          maximised(probe);
          restoreScale(e, 1.5f);
          expectAround(who + ", a preset in the maximised window", e, probe,
                       Expect{.width = zoomed(1.5f, kEditorWidth),
                              .height = zoomed(1.5f, kEditorHeight),
                              .scale = 1.5f,
                              .requestsBefore = probe.requests()});
          restoreScale(e, 1.f);
          expectAround(who + ", the preset at zoom 1", e, probe,
                       Expect{.requestsBefore = probe.requests()});
        },
        failures);
    withEditor(
        entry, host, who + ", saved and opened again",
        {manner, Order::Ardour, kEditorWidth, keptHeight},
        [&](AEffect* e, ProbeHost& probe) {
          expectAtRest(who + ", saved", host, e, probe, Expect{}, failures);
          maximised(probe);
          probe.resizeByUser(kEditorWidth, keptHeight);
          if (!probe.settle()) failures.push_back(who + ": no rest restored");
          const std::vector<uint8_t> session = getChunk(e);
          dispatch(e, effEditClose);
          setChunk(e, session);
          const Expect want{.requestsBefore = probe.requests()};
          if (probe.reopen(e, true))
            expectAround(who + ", opened again", e, probe, want);
          else
            failures.push_back(who + ": the editor did not open again");
        },
        failures);
  }
}

// What the editor's window shows once its fades are over (steadyPicture). A box answers the
// window's questions after it opens, at a time of its own: where `answered` is given, the picture
// is taken only once it holds (the box's values shown), or at the limit.
std::vector<uint32_t> settledImage(
    HostDisplay& host, ProbeHost& probe, int& width, int& height,
    const std::function<bool(const std::vector<uint32_t>&, int, int)>& answered = {}) {
  return steadyPicture(
      [&] {
        for (int i = 0; i < 5; ++i) probe.turn();
      },
      [&] {
        int hostW = 0, hostH = 0;
        probe.sizes(width, height, hostW, hostH);
        return host.image(probe.editorWindow(), width, height);
      },
      [&](const std::vector<uint32_t>& image) {
        return !answered || answered(image, width, height);
      });
}

// The pixels of the editor's layout (its top left atWidth x atHeight) in an image of width x height
// that differ visibly from the reference.
int layoutDifferences(const std::vector<uint32_t>& reference, const std::vector<uint32_t>& image,
                      int width, int height, int atWidth, int atHeight) {
  if (image.size() != size_t(width) * size_t(height) || width < atWidth || height < atHeight)
    return atWidth * atHeight;
  std::vector<uint32_t> layout;
  layout.reserve(size_t(atWidth) * size_t(atHeight));
  for (int y = 0; y < atHeight; ++y)
    for (int x = 0; x < atWidth; ++x) layout.push_back(image[size_t(y * width + x)]);
  return visibleDifferences(reference, layout);
}

// A host that cannot size its window shows it wider than the editor and lower, or narrower and
// higher, from the open: the editor's window takes the window's size where it is smaller and keeps
// its own size in the other dimension, and the whole editor shows in it (its bottom row, the
// curve's Min, the resize grip, every field where it belongs) as it shows at the zoom of the
// smaller ratio, at the top left, its own plain background beside or below that and the host's
// beyond the editor's window.
void probeAFilledEditorShowsAllOfItself(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    float zoom;                     // the editor's own zoom
    int windowWidth, windowHeight;  // the host's window
    float layoutZoom;               // the zoom of the smaller of the window's ratios
  };
  const Case cases[] = {
      {"zoom 1, a window twice as wide and lower", 1.f, 1000, 240, 0.8f},
      {"zoom 2, a wide window, lower", 2.f, 1280, 450, 1.5f},
      {"zoom 1, a window narrower and higher", 1.f, 400, 500, 0.8f},
  };
  for (const Case& c : cases) {
    AEffect* e = create(entry);
    if (!e) return failures.push_back("no effect");
    dispatch(e, effMainsChanged, 0, 1);
    const int width = std::min(zoomed(c.zoom, kEditorWidth), c.windowWidth);
    const int height = std::min(zoomed(c.zoom, kEditorHeight), c.windowHeight);
    const int atWidth = zoomed(c.layoutZoom, kEditorWidth);
    const int atHeight = zoomed(c.layoutZoom, kEditorHeight);
    std::vector<uint32_t> reference, filled;
    int referenceWidth = 0, referenceHeight = 0, filledWidth = 0, filledHeight = 0;
    uint32_t beyond = kNoPixel;
    // The pedal picture shows what the box last told the window as it opened, which an open may
    // meet before or after its box's answers: a pair of pictures that differ is taken again, three
    // times at least and until the shared limit (a field out of its place differs in every pair).
    const auto pairsEnd =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(zd::test::kStateWaitMs);
    for (int pair = 0; pair < 3 || std::chrono::steady_clock::now() < pairsEnd; ++pair) {
      restoreScale(e, c.layoutZoom);
      {
        ProbeHost probe(host, kCannotSize);
        if (probe.open(e, Order::KeptBeforeOpen, atWidth, atHeight))
          reference = settledImage(host, probe, referenceWidth, referenceHeight);
        dispatch(e, effEditClose);
      }
      restoreScale(e, c.zoom);
      bool matches = false;
      {
        ProbeHost probe(host, kCannotSize);
        if (probe.open(e, Order::KeptBeforeOpen, c.windowWidth, c.windowHeight)) {
          // The same box's values as in the reference: its layout part matches the reference.
          const auto same = [&](const std::vector<uint32_t>& image, int w, int h) {
            return layoutDifferences(reference, image, w, h, atWidth, atHeight) <=
                   atWidth * atHeight / 5000;
          };
          filled = settledImage(host, probe, filledWidth, filledHeight, same);
          matches = same(filled, filledWidth, filledHeight);
          beyond = width < c.windowWidth
                       ? host.pixel(probe.parent(), (width + c.windowWidth) / 2, height / 2)
                       : host.pixel(probe.parent(), width / 2, (height + c.windowHeight) / 2);
        }
        dispatch(e, effEditClose);
      }
      if (matches) break;
    }
    CHECK_MSG(referenceWidth == atWidth && referenceHeight == atHeight && filledWidth == width &&
                  filledHeight == height,
              "%s: the editor %d x %d at the zoom, %d x %d in the window (not %d x %d)", c.name,
              referenceWidth, referenceHeight, filledWidth, filledHeight, width, height);
    CHECK_MSG(beyond == kHostBackground, "%s: %06x beyond the editor, not the host's background",
              c.name, beyond);
    if (reference.size() == size_t(atWidth) * size_t(atHeight) &&
        filled.size() == size_t(width) * size_t(height)) {
      std::vector<uint32_t> rest;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          if (x >= atWidth || y >= atHeight) rest.push_back(filled[size_t(y * width + x)]);
      // The same picture but for the edges of anti-aliased text (a field out of its place differs
      // by some tens of pixels).
      const int differences =
          layoutDifferences(reference, filled, width, height, atWidth, atHeight);
      CHECK_MSG(differences <= atWidth * atHeight / 5000,
                "%s: %d pixels of the editor's layout differ from the editor at its zoom", c.name,
                differences);
      const bool plain =
          std::all_of(rest.begin(), rest.end(), [&](uint32_t p) { return p == rest.front(); });
      CHECK_MSG(!rest.empty() && plain && rest.front() != kHostBackground,
                "%s: beside the editor's layout not its plain background", c.name);
    } else {
      failures.push_back(std::string(c.name) + ": no pictures");
    }
    restoreScale(e, 1.f);
    dispatch(e, effMainsChanged, 0, 0);
    destroy(e);
  }
}

}  // namespace

const std::vector<PluginCheck>& pluginWindowProbes() {
  static const std::vector<PluginCheck> probes = {
      {"AWindowOfTheHostsOwnSizeAtTheOpen", &probeAWindowOfTheHostsOwnSizeAtTheOpen},
      {"ASlowHostThatFollows", &probeASlowHostThatFollows},
      {"AHostThatGivesItsOwnSizeBackLate", &probeAHostThatGivesItsOwnSizeBackLate},
      {"AHostThatFollowsWithinTheWait", &probeAHostThatFollowsWithinTheWait},
      {"AHostThatAnswersAndDoesNothingAtEachNewSize",
       &probeAHostThatAnswersAndDoesNothingAtEachNewSize},
      {"AGrantedResizeTheWindowDoesNotFollow", &probeAGrantedResizeTheWindowDoesNotFollow},
      {"MaximisedAndRestored", &probeMaximisedAndRestored},
      {"TwoInstancesAtOnce", &probeTwoInstancesAtOnce},
      {"HostsThatSizeALittleOff", &probeHostsThatSizeALittleOff},
      {"TheGripWhileTheHostIsLate", &probeTheGripWhileTheHostIsLate},
      {"TheOwnersRestoredZoomInAKeptWindow", &probeTheOwnersRestoredZoomInAKeptWindow},
      {"AFilledEditorShowsAllOfItself", &probeAFilledEditorShowsAllOfItself},
      {"TheUsersWorkInAMaximisedWindow", &probeTheUsersWorkInAMaximisedWindow},
  };
  return probes;
}

}  // namespace zd::test
