// The toolkit's drawing vocabulary: colours on the 0xRRGGBBAA convention, rectangle layout driven
// by one alignment code, point helpers, panel painters, halo text and version texts. Every view
// carries these as a base (VLExt), so painters call them on themselves.
#pragma once
#include <cstdint>
#include <string>

#include "platform/gui/vstgui.h"

// Transparent white: no colour set. Painters skip a body or fill in this colour.
inline constexpr VSTGUI::CColor kNoColor{255, 255, 255, 0};

// Where a smaller rectangle goes inside a larger one. Not every function reads every code the same
// way: see the function's comment.
enum VLAlign : uint32_t {
  kAlignTopLeft = 0,
  kAlignTop = 1,   // top-centre for scaling; horizontal centring only for alignRectIn
  kAlignLeft = 2,  // left-middle for scaling; vertical centring only for alignRectIn
  kAlignCenter = 3,
  kAlignLeftMiddle = 4,   // alignRectIn leaves the rectangle where it is
  kAlignRightMiddle = 5,  // bottom-right for alignRectIn
  kAlignBottomRight = 8,
  kAlignBottomLeft = 9,  // top-left for insetRect
  kAlignBottomCenter = 10,
  kAlignTopRight = 11,
  kAlignTopCenter = 12,
};

class VLDrawTools {
 public:
  VLDrawTools();

  VSTGUI::CColor firstColor;   // (0, 0, 0, 0)
  VSTGUI::CColor secondColor;  // 0xD5C199FF

  // Colours.
  static VSTGUI::CColor makeColor(uint32_t rgba);
  // Alpha multiplied by the factor (truncated); a negative factor gives 0, one above 1 keeps it.
  static VSTGUI::CColor withAlpha(const VSTGUI::CColor& c, double factor);
  // Each channel a + int((b - a) * t); t <= 0 gives a, t >= 1 gives b.
  static VSTGUI::CColor blendColors(const VSTGUI::CColor& a, const VSTGUI::CColor& b, double t);
  static VSTGUI::CColor lerpColor(const VSTGUI::CColor& a, const VSTGUI::CColor& b, float t);
  static float clamp01(double x);

  // Rectangles (the source is never changed).
  // fw x fh of the source (fh = -1: fh = fw), placed by the code, then moved down by shiftY and
  // right by shiftX times its own height and width.
  static VSTGUI::CRect scaleRect(const VSTGUI::CRect& source, double fw, double fh = -1,
                                 uint32_t code = kAlignCenter, double shiftY = 0,
                                 double shiftX = 0);
  // dw narrower and dh lower (dh = -1: dh = dw), placed by the code, then moved by the offsets.
  static VSTGUI::CRect insetRect(const VSTGUI::CRect& source, double dw, double dh = -1,
                                 uint32_t code = kAlignCenter, double offsetX = 0,
                                 double offsetY = 0);
  // The largest rectangle of width / height = ratio inside the source, placed along the free axis.
  static VSTGUI::CRect fitAspectRect(const VSTGUI::CRect& source, double ratio,
                                     uint32_t code = kAlignCenter);
  // The rectangle moved (size kept) inside the box.
  static VSTGUI::CRect alignRectIn(const VSTGUI::CRect& rect, const VSTGUI::CRect& box,
                                   uint32_t code);
  static VSTGUI::CRect inflateRect(const VSTGUI::CRect& rect, int w, int h = -1);
  static void deflateRect(VSTGUI::CRect& out, const VSTGUI::CRect& rect, int w, int h = -1);
  static VSTGUI::CRect unionRect(const VSTGUI::CRect& a, const VSTGUI::CRect& b);
  static VSTGUI::CRect centerRectAt(const VSTGUI::CRect& rect, double x, double y);
  static VSTGUI::CRect centerRectAtFraction(const VSTGUI::CRect& rect, double fx, double fy,
                                            const VSTGUI::CRect& box);

