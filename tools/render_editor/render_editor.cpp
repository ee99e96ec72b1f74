// Renders the plug-in's editor window to a PNG file, offscreen, with simulated boxes attached:
// the plug-in object runs its device link on the boxes, the window opens at the chosen zoom, and
// the image is taken once the boxes have answered the window's requests and the window has
// shown them.
//
//   render_editor [--out FILE] [--zoom Z] [--boxes LIST] [--page PAGE] [--settle-ms MS] [--motion]
//
// The user's own folders are not read: the plug-in runs on an empty data folder of its own, so
// that the same options always give the same picture.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "device/hid_platform.h"
#include "device/selection.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_editor.h"
#include "plugin/plugin_entry.h"
#include "plugin/plugin_state.h"
#include "sim/demo_boxes.h"
#include "ui/editor/editor.h"

namespace {

constexpr const char* kUsage =
    "usage: render_editor [options]\n"
    "  --out FILE       the PNG to write (editor.png)\n"
    "  --zoom Z         the UI scale, 0.25 to 8 (1): the window is 500 x 300 times Z\n"
    "  --boxes LIST     simulated boxes as in ZANDREL_DEMO, e.g. \"ZDT:red,ZDXN4:blue\"\n"
    "                   (by default the variable's boxes, else none)\n"
    "  --page PAGE      the page to show: input, routing, transformer, snapshots, monitor,\n"
    "                   firmware, settings, or its number 0 to 6 (input)\n"
    "  --settle-ms MS   the longest wait for the boxes' answers (2000)\n"
    "  --motion         the boxes' inputs move (by default they stand still)\n"
    "  --standalone     the window as the standalone program shows it (its firmware button)\n"
    "  --pedal KIND     the input page shows pedal kind KIND (0 to 9) for the current input\n"
    "  --types A,B,C    with --pedal: the function types of its sub-inputs (1,1,1)\n"
    "  --overlay NAME   also shows: more, activation, deactivate, transpose, pluginmode, about,\n"
    "                   crash\n";

constexpr const char* kOverlays[] = {"more",       "activation", "deactivate", "transpose",
                                     "pluginmode", "about",      "crash"};

constexpr const char* kPages[] = {"input",   "routing",  "transformer", "snapshots",
                                  "monitor", "firmware", "settings"};
constexpr int kIdleMs = 10;
constexpr int kIdlesAfterAnswers = 20;  // the window's own follow-up work

struct Options {
  std::string out = "editor.png";
  float zoom = 1.0f;
  std::string boxes;
  int page = 0;
  int settleMs = 2000;
  bool motion = false;
  bool standalone = false;
  int pedal = -1;
  int types[3] = {1, 1, 1};
  std::string overlay;
};

int pageOf(std::string_view text) {
  for (int p = 0; p < int(std::size(kPages)); ++p)
    if (text == kPages[p] || (text.size() == 1 && text[0] == char('0' + p))) return p;
  return -1;
}

// False (with the reason on stderr) for options that name nothing.
bool readOptions(int argc, char** argv, Options& o) {
  if (const char* demo = std::getenv(zd::sim::kDemoVariable)) o.boxes = demo;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s", kUsage);
      std::exit(0);
    } else if (arg == "--motion") {
      o.motion = true;
    } else if (arg == "--standalone") {
      o.standalone = true;
    } else if (arg == "--out" && hasValue) {
      o.out = argv[++i];
    } else if (arg == "--boxes" && hasValue) {
      o.boxes = argv[++i];
    } else if (arg == "--zoom" && hasValue) {
      char* end = nullptr;
      o.zoom = std::strtof(argv[++i], &end);
      if (*end || !std::isfinite(o.zoom) || o.zoom < plugin_state::kMinUiScale ||
          o.zoom > plugin_state::kMaxUiScale) {
        std::fprintf(stderr, "render_editor: the zoom must be a number from 0.25 to 8\n");
        return false;
      }
    } else if (arg == "--page" && hasValue) {
      o.page = pageOf(argv[++i]);
      if (o.page < 0) {
        std::fprintf(stderr, "render_editor: no page %s\n", argv[i]);
        return false;
      }
    } else if (arg == "--pedal" && hasValue) {
      char* end = nullptr;
      const long kind = std::strtol(argv[++i], &end, 10);
      if (*end || kind < 0 || kind > 9) {
        std::fprintf(stderr, "render_editor: the pedal kind is 0 to 9\n");
        return false;
      }
      o.pedal = int(kind);
    } else if (arg == "--types" && hasValue) {
      const char* text = argv[++i];
      for (int t = 0; t < 3; ++t) {
        char* end = nullptr;
        const long type = std::strtol(text, &end, 10);
        if (end == text || type < 0 || type > 255) {
          std::fprintf(stderr, "render_editor: the types are up to three numbers 0 to 255\n");
          return false;
        }
        o.types[t] = int(type);
        if (*end != ',') break;
        text = end + 1;
      }
    } else if (arg == "--overlay" && hasValue) {
      o.overlay = argv[++i];
      if (std::find(std::begin(kOverlays), std::end(kOverlays), o.overlay) == std::end(kOverlays)) {
        std::fprintf(stderr, "render_editor: no overlay %s\n", o.overlay.c_str());
        return false;
      }
    } else if (arg == "--settle-ms" && hasValue) {
      char* end = nullptr;
      const long ms = std::strtol(argv[++i], &end, 10);
      if (*end || ms < 0 || ms > 60000) {
        std::fprintf(stderr, "render_editor: the settle time is 0 to 60000 ms\n");
        return false;
      }
      o.settleMs = int(ms);
    } else {
      std::fprintf(stderr, "render_editor: unknown option %s\n%s", argv[i], kUsage);
      return false;
    }
  }
  return true;
}

