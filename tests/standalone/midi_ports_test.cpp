// The product's MIDI output ports and the reset message: the port-name test, the exact message,
// counting and sending through a scripted set of ports, the restore button and its notice in the
// editor's idle, the two reports only the standalone program acts on, the close button with a
// pop-up open and the device selector's extra steps; and, where this machine has the ALSA
// sequencer, the message through a real port.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/settings.h"
#include "ui/inputs/zan_selector.h"
#include "device/box_sends.h"
#include "device/command.h"
#include "device/device_port.h"
#include "device/selection.h"
#include "platform/gui/vstgui.h"
#include "platform/os/clock.h"
#include "platform/os/midi_ports.h"
#include "standalone/command_line.h"
#include "standalone/product_ports.h"
#include "standalone/editor_window.h"
#include "standalone/standalone_reports.h"
#include "standalone/window_tags.h"
#include "tests/standalone/host_fakes.h"
#include "tests/support/model_fixture.h"
#include "device/hid_platform.h"
#include "ui/editor/editor.h"
#include "ui/editor/editor_state.h"
#include "ui/editor/window_state.h"
#include "ui/toolkit/vl_resizer.h"
#include "ui/toolkit/vl_text_button.h"
#include "ui/toolkit/vl_text_label.h"

using namespace VSTGUI;
using zd::os::MidiOutputPort;
using zd::test::FakeDevicePort;
using zd::test::ScriptedPorts;

namespace {

constexpr int32_t kMaker = 0x00207F;

void addPorts(ScriptedPorts& p, std::initializer_list<const char*> names) {
  for (const char* name : names) p.add(name);
}

const std::vector<uint8_t> kResetBytes = {0xF0, 0x00, 0x20, 0x7F, 0x00,
                                          0x00, 0x65, 0x00, 0x00, 0xF7};

}  // namespace

