#include "tests/plugin/plugin_window_checks.h"

#include <dirent.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "tests/plugin/plugin_window_host.h"
#include "tests/plugin/probe_host.h"

namespace zd::test {

namespace {

#define CHECK HOST_CHECK
#define CHECK_MSG HOST_CHECK_MSG

// The embedding protocol's messages, as a host's toolkit sends them.
constexpr uint32_t kEmbeddedNotify = 0;
constexpr uint32_t kRequestFocus = 3;
constexpr uint32_t kFocusIn = 4;
constexpr uint32_t kFocusOut = 5;

int entriesOf(const char* folder) {
  DIR* d = opendir(folder);
  if (!d) return -1;
  int n = 0;
  while (dirent* entry = readdir(d))
    if (entry->d_name[0] != '.') ++n;
  closedir(d);
  return n;
}

// ---- checks ---------------------------------------------------------------------------------

void checkOpensInHostWindow(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  const xcb_window_t parent = host.createWindow(1200, 800);
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");

  CHECK(dispatch(e, effEditOpen) == 0);  // no parent window
  CHECK(host.children(parent).empty());
  CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1);
  const std::vector<xcb_window_t> kids = host.children(parent);
  CHECK_MSG(kids.size() == 1, "%zu child windows", kids.size());
  if (kids.size() == 1) {
    const xcb_window_t child = kids[0];
    int w = 0, h = 0;
    CHECK(host.geometry(child, w, h) && w == 500 && h == 300);
    // Painted at once: before the host's first idle.
    CHECK_MSG(waitUntil([&] { return painted(host.pixel(child, 3, 3)); }), "pixel %06x",
              host.pixel(child, 3, 3));
    // The window tells an embedding host that it speaks the protocol (version 0, mapped).
    CHECK(host.property32(child, "_XEMBED_INFO") == std::vector<uint32_t>({0, 1}));
    for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
    CHECK(editorRect(e, w, h) && w == 500 && h == 300);
    // A key no view takes stays the host's.
    CHECK(dispatch(e, effEditKeyDown, ' ', 0) == 0);
    CHECK(dispatch(e, effEditKeyUp, ' ', 0) == 0);
  }
  dispatch(e, effEditClose);
  CHECK(host.children(parent).empty());
  dispatch(e, effEditClose);  // a second close does nothing

  // Opened again in another window without a close between: the window moves there.
  const xcb_window_t second = host.createWindow(600, 400);
  CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1);
  CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(second)) == 1);
  CHECK(host.children(parent).empty());
  CHECK(host.children(second).size() == 1);
  // The host closes the plug-in with its window still open: the window goes with it.
  destroy(e);
  CHECK(host.children(second).empty());
  host.destroyWindow(second);
  host.destroyWindow(parent);
}

