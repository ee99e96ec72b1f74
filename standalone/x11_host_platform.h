// The standalone host on X11: the screen is the default screen's root window, the main window
// is the top-level window the kit opened for the editor's frame, and the run loop is the kit's.
#pragma once
#include "standalone/host_platform.h"

class X11HostPlatform final : public HostPlatform {
 public:
  ScreenSize screenSize() override;
  WindowGeometry workArea() override;
  std::unique_ptr<HostWindow> windowOf(VSTGUI::CFrame* frame) override;
  void quit() override;
  void setActivityHandler(std::function<void()> handler) override;
  WakeFunction wakeFunction() override;
  bool watchDescriptor(int fd, std::function<void()> onReadable) override;
  void unwatchDescriptor(int fd) override;
};
