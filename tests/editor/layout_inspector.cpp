#include "tests/editor/layout_inspector.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <tuple>
#include <typeinfo>

#include "tests/support/window_look.h"
#include "ui/toolkit/vl_ext.h"

using namespace VSTGUI;

namespace zd::test {
namespace {

// A view this transparent is not seen (the kit's near-invisible dimmed children).
constexpr float kSeenAlpha = 0.01f;
// Antialiasing spills a text's ink this far past its clip without cutting a letter.
constexpr double kInkTolerancePx = 1.0;
// The edge of a container that holds a text's view (a tile, a panel) is drawn: a letter that
// reaches past it is seen cut, however little (the tolerance is rounding alone).
constexpr double kContainerInkTolerancePx = 0.05;
// Two areas overlap when they share more than this much in both directions (frame units).
constexpr double kOverlapMin = 0.75;
// Texts side by side need this much of their height between them.
constexpr double kTextGap = 0.3;
// A view may stick out of its parent by this much (rounding of the fractions).
constexpr double kOutsideTolerance = 0.5;
// One text drawn twice: the two inks share this much of the smaller one, or (two views of one
// container) overlap by this much of the narrower width with less than a text height between.
constexpr double kSameSpotShare = 0.5;
constexpr double kStackedShare = 0.5;

std::string className(const CView* view) {
  const char* mangled = typeid(*view).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return name;
}

}  // namespace

// 'chan' as "chan", 'j0' as "j0"; a small number as itself.
std::string LayoutInspector::tagText(int32_t tag) {
  std::string text;
  bool printable = true;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((tag >> shift) & 0xFF);
    if (c == 0 && text.empty()) continue;
    if (c < 32 || c > 126) printable = false;
    text.push_back(c);
  }
  if (!printable || text.size() < 2) return std::to_string(tag);
  return text;
}

namespace {

bool overlaps(const CRect& a, const CRect& b) {
  const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > kOverlapMin && h > kOverlapMin;
}

bool isEmpty(const CRect& r) { return !(r.getWidth() > 0) || !(r.getHeight() > 0); }

}  // namespace

LayoutInspector::LayoutInspector(CFrame* frame, Namer names)
    : frame_(frame), names_(std::move(names)) {}

bool LayoutInspector::isShown(const CView* view) {
  for (const CView* v = view; v; v = v->getParentView())
    if (!v->getVisibleFlag() || v->getAlphaValue() <= kSeenAlpha) return false;
  return true;
}

std::string LayoutInspector::nameOf(const CView* view) const {
  if (!view) return "(none)";
  if (names_) {
    std::string name = names_(view);
    if (!name.empty()) return name;
  }
  if (const auto* control = dynamic_cast<const CControl*>(view); control && control->getTag() > 0)
    return "'" + tagText(control->getTag()) + "' " + className(view);
  return className(view);
}

CRect LayoutInspector::frameRect(const CView* view) const {
  CRect r = view->getViewSize();
  CPoint tl = r.getTopLeft(), br = r.getBottomRight();
  view->localToFrame(tl);
  view->localToFrame(br);
  return CRect(tl.x, tl.y, br.x, br.y);
}

