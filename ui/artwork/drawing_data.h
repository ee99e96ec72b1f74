// The drawings of the catalogue as data: for each drawing its gradients and its filled elements in
// painting order. The tables are written by tools/artwork/make_drawings.py into
// ui/artwork/generated/; the path containers turn them into graphics paths when they are built.
#pragma once

#include <cstdint>

namespace zd::artwork {

enum class ShapeKind : std::uint8_t {
  PathData,   // text: SVG path data
  Ellipse,    // geometry: centre x, centre y, radius x, radius y
  Rectangle,  // geometry: left, top, width, height
};

struct GradientData {
  const char* name;
  bool radial;
  std::uint32_t from;    // 0xRRGGBBAA at 0.0
  std::uint32_t to;      // 0xRRGGBBAA at 1.0
  float x1, x2, y1, y2;  // linear: start x, end x, start y, end y
  float cx, cy, r;       // radial: centre and radius
  float transform[6];    // radial: a, b, c, d, e, f (a and d scale the radius)
};

struct ElementData {
  ShapeKind kind;
  const char* text;      // path data for ShapeKind::PathData, else null
  float geometry[4];     // ellipse or rectangle
  std::uint32_t colour;  // 0xRRGGBBAA
  const char* id;        // null when none
  const char* label;     // null when none
  const char* gradient;  // null for a plain colour fill
};

struct DrawingData {
  const char* name;     // the drawing class, e.g. "SVG_COG"
  float width, height;  // the drawing's extent in its own units
  const GradientData* gradients;
  std::uint16_t gradientCount;
  const ElementData* elements;
  std::uint16_t elementCount;
  bool standIn;  // a plain placeholder until the drawing itself is drawn
};

}  // namespace zd::artwork

#include "ui/artwork/generated/drawings.h"