  // Points and measures.
  static VSTGUI::CPoint relativePoint(const VSTGUI::CRect& rect, double fx, double fy);
  static VSTGUI::CPoint pointOnEllipse(const VSTGUI::CRect& rect, double angle, bool degrees,
                                       bool mirrored = false);
  static bool pointInside(double x, double y, double left, double top, double right, double bottom);
  static float ellipseDistance(double left, double top, double right, double bottom, double x,
                               double y);
  static float slope(double a, double b, double c, double d);

  // Painters. Each makes and releases its own paths and gradients.
  static void drawFramedRoundRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                                  const VSTGUI::CColor& fill, const VSTGUI::CColor& frame,
                                  double lineWidth, double radiusFactor);
  // Light top, dark bottom (reversed: dark top); alphaB = -1 means alphaB = alphaA.
  static void drawGloss(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, double radius,
                        double alphaA, double alphaB = -1, bool reversed = false);
  // A ring of width w inside the rounded rectangle, colour 1 upper-left, colour 2 lower-right.
  static void drawBevelRing(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                            const VSTGUI::CColor& c1, const VSTGUI::CColor& c2, float r, float w);
  static void drawRoundPanel(VSTGUI::CDrawContext* context, VSTGUI::CRect rect, double borderWidth,
                             double radius, double scale, const VSTGUI::CColor& outer,
                             const VSTGUI::CColor& body, bool flat, uint8_t depth);
  // A recess; returns the content rectangle (3 line widths inside). radius -1 means the line width.
  static VSTGUI::CRect drawInsetPanel(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                                      double lineWidth, double radius, const VSTGUI::CColor& fill,
                                      bool flat);
  // A raised body; returns the content rectangle. radius -1 means the line width.
  static VSTGUI::CRect drawRaisedPanel(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                                       double lineWidth, double radius, const VSTGUI::CColor& fill,
                                       double alphaFactor, float gloss, bool outline, bool flat);

  // The two halves of a rounded rectangle's outline, each over corner squares of side 2 x radius
  // inside the rectangle inset by half the line width: the upper-left half from the lower-left
  // corner over the upper-left one to the upper-right one, the lower-right half from the
  // upper-right corner over the lower-right one to the lower-left one. The caller owns the path;
  // null without a context.
  static VSTGUI::CGraphicsPath* upperLeftEdgePath(VSTGUI::CDrawContext* context, double left,
                                                  double top, double right, double bottom,
                                                  double radius, double lineWidth);
  static VSTGUI::CGraphicsPath* lowerRightEdgePath(VSTGUI::CDrawContext* context, double left,
                                                   double top, double right, double bottom,
                                                   double radius, double lineWidth);
  // A frame of width w along the inside of the rectangle with corner radius r: colour 1 on the
  // upper-left, colour 2 on the lower-right, turning from one to the other across the top-right
  // and bottom-left corners.
  static void drawBevelFrame(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
                             const VSTGUI::CColor& c1, const VSTGUI::CColor& c2, float r, float w);

  // "prefix a.b.c build d" or "prefix a.b.c.d".
  static void formatVersion(const char* prefix, std::string& out, int a, int b, int c, int d,
                            bool build);
  static void formatPackedVersion(const char* prefix, std::string& out, uint32_t packed,
                                  bool build);
};

// The translation that centres the path's bounding box on the rectangle, plus the offsets.
void centerPathInRect(VSTGUI::CGraphicsTransform& out, VSTGUI::CGraphicsPath* path,
                      const VSTGUI::CRect& rect, float offsetX = 0, float offsetY = 0);

// Text as a filled outline with a soft contrasting halo. mode: 0 left, 1 centred (horizontal
// alignment when plain); style: 0 halo by the text's lightness, 1 dark, 2 light, 3 a white outline.
// Returns the text width (0 when plain or nothing was drawn). Only ' '..'~' is drawn.
double drawHaloText(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, const char* text,
                    const VSTGUI::CFontDesc* font, const VSTGUI::CColor& colour, int mode = 0,
                    int style = 0, bool plain = false);

// Fixed colour table of the older numeric field.
class dspTriggerColors {
 public:
  dspTriggerColors();
  VSTGUI::CColor colors[15];
  VLDrawTools tools;
};
