// The mode-list operations of the input page (which input modes a pedal kind offers, and in which
// chooser column): a mixin of the editor without data of its own. The input page fills it in.
#pragma once

class MIDIModes {
 protected:
  MIDIModes() = default;
  ~MIDIModes() = default;
};
