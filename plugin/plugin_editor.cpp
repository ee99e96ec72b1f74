#include "plugin/plugin_editor.h"

#include <atomic>
#include <new>

#include "plugin/a_gain.h"

namespace {
std::atomic<PluginEditorFactory> editorFactory{nullptr};
}

PluginEditor::PluginEditor(AGain* plugin) : AEffEditor(plugin), plugin_(plugin) {}

bool PluginEditor::getRect(ERect** rect) {
  if (!rect) return false;
  const uint32_t size = size_.load();
  rect_.top = 0;
  rect_.left = 0;
  rect_.right = static_cast<int16_t>(size >> 16);
  rect_.bottom = static_cast<int16_t>(size & 0xFFFF);
  *rect = &rect_;
  return true;
}

void PluginEditor::resizeTo(int width, int height) {
  size_.store(static_cast<uint32_t>(static_cast<uint16_t>(width)) << 16 |
              static_cast<uint16_t>(height));
}

bool MinimalPluginEditor::open(void* parent) {
  AEffEditor::open(parent);
  if (plugin_) {
    plugin_->publishEditor();
    zoom_ = persistedUiScale();
    resizeTo(static_cast<int>(kDesignWidth * zoom_), static_cast<int>(kDesignHeight * zoom_));
    plugin_->setEditorOpened(true);
  }
  return true;
}

void MinimalPluginEditor::close() {
  if (plugin_) plugin_->setEditorOpened(false);
  AEffEditor::close();
}

void setPluginEditorFactory(PluginEditorFactory factory) { editorFactory.store(factory); }

PluginEditor* createPluginEditor(AGain* plugin) {
  if (PluginEditorFactory factory = editorFactory.load()) return factory(plugin);
  return new (std::nothrow) MinimalPluginEditor(plugin);
}
