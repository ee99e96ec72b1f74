// The standalone host without a window system: the editor's frame draws into its back buffer
// only, and the "window" is its place and size kept in memory. The PNG renderer shows the
// program's window through it, exactly as the program builds it. GUI thread only.
#pragma once
#include "standalone/host_platform.h"

class OffscreenHostPlatform final : public HostPlatform {
 public:
  explicit OffscreenHostPlatform(ScreenSize screen) : screen_(screen) {}

  ScreenSize screenSize() override { return screen_; }
  // A window for any open frame: its place starts at the origin, its size is the frame's.
  std::unique_ptr<HostWindow> windowOf(VSTGUI::CFrame* frame) override;
  void quit() override { quitAsked_ = true; }
  bool quitAsked() const { return quitAsked_; }

 private:
  ScreenSize screen_;
  bool quitAsked_ = false;
};
