// The simulated box answers as a box does: each row drives a fresh box and checks bytes of one
// of its reports against the layout the editor reads it with (status words and the second word,
// input configuration, SysEx messages, routing, Transformer and monitor reports, live events of
// both firmware generations). Settings that only the box keeps come back in its reports.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "device/command.h"
#include "device/record_mirror.h"
#include "sim/sim_box.h"

namespace {

using zd::sim::Report;
using zd::sim::SimBox;

void command(SimBox& box, CommandCode code, float value, int input = 0, int extra = 0) {
  const Report64 r = buildCommandReport(uint8_t(code), value, uint8_t(input), uint8_t(extra));
  box.onOutputReport(Report(r.begin(), r.end()));
}

// For reports that are not built by buildCommandReport. Bytes not named stay 0, and each position
// must be below 64, since the index is not checked.
void raw(SimBox& box, std::initializer_list<std::pair<int, int>> bytes) {
  Report r(64, 0);
  for (const auto& [at, value] : bytes) r[size_t(at)] = uint8_t(value);
  box.onOutputReport(r);
}

// The pairs in bytes are a position in the 64-byte report and the value expected there. Positions
// not listed are not checked, so a row names just what it is about.
struct Row {
  const char* what;
  int model;
  FirmwareVersion firmware;
  int configVersion;
  std::function<void(SimBox&)> drive;  // settings, then what makes the box answer
  int reportId;                        // the answer looked at: the first with this byte 0
  std::vector<std::pair<int, int>> bytes;
};

// Rows share no state, so a setting made in one cannot show in another. Within a row the order
// matters: settings go first and the request last, because the first report with the wanted id is
// the one compared.
TEST(SimBoxReports, AnswerInTheLayoutsTheEditorReads) {
  const FirmwareVersion v282{2, 8, 2, 0};
  const Row rows[] = {
      {"0x94: status words, hardware, firmware, inputs; the flags only the box keeps",
       2,
       v282,
       12,
       [](SimBox& b) {
         // Byte 7 is 0x00 on an untouched box of this model and version, as a later row expects,
         // so the 0x85 here has to come from the settings sent before the refresh.
         command(b, CommandCode::SetLedStyle, 1.0f, 1);
         command(b, CommandCode::SetMidiOnly, 1.0f);
         command(b, CommandCode::SetKeyboardDisabled, 128.0f);
         // Kind 3 on input 1 comes back in byte 25, which is 24 plus the input; bytes 24 and 26
         // show that the neighbours keep 0.
         command(b, CommandCode::SetInputType, 3 / 127.0f, 1);
         command(b, CommandCode::Refresh, 1 / 127.0f);
       },
       0x94,
       {{4, 12},
        {5, 0},
        {6, 0x32},
        {7, 0x85},
        {8, 0},
        {10, 0},
        {12, 0x01},
        {14, 0x01},
        {16, 2},
        {17, 8},
        {18, 2},
        {19, 0},
        {20, 3},
        {21, 0x07},
        {24, 0},
        {25, 3},
        {26, 0}}},
      {"0x94: the LED switched off again",
       2,
       v282,
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetLed, 4.0f);
         command(b, CommandCode::SetLedStyle, 0.0f, 1);
         command(b, CommandCode::Refresh, 1 / 127.0f);
       },
       0x94,
       {{7, 0x00}}},
      {"0x82: version 4 carries unit and polarity option in the second word",
       1,
       {2, 3, 0, 0},
       4,
       [](SimBox& b) { command(b, CommandCode::Refresh, 1 / 127.0f); },
       0x82,
       {{4, 4}, {6, 0x01}, {7, 0x10}, {8, 3}, {10, 0x01}}},
      {"0x82: version 7 says the polarity option in the flags",
       2,
       {2, 3, 0, 0},
       7,
       [](SimBox& b) { command(b, CommandCode::Refresh, 1 / 127.0f); },
       0x82,
       {{6, 0x32}, {7, 0x10}, {8, 0}, {10, 0}}},
      {"0x94: version 12 of a later model, no polarity flag",
       2,
       v282,
       12,
       [](SimBox& b) { command(b, CommandCode::Refresh, 1 / 127.0f); },
       0x94,
       {{7, 0x00}}},
      {"0x94: second word byte 3 the Transformer channel, 16 as 127",
       2,
       v282,
       12,
       [](SimBox& b) {
         // Channel 16 is 15 counted from 0, so the value sent is 1.0, yet byte 11 must read 127
         // and not 15.
         command(b, CommandCode::SetOutputChannel, 15 / 15.0f);
         command(b, CommandCode::Refresh, 1 / 127.0f);
       },
       0x94,
       {{11, 127}}},
      {"0xFD: firmware version of an older box",
       0,
       {2, 3, 1, 4},
       12,
       [](SimBox& b) { command(b, CommandCode::Refresh, 1 / 127.0f); },
       0xFD,
       {{4, 2}, {5, 3}, {6, 1}, {7, 4}}},
      {"0x9E: maximum resolution in the jack header",
       2,
       v282,
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetMaxResolution, 2 / 255.0f, 1);
         // The input asked for comes back in byte 1 of the answer.
         command(b, CommandCode::RefreshInput, 1.0f, 1);
       },
       0x9E,
       {{1, 1}, {57, 2}, {60, 1}}},
      {"0x81: a new controller kind is reported before the input's configuration",
       2,
       v282,
       12,
       [](SimBox& b) { command(b, CommandCode::SetInputType, 4 / 127.0f, 1); },
       0x81,
       {{1, 1}, {2, 0}, {4, 0}, {5, 1}, {8, 4}}},
      {"0x9E: ribbon options in the part",
       2,
       v282,
       12,
       [](SimBox& b) {
         b.setInputType(0, 4);  // a ribbon plugged in
         // Release and tracking share byte 42 of the answer, where both switched on read 0x03.
         command(b, CommandCode::SetRibbonRelease, 1 / 255.0f, 0);
         command(b, CommandCode::SetRibbonTracking, 1 / 255.0f, 0);
         command(b, CommandCode::RefreshInput, 1.0f, 0);
       },
       0x9E,
       {{1, 0}, {42, 0x03}, {54, 4}}},
      {"0xA1: the SysEx messages stored for the input",
       2,
       v282,
       12,
       [](SimBox& b) {
         // Byte 2 picks message 1 and byte 3 gives its length, 3. The answer keeps length and text
         // from byte 16 on; the zeros at 4 and 28 show that the messages before and after it, 12
         // bytes apart, are still empty.
         raw(b, {{0, 0x7B}, {1, 0}, {2, 1}, {3, 3}, {4, 0xF0}, {5, 0x41}, {6, 0xF7}});
         command(b, CommandCode::RefreshInput, 1.0f, 0);
       },
       0xA1,
       {{4, 0}, {16, 3}, {17, 0xF0}, {18, 0x41}, {19, 0xF7}, {20, 0}, {28, 0}}},
      {"0x90: routing, channels 0-based, resolution, filter words",
       2,
       v282,
       12,
       [](SimBox& b) {
         // Both channels share byte 5 of the answer: input channel 5 in the high four bits and
         // output channel 2 in the low four make 0x52.
         command(b, CommandCode::SetOutputChannel, 2 / 15.0f);
         command(b, CommandCode::SetInputChannel, 5 / 15.0f);
         command(b, CommandCode::SetOneChannelOnly, 1.0f);
         command(b, CommandCode::SetLoopUsbMidi, 1.0f);
         // Source 5 sets bit 5 of byte 4, hence 0x20.
         command(b, CommandCode::SetSendToTransformer, 1.0f, 5);
         // The byte is sent as it is stored: 64 is four above the untransposed 60.
         command(b, CommandCode::SetTranspose, 64 / 127.0f);
         // Each input has its own resolution byte from 9 on, so input 2 is found in byte 11.
         command(b, CommandCode::SetMaxResolution, 3 / 255.0f, 2);
         // Filter 4 of port 1 sets bit 4, 0x10, in that port's two-byte word. The words start at
         // byte 20, so port 1 has bytes 22 and 23, low byte first.
         command(b, CommandCode::SetPortFilter, 1.0f, 1, 4);
         command(b, CommandCode::RequestRoutingState, 0.0f);
       },
       0x90,
       {{4, 0x20},
        {5, 0x52},
        {6, 1},
        {7, 1},
        {8, 64},
        {9, 0},
        {11, 3},
        {20, 0},
        {22, 0x10},
        {23, 0}}},
      {"0x90: a fresh box is untransposed (the byte's centre, 60)",
       2,
       v282,
       12,
       [](SimBox& b) { command(b, CommandCode::RequestRoutingState, 0.0f); },
       0x90,
       {{8, 60}}},
      {"0x88: output channel 0-based from 2.6.0.1",
       2,
       {2, 6, 0, 1},
       12,
       [](SimBox& b) {
         // The same command as in the next row; only the firmware differs, and with it the answer,
         // 3 here and 4 there.
         command(b, CommandCode::SetOutputChannel, 3 / 15.0f);
         command(b, CommandCode::RequestOutputChannel, 0.0f);
       },
       0x88,
       {{4, 3}}},
      {"0x88: output channel 1-based before",
       2,
       {2, 5, 0, 0},
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetOutputChannel, 3 / 15.0f);
         command(b, CommandCode::RequestOutputChannel, 0.0f);
       },
       0x88,
       {{4, 4}}},
      {"0x89: sources, channels, one channel only",
       2,
       v282,
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetSendToTransformer, 1.0f, 0);
         // Byte 5 becomes 0x21: the 2 set here in the high four bits, over a 1 that no command in
         // this row set, the output channel a fresh box starts with.
         command(b, CommandCode::SetInputChannel, 2 / 15.0f);
         command(b, CommandCode::SetOneChannelOnly, 1.0f);
         command(b, CommandCode::RequestTransformerSetup, 0.0f);
       },
       0x89,
       {{4, 0x01}, {5, 0x21}, {6, 1}}},
      {"0x8A: loop state",
       2,
       v282,
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetLoopUsbMidi, 1.0f);
         command(b, CommandCode::RequestLoopState, 0.0f);
       },
       0x8A,
       {{4, 1}}},
      {"0x86: routing masks when the routing page opens",
       2,
       v282,
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetRouting, 3 / 127.0f, 5);
         // This is the request that brings the 0x86 report, so the routing has to be set before
         // it.
         command(b, CommandCode::SyncModelHeader, 0.0f);
       },
       0x86,
       {{4, 0x2F}, {5, 0x37}, {32, 0xFF}}},
      {"0x92: the three Transformer slots the editor sent",
       2,
       v282,
       12,
       [](SimBox& b) {
         // Each slot takes eight bytes, starting at 4, 12 and 20, and comes back at the same
         // positions. Byte 6 is left out and must return as 0; byte 27 is the last of the third
         // slot and 28 lies past it.
         raw(b, {{0, 0x91}, {4, 0xB0}, {5, 0x81}, {7, 0x81}, {12, 0x90}, {20, 0xC0}, {27, 0x7F}});
         command(b, CommandCode::RequestTransformerState, 1.0f);
       },
       0x92,
       {{4, 0xB0}, {5, 0x81}, {6, 0}, {7, 0x81}, {12, 0x90}, {20, 0xC0}, {27, 0x7F}, {28, 0}}},
      {"0x92: default slots",
       2,
       v282,
       12,
       [](SimBox& b) { command(b, CommandCode::RequestTransformerState, 1.0f); },
       0x92,
       {{4, 0xFF},
        {5, 0xFF},
        {6, 0xFF},
        {7, 0},
        {8, 0},
        {9, 1},
        {10, 0x3C},
        {11, 0x7F},
        {27, 0x7F}}},
      {"0x99: one monitor record",
       2,
       v282,
       12,
       [](SimBox& b) {
         command(b, CommandCode::SetMonitorStream, 1.0f);
         // The monitor record is not requested by a command: with the stream on, it comes with the
         // box's tick.
         b.tick();
       },
       0x99,
       {{2, 1}, {4, 0x90}, {5, 1}, {6, 0x10}, {7, 0}, {8, 60}, {9, 0}, {10, 100}, {11, 0}}},
      {"live 2.8: a continuous pedal's position out of 255",
       1,
       v282,
       12,
       [](SimBox& b) {
         // Events lie eight bytes apart from byte 1, so the second starts at 9 and has its
         // position in 13. There 64 of 127 becomes 64 x 255 / 127 = 128.5, rounded to 129. The
         // first byte of an event is twice the input, so input 2 gives 0x04.
         b.sendLiveEvents({{0, 0, 127, 0x01}, {2, 0, 64, 0x01}});
       },
       0x00,
       {{1, 0x00}, {2, 127}, {4, 0x01}, {5, 255}, {6, 0}, {7, 0}, {9, 0x04}, {13, 129}}},
      {"live 2.8: switches give their number and state",
       1,
       v282,
       12,
       [](SimBox& b) {
         b.setInputType(1, 3);
         b.setInputType(2, 6);
         // Sub-input 1 adds 1 to the doubled input, giving 0x03 for input 1; sub-input 2 adds 0x20
         // instead, giving 0x24 for input 2. Switch number and state follow the position byte, at
         // 6 and 7, 14 and 15, 22 and 23; a value of 0 reads as off.
         b.sendLiveEvents({{1, 1, 127, 0x08}, {2, 2, 127, 0x08}, {2, 0, 0, 0x01}});
       },
       0x00,
       {{1, 0x03},
        {5, 0},
        {6, 1},
        {7, 1},
        {9, 0x24},
        {14, 2},
        {15, 1},
        {17, 0x04},
        {22, 0},
        {23, 0}}},
      {"live 2.8: piano pedals, sub-input 0 a position, 1 and 2 switches",
       1,
       v282,
       12,
       [](SimBox& b) {
         b.setInputType(0, 7);
         // The kind of controller decides which bytes are filled: sub-input 0 gives 255 in byte 5
         // and no switch, while sub-input 2 leaves its position byte 13 at 0 and gives number 2,
         // state 1.
         b.sendLiveEvents({{0, 0, 127, 0x01}, {0, 2, 127, 0x01}});
       },
       0x00,
       {{5, 255}, {6, 0}, {9, 0x20}, {13, 0}, {14, 2}, {15, 1}}},
      {"live 2.7: no bytes 5 to 7, sub-inputs 0 and 1 only",
       1,
       {2, 7, 0, 0},
       12,
       [](SimBox& b) {
         b.setInputType(1, 3);
         // Both events have the full value 127, so zeros in bytes 5 to 7 and 13 to 15 show that
         // this firmware leaves them unfilled.
         b.sendLiveEvents({{0, 0, 127, 0x01}, {1, 1, 127, 0x01}});
       },
       0x00,
       {{5, 0}, {6, 0}, {7, 0}, {9, 0x03}, {13, 0}, {14, 0}, {15, 0}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    zd::sim::SimBus bus;
    // The 3 comes back in the status reports: 0x32 in byte 6 is 3 over model 2, while the version
    // 4 row finds it in byte 8.
    auto box = SimBox::make(row.model, 3, row.firmware, row.configVersion);
    auto handle = bus.open(bus.plug(box));
    ASSERT_NE(handle, nullptr);
    row.drive(*box);
    Report found;
    uint8_t buf[65];
    int n;
    // Reads with no waiting time until the queue is empty, which works because the box has queued
    // its answers by the time drive returns. Other reports may come first, so they are passed
    // over.
    while ((n = handle->read(buf, sizeof buf, 0)) > 0)
      if (found.empty() && buf[1] == row.reportId) found.assign(buf + 1, buf + n);
    // An answer that never came leaves found empty and fails here too, before the loop below
    // indexes into it. A failed ASSERT leaves the whole test, so later rows do not run.
    ASSERT_EQ(found.size(), 64u) << "no report " << row.reportId;
    for (const auto& [at, value] : row.bytes) EXPECT_EQ(found[size_t(at)], value) << "byte " << at;
  }
}

}  // namespace