void checkResizesThroughTheHost(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  struct Case {
    const char* name;
    bool canDo;
    intptr_t answer;
    bool resized;  // the host grants the resize and gives its window the size asked
  };
  const Case cases[] = {
      {"host resizes", true, 1, true},
      {"host cannot resize", false, 0, false},
      {"host refuses", true, 0, false},
  };
  for (const Case& c : cases) {
    AEffect* e = create(entry);
    if (!e) return failures.push_back("no effect");
    RecordingHost::setSizeWindow(c.canDo, c.answer);
    // The host makes its window at the editor's size, as it asks it.
    int w = 0, h = 0;
    CHECK(editorRect(e, w, h) && w == 500 && h == 300);
    const xcb_window_t parent = host.createWindow(w, h);
    CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1);
    const std::vector<xcb_window_t> kids = host.children(parent);
    if (kids.size() != 1) {
      failures.push_back(std::string(c.name) + ": no child window");
      dispatch(e, effEditClose);
      destroy(e);
      host.destroyWindow(parent);
      continue;
    }
    const xcb_window_t child = kids[0];
    RecordingHost::clear();
    // A state restore with UI scale 1.5 while the window is open: the next idle resizes, and a
    // host that grants the resize gives its window that size.
    restoreScale(e, 1.5f);
    const int wanted = c.resized ? 750 : 500, wantedH = c.resized ? 450 : 300;
    bool followed = false;
    auto there = [&] {
      if (c.resized && !followed && RecordingHost::count(audioMasterSizeWindow) > 0) {
        host.resizeWindow(parent, 750, 450);
        followed = true;
      }
      return host.geometry(child, w, h) && w == wanted && h == wantedH;
    };
    CHECK_MSG(idleUntil(e, there), "%s: window %d x %d", c.name, w, h);
    for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
    CHECK_MSG(host.geometry(child, w, h) && w == wanted && h == wantedH, "%s: window %d x %d",
              c.name, w, h);
    CHECK_MSG(editorRect(e, w, h) && w == wanted && h == wantedH, "%s: rect %d x %d", c.name, w, h);
    int asked = 0;
    for (const HostCall& call : RecordingHost::calls())
      if (call.opcode == audioMasterSizeWindow) {
        ++asked;
        CHECK_MSG(call.index == 750 && call.value == 450, "%s: asked %d x %ld", c.name, call.index,
                  long(call.value));
      }
    CHECK_MSG(asked == (c.canDo ? 1 : 0), "%s: asked the host %d times", c.name, asked);
    if (c.resized) {
      // The frame follows: the new area is painted.
      CHECK_MSG(idleUntil(e, [&] { return painted(host.pixel(child, 745, 445)); }),
                "%s: pixel %06x", c.name, host.pixel(child, 745, 445));
    }
    dispatch(e, effEditClose);
    // Opened again, the editor has the restored scale whatever the host did: the host asks its
    // size and gives its window that size.
    CHECK_MSG(editorRect(e, w, h) && w == 750 && h == 450, "%s: rect %d x %d when closed", c.name,
              w, h);
    host.resizeWindow(parent, w, h);
    CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1);
    const std::vector<xcb_window_t> again = host.children(parent);
    CHECK(again.size() == 1 && host.geometry(again[0], w, h) && w == 750 && h == 450);
    dispatch(e, effEditClose);
    destroy(e);
    host.destroyWindow(parent);
  }
}

// The object refused while an owner runs opens its editor at the owner's zoom: the host, which
// made its window at the size the editor gave before, is asked for the editor's size at the open.
void checkRefusedObjectOpensAtTheSharedZoom(PluginEntryFn entry,
                                            std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  AEffect* owner = create(entry);
  if (!owner) return failures.push_back("no effect");
  dispatch(owner, effMainsChanged, 0, 1);
  restoreScale(owner, 1.5f);
  AEffect* refused = entry(&RecordingHost::callback);
  CHECK(refused != nullptr);
  xcb_window_t parent = 0;
  if (refused) {
    dispatch(refused, effMainsChanged, 0, 1);
    int w = 0, h = 0;
    CHECK(editorRect(refused, w, h) && w == 500 && h == 300);  // what the host makes its window at
    parent = host.createWindow(w, h);
    RecordingHost::clear();
    CHECK(dispatch(refused, effEditOpen, 0, 0, windowArg(parent)) == 1);
    const std::vector<xcb_window_t> kids = host.children(parent);
    CHECK(kids.size() == 1 && host.geometry(kids[0], w, h) && w == 750 && h == 450);
    std::vector<HostCall> asked;
    for (const HostCall& call : RecordingHost::calls())
      if (call.opcode == audioMasterSizeWindow) asked.push_back(call);
    CHECK_MSG(asked.size() == 1 && asked[0].index == 750 && asked[0].value == 450,
              "the host was asked %zu times for the size", asked.size());
    host.resizeWindow(parent, 750, 450);  // the host grants it
    // Opened again at the size the host now has: nothing more to ask.
    dispatch(refused, effEditClose);
    RecordingHost::clear();
    CHECK(dispatch(refused, effEditOpen, 0, 0, windowArg(parent)) == 1);
    CHECK(RecordingHost::count(audioMasterSizeWindow) == 0);
    dispatch(refused, effEditClose);
    dispatch(refused, effMainsChanged, 0, 0);
    destroy(refused);
    host.destroyWindow(parent);
  }
  dispatch(owner, effMainsChanged, 0, 0);
  destroy(owner);
}

