// Records every text the kit draws while it lives: what a view shows as text, read back as the
// user sees it drawn (its place in the surface's pixels too).
//
//   zd::test::DrawnTexts texts;
//   frame->drawAll();
//   EXPECT_TRUE(texts.contains("1.65V"));
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gui/vstgui.h"

namespace zd::test {

class DrawnTexts : public VSTGUI::ITextDrawObserver {
 public:
  DrawnTexts() { VSTGUI::setTextDrawObserver(this); }
  ~DrawnTexts() override { VSTGUI::setTextDrawObserver(nullptr); }
  DrawnTexts(const DrawnTexts&) = delete;
  DrawnTexts& operator=(const DrawnTexts&) = delete;

  void textDrawn(const VSTGUI::DrawnText& text) override { drawn.push_back(text); }
  bool contains(const std::string& text) const {
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const VSTGUI::DrawnText& t) { return t.text == text; });
  }
  void clear() { drawn.clear(); }

  std::vector<VSTGUI::DrawnText> drawn;
};

}  // namespace zd::test