void LayoutInspector::textDrawn(const DrawnText& t) {
  if (!t.view || !isShown(t.view)) return;
  CRect clipped(t.ink);
  clipped.bound(t.clip);
  const double s = t.scaleFactor > 0 ? t.scaleFactor : 1.;
  CRect ink(t.ink.left / s, t.ink.top / s, t.ink.right / s, t.ink.bottom / s);
  if (t.offscreen) ink.offset(frameRect(t.view).left, frameRect(t.view).top);
  if (isEmpty(clipped)) {
    // Wholly outside the clip: not on screen at all. A text that starts right at its view's edge
    // and runs wholly past it (a caption with no room beside its box) is one the user never
    // reads, though: cut.
    CRect beside = frameRect(t.view);
    beside.inset(-ink.getHeight(), -ink.getHeight());
    CRect near(ink);
    near.bound(beside);
    if (!t.offscreen && !isEmpty(t.clip) && !isEmpty(near))
      cut_.push_back({LayoutFinding::Kind::CutText, nameOf(t.view), "\"" + t.text + "\"",
                      nameOf(t.view), "\"" + t.text + "\"", "wholly past its view's edge"});
    return;
  }
  texts_.emplace(t.view, Area{AreaKind::Text, ink, t.view, t.text});

  double cutLeft = t.clip.left - t.ink.left, cutRight = t.ink.right - t.clip.right;
  double cutTop = t.clip.top - t.ink.top, cutBottom = t.ink.bottom - t.clip.bottom;
  // A container shows its children within its own rect (a tile of a pop-up, a panel): ink past
  // the edge of a container that holds the view is cut there, whatever the view's own clip.
  // The clip's edge cuts past the antialiasing; a container's drawn edge cuts at once.
  double cuts[4] = {cutLeft - kInkTolerancePx, cutRight - kInkTolerancePx, cutTop - kInkTolerancePx,
                    cutBottom - kInkTolerancePx};
  double pastEdge[4] = {cutLeft, cutRight, cutTop, cutBottom};
  const CView* cutBy = nullptr;
  for (const CView* v = t.view->getParentView(); v && v != frame_; v = v->getParentView()) {
    const CRect r = frameRect(v);
    const double sides[4] = {(r.left - ink.left) * s, (ink.right - r.right) * s,
                             (r.top - ink.top) * s, (ink.bottom - r.bottom) * s};
    for (int i = 0; i < 4; ++i)
      if (sides[i] - kContainerInkTolerancePx > cuts[i]) {
        cuts[i] = sides[i] - kContainerInkTolerancePx;
        pastEdge[i] = sides[i];
        cutBy = v;
      }
  }
  if (std::max({cuts[0], cuts[1], cuts[2], cuts[3]}) <= 0) return;
  const char* sides[4] = {"left", "right", "top", "bottom"};
  std::ostringstream detail;
  detail.precision(1);
  detail << std::fixed << "cut by";
  for (int i = 0; i < 4; ++i)
    if (cuts[i] > 0) detail << " " << pastEdge[i] << " px at the " << sides[i];
  if (cutBy) detail << " of " << nameOf(cutBy);
  const std::string name = nameOf(t.view);
  cut_.push_back({LayoutFinding::Kind::CutText, name, "\"" + t.text + "\"", name,
                  "\"" + t.text + "\"", detail.str()});
}

void LayoutInspector::render() {
  texts_.clear();
  cut_.clear();
  painted_.clear();
  // Every view paints afresh: a picture cached from an earlier paint would draw no text now.
  dropCachedPictures(frame_);
  setTextDrawObserver(this);
  frame_->drawAll();
  setTextDrawObserver(nullptr);
}

void LayoutInspector::collect(const CView* view, std::vector<Area>& content,
                              std::vector<Area>& cover) {
  if (!isShown(view)) return;
  auto [from, to] = texts_.equal_range(view);
  for (auto it = from; it != to; ++it) content.push_back(it->second);
  const auto* container = dynamic_cast<const CViewContainer*>(view);
  const CRect rect = frameRect(view);
  if (const auto* control = dynamic_cast<const CControl*>(view);
      control && control->getMouseEnabled() && !container) {
    CRect mouse = control->getMouseableArea();
    CPoint tl = mouse.getTopLeft(), br = mouse.getBottomRight();
    view->localToFrame(tl);
    view->localToFrame(br);
    mouse = CRect(tl.x, tl.y, br.x, br.y);
    mouse.bound(rect);
    if (!isEmpty(mouse)) {
      content.push_back({AreaKind::Mouse, mouse, view, {}});
      cover.push_back({AreaKind::Mouse, mouse, view, {}});
    }
  }
  if (!container) {
    cover.push_back({AreaKind::Paint, rect, view, {}});
    return;
  }
  if (container->getBackgroundColor().alpha >= 128)
    cover.push_back({AreaKind::Fill, rect, view, {}});
  for (const auto& child : container->getChildren()) collect(child.get(), content, cover);
}

