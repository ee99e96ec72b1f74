// What a user sees of the plug-in's editor in a probe host's window, and what the user does there,
// shared by the window probes: the editor's and the window's sizes, the editor's edges and the
// host's background beside it, the zoom saved, the editor opened in a host of a manner, the user
// sizing the host's window and dragging the editor's resize grip.
#pragma once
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
#include "tests/plugin/probe_host.h"

#define CHECK_MSG HOST_CHECK_MSG

namespace zd::test::probe_views {

using Clock = std::chrono::steady_clock;

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

inline std::string text(Size s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

inline constexpr Size kEditor{500, 300};  // the editor at zoom 1
// A maximised host window, with the host's bar above it.
inline constexpr Size kScreen{1280, 1024 - ProbeHost::kBar};

// The editor's window at a size with the host's strip around it.
inline Size around(Size editor, const Manner& m) {
  return {editor.width + m.stripRight, editor.height + m.stripBottom};
}

inline Size zoomed(float zoom) {
  return {int(std::trunc(zoom * float(kEditor.width))),
          int(std::trunc(zoom * float(kEditor.height)))};
}

inline float savedScale(AEffect* e) {
  const std::vector<uint8_t> chunk = getChunk(e);
  float scale = 0;
  if (chunk.size() >= 4) std::memcpy(&scale, chunk.data(), 4);  // the first field, little-endian
  return scale;
}

// What the user sees of a host's window: the editor's window and the host's.
struct Seen {
  Size editor, window;
};

inline Seen seen(ProbeHost& probe) {
  Seen s;
  probe.sizes(s.editor.width, s.editor.height, s.window.width, s.window.height);
  return s;
}

// The windows come to rest; a failure says where they went.
inline void rest(const std::string& name, ProbeHost& probe, std::vector<std::string>& failures) {
  if (!probe.settle())
    failures.push_back(name + ": the windows never came to rest; they went " + probe.history());
}

// The user sees the editor at `editor` at the top left of the host's window of `window`: both
// windows have those sizes, the host hears the editor's rectangle as its window's size, the
// editor's right column and bottom row are the editor's pixels, and where the window is larger
// the host's own background shows beside and below the editor (nothing of the editor there).
inline void expectSeen(const std::string& name, HostDisplay& host, AEffect* e, ProbeHost& probe,
                       Size editor, Size window, std::vector<std::string>& failures) {
  const char* n = name.c_str();
  const Seen s = seen(probe);
  if (!(s.editor == editor) || !(s.window == window)) {
    failures.push_back(name + ": the editor " + text(s.editor) + " in a window of " +
                       text(s.window) + ", not " + text(editor) + " in " + text(window) +
                       "; the windows went " + probe.history());
    return;
  }
  int rw = 0, rh = 0;
  CHECK_MSG(editorRect(e, rw, rh) && rw == editor.width && rh == editor.height,
            "%s: rect %d x %d, window %d x %d", n, rw, rh, editor.width, editor.height);
  const int uncovered = uncoveredEdgePixels(host, probe.parent(), editor.width, editor.height);
  CHECK_MSG(uncovered == 0, "%s: %d pixels of the editor's right and bottom edges are the host's",
            n, uncovered);
  const xcb_window_t w = probe.parent();
  if (window.width > editor.width) {
    const uint32_t beside = host.pixel(w, (editor.width + window.width) / 2, editor.height / 2);
    CHECK_MSG(beside == kHostBackground, "%s: %06x beside the editor, not the host's background", n,
              beside);
  }
  if (window.height > editor.height) {
    const uint32_t below = host.pixel(w, editor.width / 2, (editor.height + window.height) / 2);
    CHECK_MSG(below == kHostBackground, "%s: %06x below the editor, not the host's background", n,
              below);
  }
}

inline void expectSavedZoom(const std::string& name, AEffect* e, float zoom,
                            std::vector<std::string>& failures) {
  const float scale = savedScale(e);
  CHECK_MSG(std::abs(scale - zoom) < 1e-4f, "%s: saved zoom %.4f, not %.4f", name.c_str(), scale,
            zoom);
}

// A plug-in object made and resumed at a zoom (restored as a session's state before the editor
// opens), its editor opened in Ardour's order in a host of the manner that shows its window at
// `kept` (in the host's order); then `use` runs. The editor and the object are closed after, at
// zoom 1 again.
inline void withEditor(PluginEntryFn entry, HostDisplay& host, const std::string& name,
                       const Manner& manner, Size kept, float zoom,
                       const std::function<void(AEffect*, ProbeHost&)>& use,
                       std::vector<std::string>& failures, Order order = Order::Ardour) {
  AEffect* e = create(entry);
  if (!e) return failures.push_back(name + ": no effect");
  dispatch(e, effMainsChanged, 0, 1);
  if (zoom != 1.f) restoreScale(e, zoom);
  {
    ProbeHost probe(host, manner);
    if (probe.open(e, order, kept.width, kept.height))
      use(e, probe);
    else
      failures.push_back(name + ": no editor");
    dispatch(e, effEditClose);
  }
  restoreScale(e, 1.f);
  dispatch(e, effMainsChanged, 0, 0);
  destroy(e);
}

// The user (through the window manager) gives the host's window a size; a window manager that
// answers late gives the width first and the height 300 ms later.
inline void sizedByUser(ProbeHost& probe, Size to, bool inSteps) {
  if (inSteps) {
    int w = 0, h = 0;
    probe.hostSize(w, h);
    probe.resizeByUser(to.width, h);
    turnsFor({&probe}, 300);
  }
  probe.resizeByUser(to.width, to.height);
}

// The user drags the editor's resize grip (its bottom-right corner) by (dx, dy).
inline void dragGrip(HostDisplay& host, ProbeHost& probe, int dx, int dy) {
  const Seen s = seen(probe);
  host.drag(probe.editorWindow(), s.editor.width - 2, s.editor.height - 2, s.editor.width - 2 + dx,
            s.editor.height - 2 + dy);
}

// The editor's last request to the host since `from` calls: its own size as the grip left it.
inline bool lastRequest(AEffect* e, size_t from, Size& size) {
  const std::vector<HostCall> calls = RecordingHost::calls();
  bool found = false;
  for (size_t i = from; i < calls.size(); ++i)
    if (calls[i].opcode == audioMasterSizeWindow && calls[i].effect == e) {
      size = {calls[i].index, int(calls[i].value)};
      found = true;
    }
  return found;
}

// What the editor's window shows once its fades are over (steadyPicture).
inline std::vector<uint32_t> settledImage(HostDisplay& host, ProbeHost& probe, Size& shown) {
  return steadyPicture(
      [&] {
        for (int i = 0; i < 5; ++i) probe.turn();
      },
      [&] {
        shown = seen(probe).editor;
        return host.image(probe.editorWindow(), shown.width, shown.height);
      });
}

}  // namespace zd::test::probe_views
