// The plug-in's editor: the editor binding of the GUI kit with what the plug-in object needs of
// its window, and a stand-in editor that draws a plain window until the real one exists. The real
// editor derives from PluginEditor and is installed with setPluginEditorFactory before the host
// creates plug-in objects.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vst2/aeffguieditor.h"

class AGain;

class PluginEditor : public VSTGUI::AEffGUIEditor {
 public:
  static constexpr int kDesignWidth = 500;
  static constexpr int kDesignHeight = 300;

  // The rectangle starts at the design size.
  explicit PluginEditor(AGain* plugin);

  // Sets the window size (bottom, right) in window pixels; while the window is open the next
  // idle resizes it through the host. May be called on any thread: a chunk restore runs on
  // whichever thread the host chooses.
  virtual void resizeTo(int width, int height);
  // Whether this editor's plug-in owns the device link: true from construction until the
  // plug-in's first resume finds that another object owns it (then false for good), and never
  // for an object that is not the owner. An editor that does not own the link shows its notice
  // and never addresses the boxes or the process-wide window state.
  bool ownsDeviceLink() const;
  void clearOwnsDeviceLink() { ownsDeviceLink_.store(false); }
  // Asks the window to show an editor page (0 input .. 6 settings) at its next idle; false when
  // the editor has no such page (the stand-in has none).
  virtual bool requestPage(int page) { return false; }
  AGain* plugin() const { return plugin_; }
  // The refused object's editor gives the zoom no size of its own: the zoom kept is the owner's.
  bool sizeChosenByHost() const override {
    return !ownsDeviceLink() || VSTGUI::AEffGUIEditor::sizeChosenByHost();
  }

 protected:
  // An editor without a plug-in object owns the device link only when its program says so (the
  // standalone program, which has no plug-in); tools and tests that open one do not.
  void setOwnsLinkWithoutPlugin(bool on) { ownsLinkWithoutPlugin_ = on; }

  // The rectangle at the design size times the UI scale saved with the host's project, each side
  // truncated (what open starts from).
  void takePersistedScale();

  AGain* plugin_;

 private:
  std::atomic<bool> ownsDeviceLink_{true};
  bool ownsLinkWithoutPlugin_ = false;
};

// Until the real window exists: a plain window at the design size times the saved UI scale, a
// background and a caption ("Plug-in MIDI Zandrel" with the boxes found, or the notice that the
// plug-in already runs). The owner's window tells the plug-in that it is open, which asks every
// box for its state.
class MinimalPluginEditor : public PluginEditor {
 public:
  using PluginEditor::PluginEditor;
  ~MinimalPluginEditor() override;
  bool open(void* parent) override;
  void close() override;
  void idle() override;
};

using PluginEditorFactory = PluginEditor* (*)(AGain* plugin);
// Installs the editor maker for plug-in objects created from now on; null restores the minimal one.
void setPluginEditorFactory(PluginEditorFactory factory);
PluginEditor* createPluginEditor(AGain* plugin);