// A host that reopens a session makes the refused object anew, opens its editor first and asks its
// size after, in a window at the size the session left it: the editor, at the owner's zoom, asks
// the host for its size at the open, and once the host gave its window that size the editor
// covers all of it (no strip of the host's window shows at its right or bottom). A window of the
// editor's size is asked nothing.
void checkRefusedObjectFillsAWindowOpenedBeforeItsSize(PluginEntryFn entry,
                                                       std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  AEffect* owner = create(entry);
  if (!owner) return failures.push_back("no effect");
  dispatch(owner, effMainsChanged, 0, 1);
  restoreScale(owner, 1.5f);
  struct Case {
    const char* name;
    int width, height;  // the host's window as the session left it
  };
  const Case cases[] = {{"a larger window", 900, 540},
                        {"a smaller window", 600, 360},
                        {"the editor's size", 750, 450}};
  for (const Case& c : cases) {
    AEffect* refused = entry(&RecordingHost::callback);
    if (!refused) {
      failures.push_back(std::string(c.name) + ": no effect");
      continue;
    }
    dispatch(refused, effMainsChanged, 0, 1);
    const xcb_window_t parent = host.createWindow(c.width, c.height);
    RecordingHost::clear();
    CHECK_MSG(dispatch(refused, effEditOpen, 0, 0, windowArg(parent)) == 1, "%s: no editor",
              c.name);
    int w = 0, h = 0;
    CHECK_MSG(editorRect(refused, w, h) && w == 750 && h == 450, "%s: rect %d x %d", c.name, w, h);
    std::vector<HostCall> asked;
    for (const HostCall& call : RecordingHost::calls())
      if (call.opcode == audioMasterSizeWindow) asked.push_back(call);
    const bool resize = c.width != 750 || c.height != 450;
    CHECK_MSG(asked.size() == (resize ? 1u : 0u), "%s: the host was asked %zu times for the size",
              c.name, asked.size());
    int hostWidth = c.width, hostHeight = c.height;
    if (!asked.empty()) {
      hostWidth = asked[0].index;
      hostHeight = int(asked[0].value);
      CHECK_MSG(hostWidth == 750 && hostHeight == 450, "%s: asked for %d x %d", c.name, hostWidth,
                hostHeight);
      host.resizeWindow(parent, hostWidth, hostHeight);
    }
    // Every pixel of the window's right column and bottom row is the editor's.
    auto uncovered = [&] { return uncoveredEdgePixels(host, parent, hostWidth, hostHeight); };
    CHECK_MSG(idleUntil(refused, [&] { return uncovered() == 0; }),
              "%s: %d pixels of the window's right and bottom edges show the host's window", c.name,
              uncovered());
    dispatch(refused, effEditClose);
    dispatch(refused, effMainsChanged, 0, 0);
    destroy(refused);
    host.destroyWindow(parent);
  }
  dispatch(owner, effMainsChanged, 0, 0);
  destroy(owner);
}

