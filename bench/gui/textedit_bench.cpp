// A click into an open edit box: the press finds the character boundary nearest to it and the
// next idle draws the box with its cursor there. A field of 255 characters (the longest the
// editor's fields take) and a line of 10,000 characters (a long paste). The clicks alternate
// between two places so that none is a double-click.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gui/ctextedit.h"
#include "platform/gui/vstgui.h"

using namespace VSTGUI;

namespace {

void clickInto(benchmark::State& state, size_t length) {
  auto* frame = new CFrame(CRect(0, 0, 600, 60), nullptr);
  auto* edit = new CTextEdit(CRect(10, 10, 590, 40), nullptr, 1);
  std::string text;
  for (size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
  edit->setText(text);
  frame->addView(edit);
  frame->drawAll();
  auto click = [&](CCoord x) {
    CPoint down(x, 25), up(x, 25);
    frame->onMouseDown(down, kLButton);
    frame->onMouseUp(up, kLButton);
  };
  click(300);  // opens the box
  CCoord x = 200;
  for (auto _ : state) {
    click(x);
    frame->idle();
    x = x == 200 ? 400 : 200;
  }
  benchmark::DoNotOptimize(edit->getPlatformTextEdit()->getCursorPosition());
  frame->close();
}

void BM_ClickInto255CharacterField(benchmark::State& state) { clickInto(state, 255); }
void BM_ClickInto10000CharacterLine(benchmark::State& state) { clickInto(state, 10000); }

}  // namespace

BENCHMARK(BM_ClickInto255CharacterField)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickInto10000CharacterLine)->Unit(benchmark::kMicrosecond);
