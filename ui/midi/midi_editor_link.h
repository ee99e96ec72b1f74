// What the MIDI views ask of the editor besides their controls' reports (which reach the editor
// through the kit's IControlListener under the controls' tags). The editor implements it; a view
// given none asks nothing. GUI thread only.
#pragma once

class MidiEditorLink {
 public:
  // The whole window is drawn again at the next idle (the monitor's "Clear").
  virtual void requestWindowRedraw() = 0;

 protected:
  ~MidiEditorLink() = default;
};