// In a host of Ardour's order (ProbeHost) the windows come to rest, the host asked for a resize
// only a few times, and the editor covers the whole of its area. The refused object's editor,
// opened in a window the host then shows at a larger or a smaller size it kept, asks for its own
// size: a host that sizes its window around the editor gives it, with the host's strip around
// it. A host that cannot size its window, one that answers the request for the size it last heard
// of with 1 and does nothing (Ardour 7's), and one that gives its window back its own size after
// every resize keep their size, and the editor asks no more: it fills a smaller window, but for
// the strip that the host keeps around it, and shows itself at its own size at the top left of a
// larger one. A window of the editor's size and the host's strip is left as it is. The owner's
// editor, resized by a state restore, gets its new size from both kinds of host that size their
// window around it. Neither editor follows the host's strip into a window that grows without end.
void checkAHostThatSizesItsWindowAfterTheOpenGetsTheEditorsSize(
    PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  AEffect* owner = create(entry);
  if (!owner) return failures.push_back("no effect");
  dispatch(owner, effMainsChanged, 0, 1);
  constexpr int kMostRequests = 3;
  // Where the editors came to rest: the editor's window and area, and the host's window.
  auto expectAtRest = [&](const std::string& name, AEffect* e, ProbeHost& probe, int width,
                          int height, int hostWidth, int hostHeight, int requestsBefore) {
    const char* n = name.c_str();
    CHECK_MSG(probe.settle(), "%s: the windows never came to rest; they went %s", n,
              probe.history().c_str());
    int w = 0, h = 0, hostW = 0, hostH = 0;
    CHECK_MSG(probe.sizes(w, h, hostW, hostH) && w == width && h == height,
              "%s: editor %d x %d, not %d x %d", n, w, h, width, height);
    CHECK_MSG(hostW == hostWidth && hostH == hostHeight, "%s: host's window %d x %d, not %d x %d",
              n, hostW, hostH, hostWidth, hostHeight);
    CHECK_MSG(editorRect(e, w, h) && w == width && h == height, "%s: rect %d x %d", n, w, h);
    CHECK_MSG(uncoveredEdgePixels(host, probe.parent(), width, height) == 0,
              "%s: %d pixels of the editor's right and bottom edges show the host's window", n,
              uncoveredEdgePixels(host, probe.parent(), width, height));
    CHECK_MSG(probe.requests() - requestsBefore <= kMostRequests,
              "%s: the host was asked %d times to resize", n, probe.requests() - requestsBefore);
    // A larger window shows the host's background beside the editor.
    if (hostWidth > width)
      CHECK_MSG(host.pixel(probe.parent(), (width + hostWidth) / 2, height / 2) == kHostBackground,
                "%s: not the host's background beside the editor", n);
  };
  constexpr int kStrip = kHostStripBelow;
  struct Case {
    const char* name;
    Manner manner;
    int keptWidth, keptHeight;  // the size the host kept for its window
    int width, height;          // the editor at rest
    int hostWidth, hostHeight;  // the host's window at rest
  };
  const Case cases[] = {
      {"a larger window", kWatches, 750, 450, 500, 300, 500, 300 + kStrip},
      {"a smaller window", kWatches, 400, 240, 500, 300, 500, 300 + kStrip},
      {"a host that cannot size", kCannotSize, 750, 450, 500, 300, 750, 450},
      {"a larger window, a repeated size ignored", kArdour, 750, 450, 500, 300, 750, 450},
      {"a smaller window, a repeated size ignored", kArdour, 400, 240, 400, 240 - kStrip, 400, 240},
      {"the editor's size and a strip, a repeated size ignored", kArdour, 500, 300 + kStrip, 500,
       300, 500, 300 + kStrip},
      {"a larger window, its own size restored", kRestores, 750, 450, 500, 300, 750, 450},
  };
  for (const Case& c : cases) {
    AEffect* refused = entry(&RecordingHost::callback);
    if (!refused) {
      failures.push_back(std::string(c.name) + ": no effect");
      continue;
    }
    dispatch(refused, effMainsChanged, 0, 1);
    RecordingHost::clear();
    {
      ProbeHost probe(host, c.manner);
      CHECK_MSG(probe.open(refused, Order::Ardour, c.keptWidth, c.keptHeight), "%s: no editor",
                c.name);
      expectAtRest(c.name, refused, probe, c.width, c.height, c.hostWidth, c.hostHeight, 0);
      if (!c.manner.canSize)
        CHECK_MSG(RecordingHost::count(audioMasterSizeWindow) == 0,
                  "%s: a host that cannot size was asked", c.name);
      dispatch(refused, effEditClose);
    }
    dispatch(refused, effMainsChanged, 0, 0);
    destroy(refused);
  }
  for (const Manner& manner : {kWatches, kArdour}) {
    const std::string name =
        manner.ignoresRepeat ? "the owner, a repeated size ignored" : "the owner";
    ProbeHost probe(host, manner);
    CHECK_MSG(probe.open(owner, Order::Ardour, 500, 300 + kStrip), "%s: no editor", name.c_str());
    expectAtRest(name, owner, probe, 500, 300, 500, 300 + kStrip, 0);
    int asked = probe.requests();
    restoreScale(owner, 1.5f);
    expectAtRest(name + " at 1.5", owner, probe, 750, 450, 750, 450 + kStrip, asked);
    asked = probe.requests();
    restoreScale(owner, 1.f);
    expectAtRest(name + " at 1", owner, probe, 500, 300, 500, 300 + kStrip, asked);
    dispatch(owner, effEditClose);
  }
  dispatch(owner, effMainsChanged, 0, 0);
  destroy(owner);
}