bool LayoutInspector::paintsIn(const CView* view, const CRect& rect) {
  const auto key = std::make_tuple(view, rect.left, rect.top, rect.right, rect.bottom);
  if (auto it = painted_.find(key); it != painted_.end()) return it->second;
  const double z = frame_->getZoom() > 0 ? frame_->getZoom() : 1.;
  const int w = std::max(1, static_cast<int>(std::ceil(rect.getWidth() * z)));
  const int h = std::max(1, static_cast<int>(std::ceil(rect.getHeight() * z)));
  bool paints = false;
  if (auto canvas = COffscreenContext::create(frame_, w / z, h / z, z)) {
    // The view's own coordinates are its parent's: place them so that rect lands on the canvas.
    CPoint origin(0, 0);
    view->localToFrame(origin);
    float alpha = 1.f;
    for (const CView* v = view; v; v = v->getParentView()) alpha *= v->getAlphaValue();
    canvas->beginDraw();
    CGraphicsTransform t;
    t.translate(origin.x - rect.left, origin.y - rect.top);
    canvas->pushTransform(t);
    canvas->setClipRect(view->getViewSize());
    canvas->setGlobalAlpha(alpha);
    const_cast<CView*>(view)->drawRect(canvas, view->getViewSize());
    canvas->popTransform();
    canvas->endDraw();
    // Solid: at least half opaque, on more than a few pixels (not an antialiased edge).
    int solid = 0;
    for (int y = 0; y < h && !paints; ++y)
      for (int x = 0; x < w && !paints; ++x)
        if (canvas->getBitmap()->getPixel(x, y).alpha >= 128 && ++solid > 4) paints = true;
  }
  painted_[key] = paints;
  return paints;
}

void LayoutInspector::checkSiblings(const CViewContainer* container,
                                    std::vector<LayoutFinding>& out) {
  struct Sibling {
    const CView* view;
    std::vector<Area> content, cover;
  };
  std::vector<Sibling> shown;
  for (const auto& child : container->getChildren()) {
    if (!isShown(child.get())) continue;
    Sibling s{child.get(), {}, {}};
    collect(child.get(), s.content, s.cover);
    shown.push_back(std::move(s));
  }
  auto label = [&](const CView* sibling, const Area& a) {
    std::string name = nameOf(sibling);
    if (a.view != sibling) name += " > " + nameOf(a.view);
    if (!a.what.empty()) name += " \"" + a.what + "\"";
    return name;
  };
  auto leaf = [&](const Area& a) { return nameOf(a.view); };
  // A sibling wholly under another's opaque background (a page over the input page) is not seen
  // at all: nothing of it is checked.
  auto hidden = [&](size_t i) {
    const CRect r = frameRect(shown[i].view);
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const auto* c = dynamic_cast<const CViewContainer*>(shown[j].view);
      if (!c || c->getBackgroundColor().alpha < 255) continue;
      const CRect over = frameRect(c);
      if (over.left <= r.left + kOutsideTolerance && over.top <= r.top + kOutsideTolerance &&
          over.right >= r.right - kOutsideTolerance && over.bottom >= r.bottom - kOutsideTolerance)
        return true;
    }
    return false;
  };
  std::vector<bool> unseen(shown.size());
  for (size_t i = 0; i < shown.size(); ++i) unseen[i] = hidden(i);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      if (unseen[i]) continue;
      std::set<std::pair<const CView*, const CView*>> seen;
      for (const Area& under : shown[i].content)
        for (const Area& over : shown[j].cover) {
          // Two texts side by side need a gap between them, or they read as one.
          const bool texts = under.kind == AreaKind::Text && over.kind == AreaKind::Text;
          const double gap =
              texts ? kTextGap * std::min(under.rect.getHeight(), over.rect.getHeight()) : 0.;
          CRect spaced(under.rect);
          spaced.inset(-gap, 0);
          if (!overlaps(texts ? spaced : under.rect, over.rect)) continue;
          // A text is hidden by what is painted over it; a control by paint or by another
          // control that takes its clicks. A transparent mouse area over a text hides nothing.
          if (under.kind == AreaKind::Text && over.kind == AreaKind::Mouse) continue;
          if (seen.count({over.view, under.view})) continue;
          CRect common(texts ? spaced : under.rect);
          common.bound(over.rect);
          if (over.kind == AreaKind::Paint && !paintsIn(over.view, common)) continue;
          // A control is hidden or robbed of its clicks only where it shows: over a part of its
          // area where it paints nothing, a view on top takes nothing from it.
          if (under.kind == AreaKind::Mouse && !paintsIn(under.view, common)) continue;
          seen.insert({over.view, under.view});
          std::ostringstream detail;
          detail << (over.kind == AreaKind::Mouse ? "takes the clicks" : "covers") << " "
                 << std::lround(common.getWidth()) << " x " << std::lround(common.getHeight())
                 << " at (" << std::lround(common.left) << ", " << std::lround(common.top) << ")";
          out.push_back({LayoutFinding::Kind::Overlap, label(shown[j].view, over),
                         label(shown[i].view, under), leaf(over), leaf(under), detail.str()});
        }
    }
  for (size_t i = 0; i < shown.size(); ++i)
    if (const auto* c = dynamic_cast<const CViewContainer*>(shown[i].view); c && !unseen[i])
      checkSiblings(c, out);
}