TEST(ProductPorts, PortNamePrefix) {
  const struct {
    const char* name;
    bool product;
  } cases[] = {
      {"MIDI Zandrel ", true},          // the whole name is the prefix
      {"MIDI Zandrel MIDI 1", true},    // as the USB MIDI driver names a box's port
      {"MIDI Zandrel", false},          // ends where the prefix's blank would be
      {"MIDI Zandrel2 MIDI 1", false},  // no blank after the name
      {"midi zandrel MIDI 1", false},   // compared exactly
      {" MIDI Zandrel MIDI 1", false}, {"Midi Through Port-0", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProductPorts::isProductPort(c.name), c.product) << c.name;
}

TEST(ProductPorts, ResetMessageBytesAndMakerIds) {
  const auto message = ProductPorts::resetMessage(kMaker);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(std::vector<uint8_t>(message->begin(), message->end()), kResetBytes);
  // No id set, or a byte that is no MIDI data byte: no message.
  for (int32_t bad : {-1, 0x800000, 0x008000, 0x000080, 0x1000000})
    EXPECT_FALSE(ProductPorts::resetMessage(bad).has_value()) << bad;
  // The command line's form of the id.
  EXPECT_EQ(parseMakerId("00:20:7F"), kMaker);
  EXPECT_EQ(parseMakerId("00207f"), kMaker);
  for (const char* bad :
       {"00:20:80", "00:20", "0:20:7F", "00:20:7F:01", "zz:20:7F", ":0020:7F", ""})
    EXPECT_FALSE(parseMakerId(bad).has_value()) << bad;
}

// Only the product's ports that can be opened count and receive the message; a port held by
// another program is skipped; without a maker id nothing is opened or sent.
TEST(ProductPorts, CountAndSendSkipOtherAndHeldPorts) {
  ScriptedPorts p;
  addPorts(p, {"Midi Through Port-0", "MIDI Zandrel MIDI 1", "MIDI Zandrel MIDI 1 (2)",
               "MIDI Zandrel MIDI 1 (3)", "Synth"});
  p.held = {"MIDI Zandrel MIDI 1 (3)"};
  ProductPorts ports(p);
  EXPECT_EQ(ports.productPortCount(), 0);  // nothing counted before the first device change
  EXPECT_EQ(ports.countProductPorts(), 2);
  EXPECT_EQ(ports.productPortCount(), 2);

  p.opens = 0;
  EXPECT_EQ(ports.sendRestartSysEx(-1), 0);
  EXPECT_EQ(p.opens, 0);
  EXPECT_TRUE(p.received.empty());

  EXPECT_EQ(ports.sendRestartSysEx(kMaker), 2);
  ASSERT_EQ(p.received.size(), 2u);
  for (const char* name : {"MIDI Zandrel MIDI 1", "MIDI Zandrel MIDI 1 (2)"}) {
    ASSERT_EQ(p.received[name].size(), 1u) << name;
    EXPECT_EQ(p.received[name][0], kResetBytes);
  }

  // More ports than any fixed table would hold.
  ScriptedPorts many;
  for (int i = 0; i < 40; ++i)
    many.ports.push_back({"MIDI Zandrel MIDI " + std::to_string(i + 1), 20 + i, 0});
  ProductPorts manyPorts(many);
  EXPECT_EQ(manyPorts.countProductPorts(), 40);
  EXPECT_EQ(manyPorts.sendRestartSysEx(kMaker), 40);

  ScriptedPorts none;
  ProductPorts nonePorts(none);
  EXPECT_EQ(nonePorts.countProductPorts(), 0);
  EXPECT_EQ(nonePorts.sendRestartSysEx(kMaker), 0);
}

namespace {

// The program as the editor window reaches it, with scripted ports.
struct ProgramStub final : StandaloneWindowActions {
  explicit ProgramStub(zd::os::MidiOutputs& outputs) : ports(outputs) {}
  void requestQuit() override { calls.push_back("quit"); }
  void toggleMaximized() override { calls.push_back("maximize"); }
  void minimize() override { calls.push_back("minimize"); }
  void setTopMost(bool on, bool force) override {
    calls.push_back(std::string("top ") + (on ? "on" : "off") + (force ? " forced" : ""));
  }
  bool isTopMost() const override { return false; }
  void requestAttention(bool on) override { calls.push_back(on ? "attention" : "calm"); }
  int productPortCount() const override { return ports.productPortCount(); }
  bool resetMessageReady() const override { return isValidResetMakerId(maker); }
  bool sendRestartSysEx() override {
    if (!resetMessageReady()) return false;
    ports.sendRestartSysEx(maker);
    return true;
  }
  ProductPorts ports;
  int32_t maker = kMaker;
  std::vector<std::string> calls;
};

// The text a label shows (or will show at its next draw).
std::string labelText(const VLTextLabel* label) {
  return label->getPendingText()[0] ? std::string(label->getPendingText()) : label->getText();
}

void clickAt(CFrame* frame, CPoint p) {
  frame->onMouseDown(p, CButtonState(kLButton));
  frame->onMouseUp(p, CButtonState(kLButton));
}

// A control that reports under a tag, as the editor's controls do.
struct TaggedControl final : CControl {
  TaggedControl(int32_t tag, float value) : CControl(CRect(0, 0, 10, 10), nullptr, tag) {
    setValue(value);
  }
  void draw(CDrawContext*) override {}
};

class EditorWindowMidiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetDeviceSelection();
    resetEditorState();
    autoUpdateEnabledQuery = &autoUpdateOn;
    autoUpdateAnswers = 0;
    setDevicePort(&port);
    port.addBox(2, 0);
    port.addBox(2, 1);
    deviceCount = 1;
    chooseCurrentDevice(0);
    addPorts(ports, {"MIDI Zandrel MIDI 1", "MIDI Zandrel MIDI 1 (2)"});
  }
  void TearDown() override {
    editor.reset();
    setDevicePort(nullptr);
    resetDeviceSelection();
    resetEditorState();  // a page a test asked for is not the next window's
  }
  void open() {
    editor = std::make_unique<StandaloneEditorWindow>(program);
    editor->setWindowSize(500, 303);
    ASSERT_TRUE(editor->openOffscreen());
  }
  void press(CView* view) { clickAt(editor->getFrame(), view->getViewSize().getCenter()); }
  std::vector<std::string> sent() { return port.describeWritten(); }

  static bool autoUpdateOn() {
    ++autoUpdateAnswers;
    return autoUpdate;
  }
  static inline bool autoUpdate = true;
  static inline int autoUpdateAnswers = 0;

  FakeDevicePort port;
  ScriptedPorts ports;
  ProgramStub program{ports};
  std::unique_ptr<StandaloneEditorWindow> editor;
  VLTextButton* restoreButton() const { return editor->editor().restoreButton; }
  VLTextLabel* pluginModeNotice() const {
    return dynamic_cast<VLTextLabel*>(editor->editor().pluginModeNotice);
  }
};

}  // namespace