void checkOpenCloseLeaksNothing(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  const xcb_window_t parent = host.createWindow(800, 600);
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  auto cycle = [&] {
    const bool opened = dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1;
    dispatch(e, effEditIdle);
    dispatch(e, effEditIdle);
    dispatch(e, effEditClose);
    return opened;
  };
  CHECK(cycle());  // the first opening loads what stays loaded (fonts, key map)
  const int fds = entriesOf("/proc/self/fd");
  const int threads = entriesOf("/proc/self/task");
  int opened = 0;
  for (int i = 0; i < 40; ++i) opened += cycle() ? 1 : 0;
  CHECK_MSG(opened == 40, "%d of 40 opened", opened);
  CHECK(host.children(parent).empty());
  CHECK_MSG(entriesOf("/proc/self/fd") == fds, "descriptors %d, then %d", fds,
            entriesOf("/proc/self/fd"));
  CHECK_MSG(entriesOf("/proc/self/task") == threads, "threads %d, then %d", threads,
            entriesOf("/proc/self/task"));

  // The host destroys its window before it closes the editor: idle and close still work.
  CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1);
  host.destroyWindow(parent);
  for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
  dispatch(e, effEditClose);
  CHECK(entriesOf("/proc/self/fd") == fds);
  destroy(e);
}

void checkEmbedding(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  const xcb_window_t parent = host.createWindow(800, 600);
  const xcb_window_t other = host.createWindow(100, 100);
  AEffect* e = create(entry);
  if (!e) return failures.push_back("no effect");
  CHECK(dispatch(e, effEditOpen, 0, 0, windowArg(parent)) == 1);
  const std::vector<xcb_window_t> kids = host.children(parent);
  if (kids.size() == 1) {
    const xcb_window_t child = kids[0];
    // Someone names a window that is not the editor's parent as its embedder: ignored, a click
    // asks no one for the keyboard.
    host.sendEmbed(child, kEmbeddedNotify, other);
    host.click(child, 20, 20);
    // The parent announces itself: a click asks it for the keyboard.
    host.sendEmbed(child, kEmbeddedNotify, parent);
    host.click(child, 30, 30);
    bool asked = false;
    CHECK(idleUntil(e, [&] {
      for (uint32_t m : host.embedMessagesTo(parent)) asked |= m == kRequestFocus;
      return asked;
    }));
    // The first click was taken before the second asked: it asked no one.
    host.sync();
    CHECK(host.embedMessagesTo(other).empty());
    // Focus in and out from the host, and keys as the host forwards them, are taken quietly.
    host.sendEmbed(child, kFocusIn);
    for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
    host.sendEmbed(child, kFocusOut);
    for (int i = 0; i < 5; ++i) dispatch(e, effEditIdle);
  } else {
    failures.push_back("no child window");
  }
  dispatch(e, effEditClose);
  destroy(e);
  host.destroyWindow(other);
  host.destroyWindow(parent);
}

// ---- checks of a session with the demo boxes ------------------------------------------------

std::vector<uint8_t> savedState() {
  std::vector<uint8_t> out;
  FILE* f = std::fopen(kSavedStateFile, "rb");
  if (!f) return out;
  uint8_t buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
    out.insert(out.end(), buffer, buffer + n);
  std::fclose(f);
  return out;
}

// The host's window with the plug-in's editor open in it, at the size the editor asks for: the
// host makes its window at the editor's size and gives it every size the editor asks for.
struct OpenEditor {
  xcb_window_t parent = 0;
  xcb_window_t child = 0;
  int width = 0, height = 0;
  size_t callsSeen = 0;  // the host calls the host has answered with its window
};

bool openEditor(HostDisplay& host, AEffect* e, OpenEditor& out) {
  int w = 0, h = 0;
  if (!editorRect(e, w, h)) return false;
  out.parent = host.createWindow(w, h);
  out.callsSeen = RecordingHost::calls().size();
  if (dispatch(e, effEditOpen, 0, 0, windowArg(out.parent)) != 1) return false;
  const std::vector<xcb_window_t> kids = host.children(out.parent);
  if (kids.size() != 1) return false;
  out.child = kids[0];
  return host.geometry(out.child, out.width, out.height);
}

// One idle of the editor, then the host gives its window the size the editor asked for last.
void idleAndFollow(HostDisplay& host, AEffect* e, OpenEditor& editor) {
  dispatch(e, effEditIdle);
  const std::vector<HostCall> calls = RecordingHost::calls();
  for (size_t i = editor.callsSeen; i < calls.size(); ++i)
    if (calls[i].opcode == audioMasterSizeWindow && calls[i].effect == e)
      host.resizeWindow(editor.parent, calls[i].index, int(calls[i].value));
  editor.callsSeen = calls.size();
}