intptr_t hostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? kVstVersion : 0;
}

// Points the per-user folders of this process at a fresh temporary folder.
std::filesystem::path isolateUserFolders() {
  std::string pattern = (std::filesystem::temp_directory_path() / "render_editor.XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_DATA_HOME", (pattern + "/data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (pattern + "/config").c_str(), 1);
  return pattern;
}

bool answered(zd::sim::DemoBoxes& demo) {
  for (const auto& box : demo.boxes())
    if (box->pendingReports() > 0) return false;
  return true;
}

// The input page for a pedal kind and the overlay the options ask for.
void showChosenViews(Editor& editor, const Options& o) {
  if (o.pedal >= 0) editor.showInputConfiguration(o.pedal, {o.types[0], o.types[1], o.types[2]});
  const std::string& v = o.overlay;
  if (v == "more") {
    editor.showMoreSelector(true);
  } else if (v == "activation" || v == "deactivate") {
    editor.showActivationOverlay(v == "activation");
  } else if (v == "transpose") {
    editor.showTranspose(true);
  } else if (v == "pluginmode") {
    editor.showPluginModeNotice(true);
  } else if (v == "about") {
    editor.showAboutBox(true);
  } else if (v == "crash") {
    editor.showCrashNotice(true);
  }
}

int render(const Options& o) {
  zd::sim::DemoSetup setup = zd::sim::parseDemoSetup(o.boxes);
  if (o.motion) setup.motion = true;
  for (const std::string& entry : setup.ignored)
    std::fprintf(stderr, "render_editor: ignored the box entry %s\n", entry.c_str());
  zd::sim::DemoBoxes demo(setup);
  // The plug-in must not put its own demo on the bus: this one is the tool's.
  unsetenv(zd::sim::kDemoVariable);
  hidManager().setBus(&demo.bus());

  // The plug-in object gets the editor window, as from the plug-in file's entry.
  installEditorFactory();
  AEffect* effect = pluginEntry(&hostCallback);
  if (!effect) {
    std::fprintf(stderr, "render_editor: the plug-in did not start\n");
    return 1;
  }
  auto* plugin = static_cast<AGain*>(effect->object);
  auto call = [&](int32_t opcode, intptr_t value = 0) {
    effect->dispatcher(effect, opcode, 0, value, nullptr, 0.0f);
  };
  setPluginUiScale(o.zoom);
  call(effOpen);
  call(effMainsChanged, 1);  // the I/O thread opens the boxes
  if (o.motion) demo.startMotion();

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(o.settleMs);
  const int expected = std::min<int>(int(setup.boxes.size()), kMaxOpenDevices);
  while (deviceCount.load() != expected && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));

  PluginEditor* editor = plugin->pluginEditor();
  if (auto* window = dynamic_cast<Editor*>(editor)) window->setStandalone(o.standalone);
  int status = 0;
  if (!editor || !editor->openOffscreen()) {
    std::fprintf(stderr, "render_editor: the editor did not open\n");
    status = 1;
  } else {
    // The boxes answer the window's requests; the I/O thread reads them, the idle shows them.
    int quiet = 0;
    while (quiet < kIdlesAfterAnswers && Clock::now() < deadline) {
      call(effEditIdle);
      quiet = answered(demo) ? quiet + 1 : 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
    }
    // The page is chosen once the boxes have answered: their first answers show the input page.
    if (o.page != 0 && !editor->requestPage(o.page))
      std::fprintf(stderr, "render_editor: the editor has no %s page yet\n", kPages[o.page]);
    if (auto* window = dynamic_cast<Editor*>(editor)) showChosenViews(*window, o);
    for (int i = 0; i < kIdlesAfterAnswers; ++i) {
      call(effEditIdle);
      std::this_thread::sleep_for(std::chrono::milliseconds(kIdleMs));
    }
    VSTGUI::CFrame* frame = editor->getFrame();
    if (!frame->renderToPNG(o.out)) {
      std::fprintf(stderr, "render_editor: cannot write %s\n", o.out.c_str());
      status = 1;
    } else {
      std::printf("wrote %s: %d x %d, %d box(es)\n", o.out.c_str(), int(frame->getWidth()),
                  int(frame->getHeight()), deviceCount.load());
    }
    call(effEditClose);
  }
  demo.stopMotion();
  call(effMainsChanged, 0);
  call(effClose);  // stops the I/O thread and closes the boxes
  hidManager().setBus(nullptr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!readOptions(argc, argv, options)) return 2;
  const std::filesystem::path folders = isolateUserFolders();
  if (folders.empty()) {
    std::fprintf(stderr, "render_editor: no temporary folder\n");
    return 1;
  }
  const int status = render(options);
  std::error_code ignored;
  std::filesystem::remove_all(folders, ignored);
  return status;
}
