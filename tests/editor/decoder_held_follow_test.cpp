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
  ASSERT_TRUE(decoder->door().holding()) << "the follow was not held";
  chooseCurrentDevice(1);
  win->workUnderWay = false;
  port.clearWritten();
  journal().clear();

  idleStep();
  EXPECT_FALSE(decoder->door().holding());
  EXPECT_EQ(currentInput.load(), 0);
  EXPECT_TRUE(port.written().empty());
  EXPECT_FALSE(journal().has("picture.selectJack 2"));
}

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// The count of status reports after a change of boxes, with three four-input boxes: box 0 shown
// (input 0), box 1 that answers the count late or never, box 2 that the user touches.
class DecoderCountTest : public DecoderTest {
 protected:
  void SetUp() override {
    DecoderTest::SetUp();
    twoBoxes(0);
    port.addBox(1, 2);
    deviceCount = 3;
    startStatusCount(3);
  }
  static Report64 statusOf(int unit) { return rep(0x82, {{4, 12}, {6, 1 | (unit << 4)}}); }
  // A press on input 3 (FirstSwitch): a touch that asks the window to follow its box.
  static Report64 pressOnInput3() { return rep(0x81, {{4, 16}, {5, 2}, {8, 1}}); }
  bool shows(int box) { return chosenDeviceId() == devicePort().addressOfDevice(box).deviceId; }
};

// Box 1 never answers: the count ends at its bound, and the touch held for it goes then. Box 1's
// answer, when it comes at last, takes the window from nobody.
TEST_F(DecoderCountTest, ASilentBoxHoldsTheCountOnlyForItsBound) {
  send(0, statusOf(0));
  send(2, statusOf(2));
  ASSERT_EQ(statusCountdown.load(), 1);
  send(2, pressOnInput3());
  ASSERT_TRUE(decoder->door().holding()) << "the touch was not held for the count";
  clock.advance(FollowDoor::kCountBoundMs - 100);
  idleStep();
  EXPECT_TRUE(shows(0)) << "the touch went before the count's bound";
  clock.advance(200);
  idleStep();
  EXPECT_EQ(statusCountdown.load(), -1) << "the count outlived its bound";
  EXPECT_TRUE(shows(2)) << "the touch held for the count was not followed at its end";
  EXPECT_EQ(currentInput.load(), 2);

  clock.advance(1000);  // the hold-off after the follow has passed
  send(1, statusOf(1));
  EXPECT_TRUE(shows(2)) << "a late answer to the count took the window";
  EXPECT_EQ(currentInput.load(), 2);
}

// The count ends as its last box answers, and another box's answer comes before the next idle:
// the touch held for the count goes first.
TEST_F(DecoderCountTest, ATouchHeldForTheCountGoesBeforeAnAnswer) {
  send(2, pressOnInput3());
  ASSERT_TRUE(decoder->door().holding());
  for (int box : {0, 1, 2}) send(box, statusOf(box));
  clock.advance(1000);
  send(1, rep(0xA1));  // an answer of box 1 (its SysEx messages), read before the idle
  EXPECT_TRUE(shows(0)) << "an answer took the window ahead of the touch held";
  idleStep();
  EXPECT_TRUE(shows(2)) << "the touch held for the count was lost";
}

// A box follow chose input 3, a press then chose input 1 of the same box: the box's next status
// shows input 1, and nothing applies the earlier follow's input again.
TEST_F(DecoderCountTest, AStatusKeepsTheInputOfTheLatestFollow) {
  for (int box : {0, 1, 2}) send(box, statusOf(box));
  clock.advance(1000);
  send(2, pressOnInput3());
  ASSERT_TRUE(shows(2));
  ASSERT_EQ(currentInput.load(), 2);
  clock.advance(1000);
  send(2, rep(0x81, {{4, 16}, {5, 0}, {8, 1}}));
  ASSERT_EQ(currentInput.load(), 0);
  clock.advance(1000);
  send(2, statusOf(2));
  EXPECT_EQ(currentInput.load(), 0) << "the status put back the input of an earlier follow";
}