void closeEditor(HostDisplay& host, AEffect* e, OpenEditor& editor) {
  dispatch(e, effEditClose);
  if (editor.parent) host.destroyWindow(editor.parent);
  editor = OpenEditor{};
}

// What the editor shows once the boxes have answered and its fades are over (steadyPicture).
std::vector<uint32_t> settledImage(HostDisplay& host, AEffect* e, OpenEditor& editor) {
  return steadyPicture(
      [&] {
        for (int i = 0; i < 5; ++i) idleAndFollow(host, e, editor);
      },
      [&] {
        host.geometry(editor.child, editor.width, editor.height);
        return host.image(editor.child, editor.width, editor.height);
      });
}

// A jack of the red ZDT's picture in the header, as a share of the window's size.
void clickJack(HostDisplay& host, const OpenEditor& editor, int jack) {
  const double x[4] = {0.358, 0.455, 0.549, 0.645};
  host.click(editor.child, int(x[jack] * editor.width), int(0.082 * editor.height));
}

AEffect* startWithSavedState(PluginEntryFn entry, std::vector<std::string>& failures) {
  const std::vector<uint8_t> state = savedState();
  if (state.size() != 201164) {
    failures.push_back(std::string("cannot read ") + kSavedStateFile);
    return nullptr;
  }
  AEffect* e = create(entry);
  if (!e) {
    failures.push_back("no effect");
    return nullptr;
  }
  dispatch(e, effOpen);
  CHECK(setChunk(e, state) == 1);
  dispatch(e, effMainsChanged, 0, 1);  // the boxes are found
  return e;
}

// The host restores its saved state, resumes the plug-in and opens the editor: the input page it
// shows first (the ACTIVATE overlay over the inactive input, the band, the fields) is the page a
// click on another jack and back shows. Run first in its process: the current box is then the red
// ZDT, on its input 0.
void checkRestoreThenOpen(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  AEffect* e = startWithSavedState(entry, failures);
  if (!e) return;
  OpenEditor editor;
  if (openEditor(host, e, editor)) {
    CHECK_MSG(editor.width == 550 && editor.height == 330, "window %d x %d", editor.width,
              editor.height);  // the saved scale, 1.1
    const std::vector<uint32_t> first = settledImage(host, e, editor);
    clickJack(host, editor, 1);
    settledImage(host, e, editor);
    clickJack(host, editor, 0);
    const std::vector<uint32_t> then = settledImage(host, e, editor);
    CHECK(!first.empty());
    const int differences = visibleDifferences(first, then);
    CHECK_MSG(differences < editor.width * editor.height / 100,
              "%d pixels differ from the page after a jack round trip", differences);
  } else {
    failures.push_back("the editor did not open");
  }
  closeEditor(host, e, editor);
  dispatch(e, effMainsChanged, 0, 0);
  destroy(e);
}

// The share of the window's centre (where the ACTIVATE button sits) that its white caption
// covers.
double captionShare(const std::vector<uint32_t>& image, int width, int height) {
  int white = 0, all = 0;
  for (int y = int(0.45 * height); y < int(0.65 * height); ++y)
    for (int x = int(0.3 * width); x < int(0.7 * width); ++x) {
      if (size_t(y) * size_t(width) + size_t(x) >= image.size()) continue;
      const uint32_t p = image[size_t(y) * size_t(width) + size_t(x)];
      ++all;
      if ((p >> 16 & 0xFF) > 230 && (p >> 8 & 0xFF) > 230 && (p & 0xFF) > 230) ++white;
    }
  return all > 0 ? double(white) / all : 0;
}