// Two product ports and one open box: the button shows at the next idle; a press sends the
// message to both ports and the notice covers the window; once both boxes are open again the
// notice goes and the button hides.
TEST_F(EditorWindowMidiTest, RestoreButtonAndReconnectNoticeFollowTheCounts) {
  open();
  VLTextButton* button = restoreButton();
  ASSERT_NE(button, nullptr);
  EXPECT_STREQ(button->getText(), "Restore Control Interfaces");
  EXPECT_FALSE(button->isShown());
  editor->idle();
  EXPECT_FALSE(button->isShown());  // no device change yet: no ports counted

  program.ports.countProductPorts();
  editor->idle();
  EXPECT_TRUE(button->isShown());
  EXPECT_EQ(editor->reconnectNotice(), nullptr);

  press(button);
  ASSERT_EQ(ports.received.size(), 2u);
  for (auto& [name, messages] : ports.received)
    EXPECT_EQ(messages, std::vector<std::vector<uint8_t>>{kResetBytes});
  VLTextLabel* notice = editor->reconnectNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->getViewSize(), editor->getFrame()->getViewSize());
  EXPECT_EQ(labelText(notice), "Unplug and reconnect your MIDI Zandrel.");
  EXPECT_TRUE(editor->getFrame()->renderToPNG(std::string(ZD_STANDALONE_TEST_OUT) +
                                              "/standalone_reconnect.png"));
  // The window buttons stay above the notice: a click on each reaches it.
  program.calls.clear();
  for (int32_t tag : {kMinimizeWindowTag, kMaximizeWindowTag, kCloseWindowTag}) {
    const VSTGUI::CPoint at = editor->windowButton(tag)->getMouseableArea().getCenter();
    CFrame* frame = editor->getFrame();
    frame->platformOnMouseDown(at, VSTGUI::CButtonState(VSTGUI::kLButton));
    frame->platformOnMouseUp(at, VSTGUI::CButtonState(VSTGUI::kLButton));
  }
  EXPECT_EQ(program.calls, (std::vector<std::string>{"minimize", "maximize", "quit"}));

  editor->idle();
  EXPECT_NE(editor->reconnectNotice(), nullptr);  // still one box fewer than ports
  deviceCount = 2;
  editor->idle();
  EXPECT_EQ(editor->reconnectNotice(), nullptr);
  EXPECT_FALSE(button->isShown());
}

// Without a maker id the button says so, and a press sends nothing and shows no notice.
TEST_F(EditorWindowMidiTest, RestoreButtonWithoutAMakerIdSendsNothing) {
  program.maker = -1;
  open();
  program.ports.countProductPorts();
  editor->idle();
  VLTextButton* button = restoreButton();
  ASSERT_TRUE(button->isShown());
  EXPECT_STREQ(button->getText(), "Restore needs a maker id");
  EXPECT_TRUE(editor->getFrame()->renderToPNG(std::string(ZD_STANDALONE_TEST_OUT) +
                                              "/standalone_restore_button.png"));
  press(button);
  EXPECT_TRUE(ports.received.empty());
  EXPECT_EQ(editor->reconnectNotice(), nullptr);
}