// The same text twice where a reader sees one place: ink over ink (a text drawn over itself),
// or two views of one container showing it one right under the other (a name repeated under
// itself).
void LayoutInspector::checkRepeatedTexts(std::vector<LayoutFinding>& out) const {
  std::vector<const Area*> texts;
  for (const auto& entry : texts_)
    if (!entry.second.what.empty()) texts.push_back(&entry.second);
  auto area = [](const CRect& r) {
    return std::max(0., r.getWidth()) * std::max(0., r.getHeight());
  };
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Area& a = *texts[i];
      const Area& b = *texts[j];
      if (a.what != b.what) continue;
      CRect common(a.rect);
      common.bound(b.rect);
      const bool sameSpot =
          !isEmpty(common) && area(common) >= kSameSpotShare * std::min(area(a.rect), area(b.rect));
      const double shared =
          std::min(a.rect.right, b.rect.right) - std::max(a.rect.left, b.rect.left);
      const double gap = std::max(a.rect.top, b.rect.top) - std::min(a.rect.bottom, b.rect.bottom);
      const bool stacked =
          a.view != b.view && a.view->getParentView() == b.view->getParentView() &&
          shared >= kStackedShare * std::min(a.rect.getWidth(), b.rect.getWidth()) &&
          gap < std::min(a.rect.getHeight(), b.rect.getHeight());
      if (!sameSpot && !stacked) continue;
      std::ostringstream detail;
      detail << "drawn twice, at (" << std::lround(a.rect.left) << ", " << std::lround(a.rect.top)
             << ") by " << nameOf(a.view) << " and at (" << std::lround(b.rect.left) << ", "
             << std::lround(b.rect.top) << ") by " << nameOf(b.view);
      const std::string name = nameOf(a.view->getParentView() ? a.view->getParentView() : a.view);
      out.push_back({LayoutFinding::Kind::RepeatedText, name, "\"" + a.what + "\"", name,
                     "\"" + a.what + "\"", detail.str()});
    }
}