// The user drags the resize grip: the window grows, the ACTIVATE caption with it, and opened again
// the window has the new size and the caption the same share of it.
void checkGripResizeThenReopen(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  AEffect* e = startWithSavedState(entry, failures);
  if (!e) return;
  OpenEditor editor;
  if (openEditor(host, e, editor)) {
    const std::vector<uint32_t> before = settledImage(host, e, editor);
    const double shareBefore = captionShare(before, editor.width, editor.height);
    const int w0 = editor.width, h0 = editor.height;
    host.drag(editor.child, w0 - 2, h0 - 2, w0 - 2 + w0 / 2, h0 - 2 + h0 / 2);
    CHECK_MSG(waitUntil([&] {
                idleAndFollow(host, e, editor);
                int hostW = 0, hostH = 0;
                return host.geometry(editor.child, editor.width, editor.height) &&
                       editor.width > w0 + w0 / 4 && host.geometry(editor.parent, hostW, hostH) &&
                       hostW == editor.width && hostH == editor.height;
              }),
              "window %d x %d after the drag", editor.width, editor.height);
    const std::vector<uint32_t> resized = settledImage(host, e, editor);
    const double shareResized = captionShare(resized, editor.width, editor.height);
    const int w1 = editor.width, h1 = editor.height;
    dispatch(e, effEditClose);
    host.destroyWindow(editor.parent);
    editor = OpenEditor{};
    if (openEditor(host, e, editor)) {
      CHECK_MSG(editor.width == w1 && editor.height == h1, "opened again at %d x %d, not %d x %d",
                editor.width, editor.height, w1, h1);
      const std::vector<uint32_t> reopened = settledImage(host, e, editor);
      const double shareReopened = captionShare(reopened, editor.width, editor.height);
      // The caption covers the same share of the window after the drag as when the window
      // opens at that size.
      CHECK_MSG(shareBefore > 0.003, "caption share %.4f before the drag", shareBefore);
      CHECK_MSG(std::abs(shareResized - shareReopened) < 0.1 * shareReopened,
                "caption share %.4f after the drag, %.4f opened again", shareResized,
                shareReopened);
    } else {
      failures.push_back("the editor did not open again");
    }
  } else {
    failures.push_back("the editor did not open");
  }
  closeEditor(host, e, editor);
  dispatch(e, effMainsChanged, 0, 0);
  destroy(e);
}

// As a host with a GUI thread and an X11 thread: this thread idles the open editor while another
// saves and restores the state; every save has the whole state, every restore is taken, and the
// editor keeps painting.
void checkStateFromAnotherThread(PluginEntryFn entry, std::vector<std::string>& failures) {
  HostDisplay host;
  if (!host.ok()) return failures.push_back("no X server");
  AEffect* e = startWithSavedState(entry, failures);
  if (!e) return;
  OpenEditor editor;
  if (openEditor(host, e, editor)) {
    std::atomic<bool> done{false};
    std::atomic<int> bad{0};
    std::thread gui([&] {
      for (int i = 0; i < 20; ++i) {
        std::vector<uint8_t> chunk = getChunk(e);
        if (chunk.size() != 201164) ++bad;
        if (setChunk(e, chunk) != 1) ++bad;
      }
      done = true;
    });
    while (!done.load()) {
      dispatch(e, effEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    gui.join();
    CHECK_MSG(bad.load() == 0, "%d state calls failed", bad.load());
    CHECK(painted(host.pixel(editor.child, 3, 3)));
    const std::vector<uint32_t> image = settledImage(host, e, editor);
    CHECK(!image.empty());
  } else {
    failures.push_back("the editor did not open");
  }
  closeEditor(host, e, editor);
  dispatch(e, effMainsChanged, 0, 0);
  destroy(e);
}

}  // namespace

bool windowHostAvailable() { return HostDisplay().ok(); }

const std::vector<PluginCheck>& pluginSessionChecks() {
  static const std::vector<PluginCheck> checks = {
      {"RestoreThenOpen", &checkRestoreThenOpen},
      {"GripResizeThenReopen", &checkGripResizeThenReopen},
      {"StateFromAnotherThread", &checkStateFromAnotherThread},
  };
  return checks;
}

const std::vector<PluginCheck>& pluginWindowChecks() {
  static const std::vector<PluginCheck> checks = {
      {"OpensInHostWindow", &checkOpensInHostWindow},
      {"ResizesThroughTheHost", &checkResizesThroughTheHost},
      {"RefusedObjectOpensAtTheSharedZoom", &checkRefusedObjectOpensAtTheSharedZoom},
      {"RefusedObjectFillsAWindowOpenedBeforeItsSize",
       &checkRefusedObjectFillsAWindowOpenedBeforeItsSize},
      {"AHostThatSizesItsWindowAfterTheOpenGetsTheEditorsSize",
       &checkAHostThatSizesItsWindowAfterTheOpenGetsTheEditorsSize},
      {"OpenCloseLeaksNothing", &checkOpenCloseLeaksNothing},
      {"Embedding", &checkEmbedding},
  };
  return checks;
}

}  // namespace zd::test
