// Where the main window opens and what of its place is stored: the stored width (the height
// always follows it), the stored position, checked against the screen at start-up, and the
// position kept at exit. Pure functions.
#pragma once

struct ScreenSize {
  int width = 0;  // 0: not known
  int height = 0;
};

struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window a start opens from the stored width and position (the stored height is not used).
// The width is made at least the minimum window width and at most what fits on the screen with
// its height; the position is pulled onto the screen so that the whole window shows, and never
// below 0. An unknown screen size leaves out the screen's limits.
WindowGeometry startupWindowGeometry(int storedWidth, int storedX, int storedY, ScreenSize screen);

// The position stored at exit: the window's own, moved onto the screen when the window hangs
// over one of its edges (a window dragged partly off the screen comes back whole next time).
WindowGeometry storedWindowGeometry(WindowGeometry window, ScreenSize screen);
