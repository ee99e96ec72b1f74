#include "standalone/window_geometry.h"

#include <algorithm>

#include "standalone/aspect_sizer.h"

namespace {

// The widest window an unknown screen may get (an X window is at most 32767 pixels on a side).
constexpr int kLargestWidth = 16384;

// The position on [0, room], where room is what the screen leaves beside the window.
int onScreen(int position, int size, int screenSize) {
  if (screenSize <= 0) return std::max(position, 0);
  return std::clamp(position, 0, std::max(0, screenSize - size));
}

}  // namespace

WindowGeometry startupWindowGeometry(int storedWidth, int storedX, int storedY, ScreenSize screen) {
  int widest = kLargestWidth;
  if (screen.width > 0) widest = std::min(widest, screen.width);
  if (screen.height > 0)
    while (widest > kMinimumWindowWidth && startupHeightForWidth(widest) > screen.height) --widest;
  widest = std::max(widest, kMinimumWindowWidth);

  WindowGeometry g;
  g.width = std::clamp(storedWidth, kMinimumWindowWidth, widest);
  g.height = startupHeightForWidth(g.width);
  g.x = onScreen(storedX, g.width, screen.width);
  g.y = onScreen(storedY, g.height, screen.height);
  return g;
}

WindowGeometry storedWindowGeometry(WindowGeometry window, ScreenSize screen) {
  window.x = onScreen(window.x, window.width, screen.width);
  window.y = onScreen(window.y, window.height, screen.height);
  return window;
}
