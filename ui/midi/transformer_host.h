// What the Transformer page asks of the program around it besides its controls' reports. The
// plug-in implements it; the standalone program gives none. GUI thread only.
#pragma once

class TransformerHost {
 public:
  // Sets the plug-in's parameter 0 ("Save") to 1.0 through the host's automation call, so that
  // the host marks its project as changed.
  virtual void markProjectChanged() = 0;

 protected:
  ~TransformerHost() = default;
};