// Reports 0x83 and 0xA2 as the program handles them, case by case.
TEST(StandaloneReportsTest, ActiveInputsAndAttentionReports) {
  struct Case {
    const char* what;
    int box;
    uint8_t id, mask, refreshByte;
    bool transformerPage;
    int input;
    int request;                     // the notice request left for the idle
    std::vector<std::string> sends;  // to the fake port
  };
  const std::vector<Case> cases = {
      {"byte 4 is 1: only a Refresh, the mask is kept",
       0,
       0x83,
       0x05,
       1,
       false,
       2,
       -1,
       {"cmd 1 in 5 v 0.00787402"}},
      {"the current input's bit: the notice", 0, 0x83, 0x04, 0, false, 2, 0x04, {}},
      {"another input's bit: the notice goes", 0, 0x83, 0x01, 0, false, 2, 0, {}},
      {"the Transformer page decides by bit 4", 0, 0x83, 0x10, 0, true, 2, 0x10, {}},
      {"the Transformer page without bit 4", 0, 0x83, 0x04, 0, true, 2, 0, {}},
      {"another box's report: nothing", 1, 0x83, 0x04, 1, false, 2, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetDeviceSelection();
    FakeDevicePort port;
    port.addBox(2, 0);
    port.addBox(2, 1);
    setDevicePort(&port);
    chooseCurrentDevice(0);
    currentInput = c.input;
    StandaloneReports reports;
    Report64 r{};
    r[0] = c.id;
    r[1] = c.mask;
    r[4] = c.refreshByte;
    EXPECT_TRUE(reports.handle(devicePort().addressOfDevice(c.box), r, c.transformerPage));
    EXPECT_EQ(reports.takeNoticeRequest(), c.request);
    EXPECT_EQ(reports.takeNoticeRequest(), -1);  // taken
    EXPECT_EQ(reports.pluginModeMask(), c.box == 0 ? c.mask : 0);
    EXPECT_EQ(port.describeWritten(), c.sends);
    setDevicePort(nullptr);
  }
  resetDeviceSelection();

  // Another report is not the program's.
  StandaloneReports reports;
  Report64 other{};
  other[0] = uint8_t(ReportId::DeviceStatus);
  EXPECT_FALSE(reports.handle(devicePort().addressOfDevice(0), other, false));
}

// The notice in the editor: shown for the current input's bit, removed by a later report without
// it, and a Refresh follows only once no bit of the mask is set.
TEST_F(EditorWindowMidiTest, PluginModeNoticeComesAndGoesWithTheMask) {
  open();
  currentInput = 1;
  auto report = [](uint8_t mask) {
    Report64 r{};
    r[0] = uint8_t(ReportId::ActiveInputsState);
    r[1] = mask;
    return r;
  };
  StandaloneReports& reports = editor->reports();
  reports.handle(devicePort().addressOfDevice(0), report(0x02), false);
  editor->idle();
  VLTextLabel* notice = pluginModeNotice();
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(labelText(notice), "Currently running in plugin mode.");
  EXPECT_TRUE(editor->getFrame()->renderToPNG(std::string(ZD_STANDALONE_TEST_OUT) +
                                              "/standalone_plugin_mode.png"));
  reports.handle(devicePort().addressOfDevice(0), report(0x03),
                 false);  // still set: brought to the front, no second notice
  editor->idle();
  EXPECT_EQ(pluginModeNotice(), notice);

  reports.handle(devicePort().addressOfDevice(0), report(0x01),
                 false);  // the input's bit is clear, another is set
  editor->idle();
  EXPECT_EQ(pluginModeNotice(), nullptr);
  EXPECT_TRUE(sent().empty());

  reports.handle(devicePort().addressOfDevice(0), report(0x02), false);
  editor->idle();
  ASSERT_NE(pluginModeNotice(), nullptr);
  reports.handle(devicePort().addressOfDevice(0), report(0x00), false);
  editor->idle();
  EXPECT_EQ(pluginModeNotice(), nullptr);
  EXPECT_EQ(sent(), (std::vector<std::string>{"cmd 1 in 4 v 0.00787402"}));
}

// 0xA2 asks for attention only with automatic updates on; the marker is asked once.
TEST_F(EditorWindowMidiTest, AttentionRequestNeedsAutomaticUpdates) {
  for (bool on : {false, true}) {
    autoUpdate = on;
    autoUpdateAnswers = 0;
    program.calls.clear();
    open();
    Report64 r{};
    r[0] = uint8_t(ReportId::AttentionRequest);
    StandaloneReports& reports = editor->reports();
    reports.handle(devicePort().addressOfDevice(0), r, false);
    reports.handle(devicePort().addressOfDevice(1), r, false);
    editor->idle();
    EXPECT_EQ(program.calls,
              on ? std::vector<std::string>{"attention"} : std::vector<std::string>{});
    EXPECT_EQ(autoUpdateAnswers, 1);
    EXPECT_TRUE(sent().empty());
  }
  autoUpdate = true;
}

// 'CLS' while a pop-up is open closes the pop-up and ends the program at the next tick.
TEST_F(EditorWindowMidiTest, CloseButtonClosesAnOpenPopUpFirst) {
  open();
  CFrame* frame = editor->getFrame();
  auto* popup = new CViewContainer(CRect(100, 100, 300, 200));
  frame->addView(popup);
  ASSERT_TRUE(frame->setModalView(popup));
  const int views = frame->getNbViews();
  TaggedControl close(kCloseWindowTag, 0.f);
  editor->editor().valueChanged(&close);
  EXPECT_EQ(frame->getModalView(), nullptr);
  EXPECT_EQ(frame->getNbViews(), views - 1);
  EXPECT_EQ(program.calls, std::vector<std::string>{"quit"});
}

// The device selector makes the chosen box current, clears the plug-in-mode mask and asks the
// new box for its state with input byte 2; a box that is not open is refused.
TEST_F(EditorWindowMidiTest, DeviceSelectorRefreshesTheNewBoxWithInputTwo) {
  deviceCount = 2;
  currentInput = 1;
  open();
  Report64 r{};
  r[0] = uint8_t(ReportId::ActiveInputsState);
  r[1] = 0x02;
  StandaloneReports& reports = editor->reports();
  reports.handle(devicePort().addressOfDevice(0), r, false);
  ASSERT_EQ(reports.pluginModeMask(), 0x02);
  port.clearWritten();

  // The icons as the window's idle drew them, one per open box.
  editor->editor().deviceSelector->setIconBoxes(zd::openBoxAddresses(deviceCount.load()));
  TaggedControl chooser(kDeviceSelectorTag, 1.f / 127.f);
  editor->editor().valueChanged(&chooser);
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(reports.pluginModeMask(), 0);
  const auto written = port.written();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].device, 1);
  EXPECT_EQ(written[0].describe(), "cmd 1 in 2 v 0.00787402");

  TaggedControl missing(kDeviceSelectorTag, 3.f / 127.f);
  editor->editor().valueChanged(&missing);
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(port.written().size(), 1u);
}

