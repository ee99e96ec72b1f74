// The editor interface the plug-in routes the host's edit opcodes to, and a minimal editor that
// stands in until the real window is built. The real editor derives from PluginEditor and is
// installed with setPluginEditorFactory before the host creates plug-in objects.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/vst2/audio_effect.h"

class AGain;

class PluginEditor : public AEffEditor {
 public:
  static constexpr int kDesignWidth = 500;
  static constexpr int kDesignHeight = 300;

  explicit PluginEditor(AGain* plugin);

  // The window rectangle handed to the host: 0, 0, design size times the UI scale at construction
  // and whenever the plug-in resizes the editor. Called on the GUI thread; the rectangle handed
  // out is only written here.
  bool getRect(ERect** rect) override;
  // Sets the window size (bottom, right); when the window exists it follows at once. May be called
  // on any thread: a chunk restore runs on whichever thread the host chooses.
  virtual void resizeTo(int width, int height);
  // "Already running" flag: set while this editor's plug-in may own the device link; cleared for
  // a later plug-in object, whose window then says the plug-in is already running.
  virtual void setAlreadyRunning(bool value) { alreadyRunning_ = value; }
  bool alreadyRunning() const { return alreadyRunning_; }
  float zoomFactor() const { return zoom_; }
  AGain* plugin() const { return plugin_; }

 protected:
  AGain* plugin_;
  // Width in the high half, height in the low half: one store, so a reader never sees half of
  // one size and half of another.
  std::atomic<uint32_t> size_{static_cast<uint32_t>(kDesignWidth) << 16 | kDesignHeight};
  ERect rect_{0, 0, kDesignHeight, kDesignWidth};  // the copy last handed to the host
  float zoom_ = 1.0f;
  bool alreadyRunning_ = true;
};

// Until the window exists: opens at the design size times the saved UI scale, tells the plug-in
// that its window is open and keeps the host's parent window.
class MinimalPluginEditor : public PluginEditor {
 public:
  using PluginEditor::PluginEditor;
  bool open(void* parent) override;
  void close() override;
  void idle() override {}
};

using PluginEditorFactory = PluginEditor* (*)(AGain* plugin);
// Installs the editor maker for plug-in objects created from now on; null restores the minimal one.
void setPluginEditorFactory(PluginEditorFactory factory);
PluginEditor* createPluginEditor(AGain* plugin);
