// The arithmetic that keeps the main window at the editor's aspect ratio while it is sized, and
// its minimum size. Pure functions: the window sizes come in, the corrected sizes go out. A
// window's size includes its frame extras (window size minus client size); the ratio is the
// client width over the client height. All arithmetic is single-precision and results are
// truncated toward zero.
#pragma once
#include <optional>

// The edge or corner the user drags.
enum class SizingEdge : int {
  Left = 1,
  Right = 2,
  Top = 3,
  TopLeft = 4,
  TopRight = 5,
  Bottom = 6,
  BottomLeft = 7,
  BottomRight = 8,
};

// Which dimension leads while the window is sized. The last drag sets it, and later position
// changes are corrected by it too.
enum class SizingMode : int {
  WidthLeads = 0,        // the bottom edge follows
  HeightLeads = 1,       // the right edge follows
  WidthLeadsUpward = 2,  // the top edge follows, the bottom edge stays
};

struct FrameExtras {
  int width = 0;
  int height = 0;
};

struct EdgeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

inline constexpr int kMinimumWindowWidth = 500;
inline constexpr int kMinimumWindowHeight = 300;

// The mode a drag of that edge code (1..8) sets; none for any other code.
std::optional<SizingMode> sizingModeOfEdge(int edge);

// Corrects the rectangle of a window being sized by the edge (code 1..8) so that its client
// keeps the ratio: dragging the top or bottom edge moves the right edge, a top corner moves the
// top edge, every other edge the bottom edge. Any other code leaves the rectangle alone: false.
bool correctSizingRect(int edge, EdgeRect& rect, FrameExtras extras, float aspect);

// A proposed position and size, corrected by the last mode: the width leads (the height
// follows), the height leads (the width follows), or the width leads with the bottom edge kept
// where it was (the top edge moves).
struct Proposal {
  int x = 0, y = 0, width = 0, height = 0;
};
Proposal correctProposal(SizingMode mode, Proposal p, FrameExtras extras, float aspect);

// A size that keeps the ratio made at least the minimum window size: a width below the minimum
// becomes the minimum and the height follows; then a height below the minimum becomes the minimum
// and the width follows.
Proposal atLeastMinimum(Proposal p, FrameExtras extras, float aspect);

// The window height that goes with a stored window width at start-up (a width of 500 gives 303).
int startupHeightForWidth(int width);

// Whether a size lies within one pixel of the ratio (its height of the height that goes with its
// width, or its width of the width that goes with its height): a size a window manager gave
// while keeping the announced ratio, taken as it is.
bool keepsRatio(int width, int height, FrameExtras extras, float aspect);

// The editor's layout is 5 : 3. The UI scale of a client area: the whole layout fits, by its
// width in a window of the program's own shape, by its height in a wider one.
inline constexpr double kLayoutAspect = 5. / 3.;
float layoutScaleFor(int clientWidth, int clientHeight, int designWidth);