// 'rst' resets the current input on the box itself, with the control's value.
TEST_F(EditorWindowMidiTest, ResetInputGoesToTheBox) {
  currentInput = 2;
  open();
  TaggedControl reset(kResetInputTag, 1.f);
  editor->editor().valueChanged(&reset);
  EXPECT_EQ(sent(), (std::vector<std::string>{"cmd 3 in 2 v 1"}));
}

// The controls where the program's editor differs from the plug-in's: no resize grip and no
// activation overlay (their tags do nothing), the input page tab asks for no overlay, and the
// device selector also closes the pages (keeping settings and monitor).
TEST_F(EditorWindowMidiTest, ControlsThatDifferFromThePlugIn) {
  open();
  Editor& e = editor->editor();
  ASSERT_NE(e.resizer, nullptr);
  EXPECT_FALSE(e.resizer->isShown());
  port.clearWritten();
  struct Row {
    const char* tag;
    float value;
  };
  for (const Row& row : {Row{"AIN", 1.f}, Row{"DIN", 1.f}, Row{"SCL", 1.f}}) {
    SCOPED_TRACE(row.tag);
    activationOverlayRequest = 0;
    TaggedControl control(packedTag(row.tag), row.value);
    e.valueChanged(&control);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(activationOverlayRequest.load(), 0);
  }
  pageRequest = -1;
  TaggedControl tab(packedTag("edtr"), 1.f);
  e.valueChanged(&tab);
  EXPECT_EQ(pageRequest.load(), 0);
  EXPECT_EQ(activationOverlayRequest.load(), 0);
  EXPECT_FLOAT_EQ(tab.getValue(), 1.f);

  deviceCount = 2;
  closePagesRequest = 0;
  e.deviceSelector->setIconBoxes(zd::openBoxAddresses(deviceCount.load()));
  TaggedControl chooser(kDeviceSelectorTag, 1.f / 127.f);
  e.valueChanged(&chooser);
  EXPECT_EQ(highlightedBoxIcon(), 1);
  EXPECT_EQ(closePagesRequest.load(), 4);
}

