// Looks at the editor window as drawn and lists what spoils it: texts cut by the edge of the view
// that draws them (at the kit's font metrics, as drawn; a text the view's clip hides wholly too),
// a text drawn twice in one place (over itself, or by two views side by side in one container,
// one right under the other), two texts of one view that touch or print over each other, shown
// sibling views whose texts or mouse areas lie under one another, and views partly outside their
// parent or the frame.
//
//   LayoutInspector inspector(frame, names);
//   for (const LayoutFinding& f : inspector.inspect()) ...
//
// inspect() repaints the whole frame (every view's cached picture thrown away first) with a text
// observer on the kit, then walks the shown view tree. A view is named by its tag (as written in
// the window, "chan") where it has one, else by its class. GUI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/gui/vstgui.h"

namespace zd::test {

struct LayoutFinding {
  enum class Kind { Overlap, CutText, RepeatedText, TouchingTexts, Outside };
  Kind kind;
  // Overlap: the view on top and the one under it. CutText and RepeatedText: the view and its
  // text. TouchingTexts: the view and its two texts. Outside: the view and its parent. Each as
  // "sibling" or "sibling > inner view" when the part that overlaps lies deeper.
  std::string first, second;
  // The innermost names alone (what an intended-overlay row names).
  std::string firstLeaf, secondLeaf;
  std::string detail;
};

// A pair that overlaps on purpose. Names are matched against a finding's two views, innermost or
// sibling, "*" matching any; the reason is what a reader of the table needs to know.
struct IntendedOverlap {
  const char* upper;
  const char* lower;
  const char* reason;
};

class LayoutInspector : public VSTGUI::ITextDrawObserver {
 public:
  // names: a view's name where the caller knows better than its tag or class (may be empty).
  using Namer = std::function<std::string(const VSTGUI::CView*)>;
  LayoutInspector(VSTGUI::CFrame* frame, Namer names);

  std::vector<LayoutFinding> inspect();
  // The name a finding gives the view.
  std::string nameOf(const VSTGUI::CView* view) const;

  static bool isShown(const VSTGUI::CView* view);
  // 'chan' as "chan"; a tag that is no text as its number.
  static std::string tagText(int32_t tag);
  static std::string describe(const LayoutFinding& f);

  void textDrawn(const VSTGUI::DrawnText& text) override;

 private:
  // What a view brings to an overlap: a text's ink, the area that takes its clicks, what it
  // paints (a view without children, within its rect), or a container's opaque background.
  enum class AreaKind { Text, Mouse, Paint, Fill };
  struct Area {
    AreaKind kind;
    VSTGUI::CRect rect;  // unzoomed frame coordinates
    const VSTGUI::CView* view;
    std::string what;  // the text, if any
  };
  void render();
  void collect(const VSTGUI::CView* view, std::vector<Area>& content, std::vector<Area>& cover);
  void checkSiblings(const VSTGUI::CViewContainer* container, std::vector<LayoutFinding>& out);
  void checkRepeatedTexts(std::vector<LayoutFinding>& out) const;
  void checkTouchingTexts(std::vector<LayoutFinding>& out) const;
  void checkInside(const VSTGUI::CView* view, std::vector<LayoutFinding>& out);
  VSTGUI::CRect frameRect(const VSTGUI::CView* view) const;
  // Whether the view, drawn alone, paints solid pixels inside the rect (frame coordinates).
  bool paintsIn(const VSTGUI::CView* view, const VSTGUI::CRect& rect);

  VSTGUI::CFrame* frame_;
  Namer names_;
  // The texts of the last render by the view that drew them, in unzoomed frame coordinates.
  std::multimap<const VSTGUI::CView*, Area> texts_;
  std::vector<LayoutFinding> cut_;
  std::map<std::tuple<const VSTGUI::CView*, double, double, double, double>, bool> painted_;
};

}  // namespace zd::test
