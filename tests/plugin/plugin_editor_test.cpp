// The editor binding and the plug-in's stand-in editor in this process, offscreen: the host's
// keys and knob mode, size requests from any thread, and what the owner's and a later object's
// window do to the boxes and the shared window state.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/command.h"
#include "device/hid_platform.h"
#include "device/selection.h"
#include "platform/gui/ctextedit.h"
#include "platform/vst2/aeffguieditor.h"
#include "plugin/a_gain.h"
#include "plugin/plugin_editor.h"
#include "plugin/plugin_entry.h"
#include "sim/sim_box.h"
#include "tests/support/plugin_host.h"

using namespace VSTGUI;
using zd::test::dispatch;
using zd::test::RecordingHost;

namespace {

class Effect : public AudioEffectX {
 public:
  Effect() : AudioEffectX(&RecordingHost::callback, 1, 1) {}
};

// An editor with one text field over a plain frame.
class FieldEditor : public AEffGUIEditor {
 public:
  explicit FieldEditor(AudioEffect* effect) : AEffGUIEditor(effect) { rect = {0, 0, 300, 500}; }
  ~FieldEditor() override { FieldEditor::close(); }
  bool open(void* parent) override {
    if (!AEffGUIEditor::open(parent)) return false;
    frame = new CFrame(CRect(0, 0, rect.right, rect.bottom), this);
    field = new CTextEdit(CRect(10, 10, 200, 40), nullptr, 1, "");
    frame->addView(field);
    return showFrame();
  }
  void close() override {
    field = nullptr;
    AEffGUIEditor::close();
  }
  CTextEdit* field = nullptr;
};

std::string typed(const FieldEditor& editor) {
  CPlatformTextEdit* box = editor.field ? editor.field->getPlatformTextEdit() : nullptr;
  return box ? std::string(box->getText()) : std::string("<closed>");
}

TEST(EditorBinding, HostKeysReachTheFocusView) {
  RecordingHost::reset();
  Effect effect;
  auto* editor = new FieldEditor(&effect);
  effect.setEditor(editor);
  ASSERT_EQ(dispatch(effect.getAeffect(), effEditOpen), 0);  // no parent window
  ASSERT_TRUE(editor->openOffscreen());

  // Nothing has the focus: every key stays the host's (its shortcuts keep working).
  EXPECT_EQ(dispatch(effect.getAeffect(), effEditKeyDown, 'a'), 0);
  editor->getFrame()->setFocusView(editor->field);
  ASSERT_TRUE(editor->field->isEditing());

  struct KeyCase {
    const char* name;
    int32_t character;
    intptr_t virtualKey;
    float modifiers;
    intptr_t handled;
    const char* text;  // in the open field afterwards
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const KeyCase cases[] = {
      {"a character", 'a', 0, 0, 1, "a"},
      {"a shifted character", 'B', 0, MODIFIER_SHIFT, 1, "aB"},
      {"backspace", 0, VKEY_BACK, 0, 1, "a"},
      {"modifiers that are no number count as none", 'c', 0, nan, 1, "ac"},
      {"a virtual key past the last", 'x', VKEY_EQUALS + 1, 0, 0, "ac"},
      {"a negative virtual key", 'x', -3, 0, 0, "ac"},
      {"a character past Unicode", 0x110000, 0, 0, 0, "ac"},
      {"no character and no key", 0, 0, 0, 0, "ac"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(dispatch(effect.getAeffect(), effEditKeyDown, c.character, c.virtualKey, nullptr,
                       c.modifiers),
              c.handled)
        << c.name;
    EXPECT_EQ(typed(*editor), c.text) << c.name;
  }
  // Return commits and closes the field.
  EXPECT_EQ(dispatch(effect.getAeffect(), effEditKeyDown, 0, VKEY_RETURN), 1);
  EXPECT_FALSE(editor->field->isEditing());
  EXPECT_EQ(editor->field->getText(), "ac");
  dispatch(effect.getAeffect(), effEditClose);
  EXPECT_FALSE(editor->isOpen());
  // The field's edits never reach the host as parameter edits.
  EXPECT_EQ(RecordingHost::count(audioMasterAutomate), 0);
}

TEST(EditorBinding, KnobModeTakesTheThreeModesOnly) {
  Effect effect;
  effect.setEditor(new FieldEditor(&effect));
  struct ModeCase {
    intptr_t mode;
    intptr_t answer;
    int32_t after;
  };
  const ModeCase cases[] = {{kLinearMode, 1, kLinearMode},
                            {3, 0, kLinearMode},
                            {-1, 0, kLinearMode},
                            {kCircularMode, 1, kCircularMode},
                            {kRelativCircularMode, 1, kRelativCircularMode}};
  for (const ModeCase& c : cases) {
    EXPECT_EQ(dispatch(effect.getAeffect(), effSetEditKnobMode, 0, c.mode), c.answer) << c.mode;
    EXPECT_EQ(AEffGUIEditor::getKnobMode(), c.after) << c.mode;
  }
  dispatch(effect.getAeffect(), effSetEditKnobMode, 0, kCircularMode);
}

TEST(EditorBinding, SizeRequestsFromAnyThread) {
  Effect effect;
  auto* editor = new FieldEditor(&effect);
  effect.setEditor(editor);
  auto rectOf = [&] {
    ERect* r = nullptr;
    EXPECT_EQ(dispatch(effect.getAeffect(), effEditGetRect, 0, 0, &r), 1);
    return r ? std::make_pair(r->right - r->left, r->bottom - r->top) : std::make_pair(-1, -1);
  };
  // Closed: the rectangle takes the size; sizes it cannot hold are ignored.
  editor->requestEditorSize(800, 480);
  EXPECT_EQ(rectOf(), std::make_pair(800, 480));
  for (auto [w, h] : {std::pair{0, 10}, {10, -5}, {40000, 10}, {10, 32768}}) {
    editor->requestEditorSize(w, h);
    EXPECT_EQ(rectOf(), std::make_pair(800, 480)) << w << " x " << h;
  }
  // Open: a request from another thread is taken at the next idle, by the frame too.
  ASSERT_TRUE(editor->openOffscreen());
  std::thread([&] { editor->requestEditorSize(600, 360); }).join();
  EXPECT_EQ(rectOf(), std::make_pair(800, 480));
  dispatch(effect.getAeffect(), effEditIdle);
  EXPECT_EQ(rectOf(), std::make_pair(600, 360));
  EXPECT_EQ(editor->getFrame()->getWidth(), 600);
  EXPECT_EQ(editor->getFrame()->getHeight(), 360);
  // The frame cannot take a size the rectangle cannot hold.
  EXPECT_FALSE(editor->getFrame()->setSize(40000, 100));
  EXPECT_EQ(rectOf(), std::make_pair(600, 360));
  dispatch(effect.getAeffect(), effEditClose);
}

//------------------------------------------------------------------------------------------------
// The stand-in editor of the plug-in object, with a box on the simulated bus.
class StandInTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { static zd::test::IsolatedUserFolders folders; }
  void SetUp() override {
    RecordingHost::reset();
    hidManager().setBus(&bus_);
    box_ = zd::sim::SimBox::make(1, 1);  // ZDT, blue
    bus_.plug(box_);
  }
  void TearDown() override {
    for (AEffect* e : effects_) dispatch(e, effClose);
    hidManager().free_all_hid();
    deviceCount.store(0);
    hidManager().setBus(nullptr);
  }
  AEffect* create() {
    AEffect* e = pluginEntry(&RecordingHost::callback);
    if (e) effects_.push_back(e);
    return e;
  }
  static AGain* object(AEffect* e) { return static_cast<AGain*>(e->object); }
  // Opens the boxes the way the I/O thread's rescan does, then forgets what they heard.
  void openBoxes() {
    hidManager().rescanRequested.store(1);
    hidManager().pollDevices();
    ASSERT_EQ(deviceCount.load(), 1);
    box_->clearWritten();
  }
  std::vector<uint8_t> commandsHeard() {
    std::vector<uint8_t> out;
    for (const zd::sim::Report& r : box_->written()) out.push_back(r.empty() ? 0xFF : r[0]);
    return out;
  }

  zd::sim::SimBus bus_;
  std::shared_ptr<zd::sim::SimBox> box_;
  std::vector<AEffect*> effects_;
};

TEST_F(StandInTest, OwnerWindowAsksTheBoxesAndALaterWindowTouchesNothing) {
  AEffect* owner = create();
  AEffect* later = create();
  ASSERT_TRUE(owner && later);
  dispatch(later, effMainsChanged, 0, 1);  // the later object learns that it owns nothing
  openBoxes();
  chooseStoredBoxNumber(3);  // from the settings file: names no open box

  ERect* r = nullptr;
  ASSERT_EQ(dispatch(owner, effEditGetRect, 0, 0, &r), 1);
  EXPECT_EQ(r->right, 500);
  EXPECT_EQ(r->bottom, 300);
  PluginEditor* ownerEditor = object(owner)->pluginEditor();
  ASSERT_TRUE(ownerEditor->openOffscreen());
  EXPECT_TRUE(object(owner)->editorOpened());
  EXPECT_TRUE(editorOpened.load());
  EXPECT_EQ(activeEditor(), ownerEditor);
  EXPECT_EQ(highlightedBoxIcon(), 0);
  // The box was asked for its state with its current input + 3.
  ASSERT_EQ(commandsHeard(), std::vector<uint8_t>{uint8_t(CommandCode::Refresh)});
  EXPECT_EQ(box_->written()[0][1], currentInput.load() + 3);
  EXPECT_GT(box_->pendingReports(), 0u);  // it answered
  ASSERT_TRUE(ownerEditor->getFrame()->renderToPNG(ZD_TEST_OUT "/stand_in_owner.png"));

  // The later object's window shows its notice and leaves the boxes and the owner's state alone.
  box_->clearWritten();
  PluginEditor* laterEditor = object(later)->pluginEditor();
  EXPECT_FALSE(laterEditor->ownsDeviceLink());
  ASSERT_TRUE(laterEditor->openOffscreen());
  for (int i = 0; i < 3; ++i) dispatch(later, effEditIdle);
  EXPECT_TRUE(commandsHeard().empty());
  EXPECT_EQ(activeEditor(), ownerEditor);
  EXPECT_FALSE(object(later)->editorOpened());
  ASSERT_TRUE(laterEditor->getFrame()->renderToPNG(ZD_TEST_OUT "/stand_in_later.png"));
  dispatch(later, effEditClose);
  EXPECT_TRUE(object(owner)->editorOpened());

  dispatch(owner, effEditClose);
  EXPECT_FALSE(object(owner)->editorOpened());
  dispatch(owner, effEditClose);  // a second close changes nothing
  EXPECT_FALSE(ownerEditor->isOpen());
}

TEST_F(StandInTest, AnObjectNotYetResumedThatOwnsNothingTouchesNothing) {
  AEffect* owner = create();
  AEffect* later = create();  // never resumed: its editor has not been told
  ASSERT_TRUE(owner && later);
  openBoxes();
  ASSERT_TRUE(object(later)->pluginEditor()->openOffscreen());
  EXPECT_TRUE(commandsHeard().empty());
  EXPECT_FALSE(object(later)->editorOpened());
  dispatch(later, effEditClose);
}

TEST_F(StandInTest, TheWindowFollowsItsSizeAndTheBoxesFound) {
  AEffect* owner = create();
  ASSERT_TRUE(owner);
  PluginEditor* editor = object(owner)->pluginEditor();
  ASSERT_TRUE(editor->openOffscreen());
  openBoxes();
  editor->resizeTo(750, 450);  // a state restore with UI scale 1.5
  dispatch(owner, effEditIdle);
  CFrame* frame = editor->getFrame();
  EXPECT_EQ(frame->getWidth(), 750);
  ASSERT_TRUE(frame->renderToPNG(ZD_TEST_OUT "/stand_in_owner_1.5.png"));
  dispatch(owner, effEditClose);
}

}  // namespace
