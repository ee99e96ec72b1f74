// A follow held at the gate while the user works, released once the work has ended, where what it
// was asked for has changed meanwhile in ways the window's own tests cannot bring about alone.
#include "tests/editor/decoder_fixture.h"

namespace zd::test {
namespace {

class DecoderHeldFollowTest : public DecoderTest {};

// Box 0 (four inputs, firmware 2.8) asks for its input 3 while the user works: the follow is
// held. The device events then make box 1 the box shown (a box back from its update is shown as
// before, the gate untold). Once the work ends, the held input is box 0's: nothing is selected on
// box 1, and nothing is sent.
TEST_F(DecoderHeldFollowTest, AnInputFollowOfABoxNoLongerShownSelectsNothing) {
  twoBoxes(0);
  setFirmware(2, 8, 0, 0);
  win->workUnderWay = true;
  send(0, rep(uint8_t(2 << 1), {{1, 2 << 1}, {2, 127}, {4, live::kSelectsInput}}));
  ASSERT_EQ(currentInput.load(), 0);
  ASSERT_TRUE(decoder->followGate().holding()) << "the follow was not held";
  chooseCurrentDevice(1);
  win->workUnderWay = false;
  port.clearWritten();
  journal().clear();

  decoder->releaseHeldFollow();
  EXPECT_FALSE(decoder->followGate().holding());
  EXPECT_EQ(currentInput.load(), 0);
  EXPECT_TRUE(port.written().empty());
  EXPECT_FALSE(journal().has("picture.selectJack 2"));
}

}  // namespace
}  // namespace zd::test
