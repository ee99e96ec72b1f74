// What a program that shows the editor in a window of its own adds to the editor: the window's
// own controls (close, maximise, minimise, on top), what they do, the program's extra work at
// every idle, and the reports that only the program acts on. The plug-in's window has none of
// it; the standalone program sets one on its editor before open. GUI thread only.
#pragma once
#include "device/command.h"

class Editor;

namespace VSTGUI {
class CControl;
}

class EditorWindowActions {
 public:
  // Open: the window's own controls are added to the frame (the editor's views exist).
  virtual void addWindowControls(Editor& editor) = 0;
  // The dispatcher: true when the control was the program's (the editor does nothing more).
  virtual bool windowControlChanged(Editor& editor, VSTGUI::CControl* control) = 0;
  // Idle: the program's own work, after the editor acted on its page requests.
  virtual void windowIdle(Editor& editor) = 0;
  // A box's report, as the decoder takes it (64 bytes; from: the sending box's address); the
  // decoder goes on with it afterwards.
  virtual void windowReport(const BoxAddress& from, const Report64& report) = 0;
  // The controls were disabled: the window stops asking for the user's attention.
  virtual void stopAttention() = 0;

 protected:
  ~EditorWindowActions() = default;
};