// Reports reach the program through the editor's own pump; disabling the controls stops the
// attention request; the settings page's on-top box moves the window (forced, once).
TEST_F(EditorWindowMidiTest, ReportsThroughThePumpAttentionAndOnTop) {
  currentInput = 0;
  open();
  editor->idle();
  VL_HID_Packet packet;
  packet.device = 0;
  packet.data[0] = uint8_t(ReportId::ActiveInputsState);
  packet.data[1] = 0x01;
  ASSERT_TRUE(hidManager().packetRing.push(packet));
  editor->idle();
  EXPECT_EQ(editor->reports().pluginModeMask(), 0x01);
  editor->idle();
  EXPECT_NE(pluginModeNotice(), nullptr);

  program.calls.clear();
  editor->editor().controlsEnabled = false;
  editor->editor().setControlsEnabled(false);
  EXPECT_EQ(program.calls, std::vector<std::string>{"calm"});

  program.calls.clear();
  const bool saved = appSettings().topMost.load();
  appSettings().topMost = !saved;
  editor->idle();
  editor->idle();
  EXPECT_EQ(program.calls,
            std::vector<std::string>{std::string("top ") + (saved ? "off" : "on") + " forced"});
  appSettings().topMost = saved;
}

// Through the system's sequencer: a port of our own named like a box's receives exactly the
// reset message.
TEST(AlsaMidiPorts, ResetMessageThroughARealSequencerPort) {
  if (!zd::os::alsaSequencerAvailable())
    GTEST_SKIP() << "no ALSA sequencer on this machine (/dev/snd/seq is missing or does not "
                    "answer; load snd-seq to run this test)";
  snd_seq_t* seq = nullptr;
  ASSERT_GE(snd_seq_open(&seq, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK), 0);
  snd_seq_set_client_name(seq, "zandrel-test");
  const std::string name = "MIDI Zandrel Test " + std::to_string(getpid());
  const int port = snd_seq_create_simple_port(
      seq, name.c_str(), SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
      SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
  ASSERT_GE(port, 0);

  auto outputs = zd::os::makeAlsaMidiOutputs();
  ProductPorts ports(*outputs);
  EXPECT_GE(ports.countProductPorts(), 1);
  EXPECT_GE(ports.sendRestartSysEx(kMaker), 1);

  std::vector<uint8_t> got;
  const int64_t end = zd::os::steadyMs() + zd::test::kStateWaitMs;
  while (zd::os::steadyMs() < end && got.size() < kResetBytes.size()) {
    snd_seq_event_t* ev = nullptr;
    if (snd_seq_event_input(seq, &ev) >= 0 && ev) {
      if (ev->type == SND_SEQ_EVENT_SYSEX && ev->dest.port == port) {
        const auto* data = static_cast<const uint8_t*>(ev->data.ext.ptr);
        got.insert(got.end(), data, data + ev->data.ext.len);
      }
    } else {
      zd::os::sleepMs(5);
    }
  }
  snd_seq_close(seq);
  EXPECT_EQ(got, kResetBytes);
}