// Two texts that one view draws side by side need a gap between them, as texts of two views do,
// or they read as one ("127127"); one over the other they print over each other.
void LayoutInspector::checkTouchingTexts(std::vector<LayoutFinding>& out) const {
  for (auto from = texts_.begin(); from != texts_.end();) {
    const auto to = texts_.upper_bound(from->first);
    for (auto a = from; a != to; ++a)
      for (auto b = std::next(a); b != to; ++b) {
        const Area& x = a->second;
        const Area& y = b->second;
        // One text drawn twice in one place is the repeated-text finding's.
        if (x.what == y.what && x.rect == y.rect) continue;
        CRect spaced(x.rect);
        spaced.inset(-kTextGap * std::min(x.rect.getHeight(), y.rect.getHeight()), 0);
        if (!overlaps(spaced, y.rect)) continue;
        std::ostringstream detail;
        detail << "\"" << x.what << "\" at (" << std::lround(x.rect.left) << ", "
               << std::lround(x.rect.top) << ") and \"" << y.what << "\" at ("
               << std::lround(y.rect.left) << ", " << std::lround(y.rect.top) << ")";
        const std::string name = nameOf(from->first);
        out.push_back({LayoutFinding::Kind::TouchingTexts, name,
                       "\"" + x.what + "\" \"" + y.what + "\"", name,
                       "\"" + x.what + "\" \"" + y.what + "\"", detail.str()});
      }
    from = to;
  }
}

void LayoutInspector::checkInside(const CView* view, std::vector<LayoutFinding>& out) {
  const auto* container = dynamic_cast<const CViewContainer*>(view);
  if (!container) return;
  // Children are placed in their container's own coordinates; the frame's in unzoomed units.
  CRect bounds(0, 0, view->getWidth(), view->getHeight());
  if (view == frame_) {
    const double z = frame_->getZoom() > 0 ? frame_->getZoom() : 1.;
    bounds = CRect(0, 0, frame_->getWidth() / z, frame_->getHeight() / z);
  }
  for (const auto& child : container->getChildren()) {
    const CView* v = child.get();
    if (!isShown(v)) continue;
    const CRect& r = v->getViewSize();
    CRect seen(r);
    seen.bound(bounds);
    // Wholly outside (a panel slid out of the window) it is not seen at all.
    if (!isEmpty(r) && !isEmpty(seen)) {
      const double left = bounds.left - r.left, right = r.right - bounds.right;
      const double top = bounds.top - r.top, bottom = r.bottom - bounds.bottom;
      if (std::max({left, right, top, bottom}) > kOutsideTolerance) {
        std::ostringstream detail;
        detail << "sticks out by";
        if (left > kOutsideTolerance) detail << " " << std::lround(left) << " at the left";
        if (right > kOutsideTolerance) detail << " " << std::lround(right) << " at the right";
        if (top > kOutsideTolerance) detail << " " << std::lround(top) << " at the top";
        if (bottom > kOutsideTolerance) detail << " " << std::lround(bottom) << " at the bottom";
        const std::string name = nameOf(v), parent = view == frame_ ? "frame" : nameOf(view);
        out.push_back({LayoutFinding::Kind::Outside, name, parent, name, parent, detail.str()});
      }
    }
    checkInside(v, out);
  }
}

std::vector<LayoutFinding> LayoutInspector::inspect() {
  render();
  std::vector<LayoutFinding> out = cut_;
  checkRepeatedTexts(out);
  checkTouchingTexts(out);
  checkSiblings(frame_, out);
  checkInside(frame_, out);
  // One line per finding, whatever the number of texts or areas behind it.
  std::set<std::tuple<int, std::string, std::string>> seen;
  std::vector<LayoutFinding> unique;
  for (LayoutFinding& f : out)
    if (seen.insert({static_cast<int>(f.kind), f.first, f.second}).second)
      unique.push_back(std::move(f));
  return unique;
}

std::string LayoutInspector::describe(const LayoutFinding& f) {
  switch (f.kind) {
    case LayoutFinding::Kind::Overlap:
      return "overlap: " + f.first + " over " + f.second + " (" + f.detail + ")";
    case LayoutFinding::Kind::CutText:
      return "cut text: " + f.first + " " + f.second + " (" + f.detail + ")";
    case LayoutFinding::Kind::RepeatedText:
      return "repeated text: " + f.first + " " + f.second + " (" + f.detail + ")";
    case LayoutFinding::Kind::TouchingTexts:
      return "touching texts: " + f.first + " " + f.second + " (" + f.detail + ")";
    case LayoutFinding::Kind::Outside:
      return "outside: " + f.first + " in " + f.second + " (" + f.detail + ")";
  }
  return {};
}

}  // namespace zd::test