// The count gives a box that answers nothing about a second and a half, as a time: it still
// waits 1.4 s after it began, and no longer 1.6 s after.
TEST_F(DecoderCountTest, TheBoundIsASecondAndAHalf) {
  send(0, statusOf(0));
  send(2, statusOf(2));
  clock.advance(1400);
  idleStep();
  EXPECT_EQ(statusCountdown.load(), 1) << "the count ended before its bound";
  clock.advance(200);
  idleStep();
  EXPECT_EQ(statusCountdown.load(), -1) << "a silent box held the count past its bound";
}

// The count counts boxes, not reports: a box that answers twice (its status, then its full
// status) answers once, and the count waits for the box that has not answered.
TEST_F(DecoderCountTest, ABoxThatAnswersTwiceIsCountedOnce) {
  send(0, statusOf(0));
  send(0, rep(0x94, {{4, 12}, {6, 1}, {16, 2}, {17, 8}, {20, 4}}));
  send(2, statusOf(2));
  EXPECT_EQ(statusCountdown.load(), 1) << "the count took two reports of one box for two boxes";
  send(1, statusOf(1));
  EXPECT_EQ(statusCountdown.load(), 0);
}

// A second change of boxes begins another count while the first still waits for box 1. Box 2's
// press made during the first count is held through both; box 0 and box 2 answer the first count
// again (their answers are read after the second began) and box 1 answers neither. At the second
// count's bound the press is followed, and box 1's answer, late to the count, does not take the
// window from the box the user touched.
TEST_F(DecoderCountTest, ATouchDuringTheFirstOfTwoCountsIsNewerThanTheLateAnswer) {
  send(0, statusOf(0));
  send(2, pressOnInput3());
  ASSERT_TRUE(decoder->door().holding());
  clock.advance(500);
  startStatusCount(3);
  send(0, statusOf(0));
  send(2, statusOf(2));
  send(0, statusOf(0));
  send(2, statusOf(2));
  EXPECT_EQ(statusCountdown.load(), 1) << "answers of two boxes ended the count of three";
  clock.advance(FollowDoor::kCountBoundMs + 100);
  idleStep();
  ASSERT_TRUE(shows(2)) << "the press held through both counts was not followed";
  clock.advance(1000);
  send(1, statusOf(1));
  EXPECT_TRUE(shows(2)) << "a late answer took the window from the box the user touched";
  EXPECT_EQ(currentInput.load(), 2);
}

// A second count begins in the same millisecond as the first (a box pulled and plugged again
// within one turn of the I/O thread). Box 1's answer to the first count, read after the second
// began, does not end the second: box 2's answer to it is still an answer to a count, and does
// not take the window from the box shown.
TEST_F(DecoderCountTest, ACountBegunInTheSameMillisecondIsCountedAfresh) {
  send(0, statusOf(0));
  send(2, statusOf(2));
  startStatusCount(3);
  send(1, statusOf(1));
  EXPECT_EQ(statusCountdown.load(), 2) << "answers to the first count ended the second";
  clock.advance(600);  // the hold-off of the last status has passed, the bound has not
  send(2, statusOf(2));
  EXPECT_TRUE(shows(0)) << "an answer to the second count took the window";
}

// With nothing touched since the count began, the late box's answer is an answer like any other:
// it is followed.
TEST_F(DecoderCountTest, ALateAnswerWithNoTouchSinceIsFollowed) {
  send(0, statusOf(0));
  send(2, statusOf(2));
  clock.advance(FollowDoor::kCountBoundMs + 100);
  idleStep();
  ASSERT_EQ(statusCountdown.load(), -1);
  clock.advance(1000);
  send(1, statusOf(1));
  EXPECT_TRUE(shows(1)) << "the late answer was not followed";
}

}  // namespace
}  // namespace zd::test
