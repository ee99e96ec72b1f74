// Recording fakes of the editor window, its views and pages, the snapshot service and the
// firmware-version handler, for tests of the device pump and the report decoder. Every call that
// changes something is written to one journal as "<view>.<operation> <arguments>", so a test
// can check what a report did and that nothing else happened. Header-only; GUI-thread use only.
#pragma once
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "device/device_model.h"
#include "device/selection.h"
#include "ui/editor/device_pump.h"
#include "ui/editor/editor_views.h"

namespace zd::test {

// Lets a test run code against EditorViews without real views, then read back what that code did.
// FakeEditorWindow owns the Journal and the fake views, and its getters hand those views out. A
// fake that journals holds a reference to the Journal, so the Journal must outlive it. Values that
// the code under test reads back sit in public members, which a test can preset directly without
// leaving a line. The snapshot and firmware fakes stand outside the window; they turn a box
// address into a box number through devicePort().
class Journal {
 public:
  // The attribute lets the compiler check the arguments against the format. The numbers are 2 and
  // 3 because the hidden this pointer counts as argument 1 of a member function.
  void add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    // vsnprintf cuts longer text to 255 characters plus the terminator. A long hex dump can
    // therefore end early in the journal, and an expected line has to allow for that.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    lines.emplace_back(text);
  }
  // Compares whole lines, arguments included: "tab.enabled" does not match the line "tab.enabled
  // 1". Use starting() when the arguments are not known.
  bool has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
  // Lines that start with prefix.
  std::vector<std::string> starting(const std::string& prefix) const {
    std::vector<std::string> out;
    // A line shorter than the prefix compares unequal, so it needs no length check, and an empty
    // prefix returns the whole journal. The prefix is plain text: "cc" also picks up the lines of
    // "cc2", while "cc." stays with the one field.
    for (const auto& l : lines)
      if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
    return out;
  }
  // Drops the lines and the range count together, so a test can set up, clear and then check one
  // report. Values kept inside the fakes stay as they are.
  void clear() {
    lines.clear();
    outOfRange = 0;
  }
  // Notes a call whose index lies outside what the view has (a jack above 3, a seventh source).
  bool inRange(int index, int first, int last) {
    // Both ends belong to the range. With first 0 and last 3, index 4 raises outOfRange to 1, adds
    // "OUT OF RANGE 4" and returns false. The call is only noted here; the caller decides whether
    // to go on.
    if (index >= first && index <= last) return true;
    ++outOfRange;
    add("OUT OF RANGE %d", index);
    return false;
  }
  std::vector<std::string> lines;
  int outOfRange = 0;
};

// The ControlView part shared by every control fake.
template <typename Base>
class FakeControlOf : public Base {
 public:
  // The parameter hides the member of the same name, so std::move(name) moves from the argument.
  // The journal is kept by reference and has to live longer than the control.
  FakeControlOf(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
  // The view interfaces' destructors are protected; tests own fakes, and derive fakes of their
  // own from them, so a fake's destructor is public and virtual.
  virtual ~FakeControlOf() = default;
  float getValue() const override { return value; }
  // Writes a line even when the value does not change, so repeated calls can be counted. %g drops
  // trailing zeros: 1.0f on "swap" gives "swap.value 1" and 0.5f gives "swap.value 0.5". Expected
  // lines must use that form.
  void setValue(float v) override {
    value = v;
    journal.add("%s.value %g", name.c_str(), double(v));
  }
  void setEnabled(bool e) override {
    enabled = e;
    journal.add("%s.enabled %d", name.c_str(), int(e));
  }
  // Reads the public flag, which no method here changes; a test sets shown to false to play a
  // hidden control.
  bool isShown() const override { return shown; }
  void redraw() override { journal.add("%s.redraw", name.c_str()); }

  Journal& journal;
  std::string name;
  float value = 0.0f;
  bool enabled = true;
  bool shown = true;
};

using FakeControl = FakeControlOf<ControlView>;

// Adds the flash to whichever control interface Base is. Base is a template parameter, so the
// inherited journal and name are found only through this->; without it the names would not
// compile.
template <typename Base>
class FakeFlashingOf : public FakeControlOf<Base> {
 public:
  using FakeControlOf<Base>::FakeControlOf;
  // Leaves no line of its own; the colour shows up when the flash is triggered.
  // setFlashColor(0xFF00FF00) followed by triggerFlash() on "key1" gives "key1.flash FF00FF00". A
  // flash without a colour set before it prints 00000000.
  void setFlashColor(uint32_t c) override { colour = c; }
  void triggerFlash() override {
    this->journal.add("%s.flash %08X", this->name.c_str(), unsigned(colour));
  }
  uint32_t colour = 0;
};
using FakeFlashing = FakeFlashingOf<FlashingControlView>;

// The base is a concrete instantiation and not a template parameter, so journal and name can be
// used here without this->.
class FakeField : public FakeControlOf<ActivityFieldView> {
 public:
  using FakeControlOf::FakeControlOf;
  void showActivity(float level, int which) override {
    journal.add("%s.activity %g %d", name.c_str(), double(level), which);
  }
  void restartIndicator() override { journal.add("%s.indicator", name.c_str()); }
  void setTint(uint32_t c) override { journal.add("%s.tint %08X", name.c_str(), unsigned(c)); }
};

class FakePolarity : public FakeFlashingOf<PolaritySwitchView> {
 public:
  using FakeFlashingOf::FakeFlashingOf;
  void setSelectedIndex(int index) override { journal.add("%s.select %d", name.c_str(), index); }
};

// Unlike the flashing controls, a lamp gets its colour with the flash call itself, so it keeps no
// colour between calls.
class FakeLamp : public LedLampView {
 public:
  FakeLamp(Journal& j, std::string name) : journal(j), name(std::move(name)) {}
  virtual ~FakeLamp() = default;
  void flash(uint32_t c) override { journal.add("%s.flash %08X", name.c_str(), unsigned(c)); }
  Journal& journal;
  std::string name;
};

// The port's number indexes the table directly, so the names must stand in the order of MidiPort's
// values, and a value outside 0 to 3 would read past the end.
inline const char* portName(MidiPort p) {
  static const char* names[] = {"usbIn", "dinIn", "usbOut", "dinOut"};
  return names[int(p)];
}

class FakeActivityPanel : public ActivityPanelView {
 public:
  explicit FakeActivityPanel(Journal& j) : journal(j) {
    // The lamps are added in port order because lamp() uses the port's number as the index. The
    // "activity." prefix keeps these lines apart from those of the routing page's lamps for the
    // same ports.
    for (int i = 0; i < 4; ++i)
      lamps.push_back(
          std::make_unique<FakeLamp>(j, std::string("activity.") + portName(MidiPort(i))));
  }
  LedLampView* lamp(MidiPort port) override { return lamps[size_t(port)].get(); }
  void setShown(bool s) override { journal.add("activity.shown %d", int(s)); }
  Journal& journal;
  std::vector<std::unique_ptr<FakeLamp>> lamps;
};

class FakeRoutingPage : public RoutingPageView {
 public:
  explicit FakeRoutingPage(Journal& j)
      : journal(j),
        out(j, "GC"),
        in(j, "GIC"),
        one(j, "UGIC"),
        transpose(j, "GT"),
        loop(j, "loop") {
    // Each row gets three controls whose names end in the row number, counted from 0, so a journal
    // line such as "din2.value 1" names both the column and the row.
    for (int i = 0; i < kRows; ++i) {
      usb.push_back(std::make_unique<FakeControl>(j, "usb" + std::to_string(i)));
      din.push_back(std::make_unique<FakeControl>(j, "din" + std::to_string(i)));
      send.push_back(std::make_unique<FakeControl>(j, "send" + std::to_string(i)));
    }
    for (int i = 0; i < 4; ++i) {
      lamps.push_back(
          std::make_unique<FakeLamp>(j, std::string("routing.") + portName(MidiPort(i))));
      filters.push_back(
          std::make_unique<FakeFlashing>(j, std::string("filter.") + portName(MidiPort(i))));
    }
  }
  virtual ~FakeRoutingPage() = default;
  // Clearing hasChannelFields makes both channel getters return null, which lets a test play a
  // page that lacks these fields.
  ControlView* outputChannelField() override { return hasChannelFields ? &out : nullptr; }
  ControlView* inputChannelField() override { return hasChannelFields ? &in : nullptr; }
  ControlView* oneChannelButton() override { return &one; }
  ControlView* transposeField() override { return &transpose; }
  // The range check comes before the index is used: a bad row is noted in the journal and answered
  // with null, so the vector is never read outside its bounds. The other row getters work the same
  // way.
  ControlView* usbToggle(int row) override {
    return journal.inRange(row, 0, kRows - 1) ? usb[size_t(row)].get() : nullptr;
  }
  ControlView* dinToggle(int row) override {
    return journal.inRange(row, 0, kRows - 1) ? din[size_t(row)].get() : nullptr;
  }
  // No element is looked up here, so the result of the range check is not needed and the call is
  // journalled either way. Row -1 gives two lines, "OUT OF RANGE -1" and then "usbLine-1 1" when
  // shown.
  void setUsbLineShown(int row, bool s) override {
    journal.inRange(row, 0, kRows - 1);
    journal.add("usbLine%d %d", row, int(s));
  }
  void setDinLineShown(int row, bool s) override {
    journal.inRange(row, 0, kRows - 1);
    journal.add("dinLine%d %d", row, int(s));
  }
  ControlView* sendToTransformerButton(int row) override {
    return journal.inRange(row, 0, kRows - 1) ? send[size_t(row)].get() : nullptr;
  }
  ControlView* loopButton() override { return &loop; }
  void setResolution(int selector, int rate) override {
    journal.inRange(selector, 0, kResolutionSelectors - 1);
    journal.add("resolution%d %d", selector, rate);
  }
  void setFilterWord(int row, uint16_t word) override {
    journal.inRange(row, 0, kRows - 1);
    journal.add("filterWord%d %u", row, word);
  }
  // Port getters index without a range check, unlike the row getters, so the port must be one of
  // the four for which the constructor built a lamp and a filter button.
  LedLampView* portLamp(MidiPort port) override { return lamps[size_t(port)].get(); }
  FlashingControlView* filterButton(MidiPort port) override { return filters[size_t(port)].get(); }

  Journal& journal;
  bool hasChannelFields = true;
  FakeControl out, in, one, transpose, loop;
  std::vector<std::unique_ptr<FakeControl>> usb, din, send;
  std::vector<std::unique_ptr<FakeLamp>> lamps;
  std::vector<std::unique_ptr<FakeFlashing>> filters;
};

class FakeTransformerPage : public TransformerPageView {
 public:
  // Names here start with "tr." apart from the source buttons, so starting("tr.") collects what
  // happened to the page but leaves out "source0" and the rest.
  explicit FakeTransformerPage(Journal& j)
      : journal(j),
        transpose(j, "tr.transpose"),
        transposeChk(j, "tr.transposeCheck"),
        velocity(j, "tr.velocity"),
        velocityChk(j, "tr.velocityCheck"),
        velocityOpt(j, "tr.velocityOption"),
        channel(j, "tr.channel"),
        channelChk(j, "tr.channelCheck"),
        channelOpt(j, "tr.channelOption") {
    for (int i = 0; i < kSources; ++i)
      sources.push_back(std::make_unique<FakeFlashing>(j, "source" + std::to_string(i)));
  }
  virtual ~FakeTransformerPage() = default;
  FlashingControlView* sourceButton(int s) override {
    return journal.inRange(s, 0, kSources - 1) ? sources[size_t(s)].get() : nullptr;
  }
  // Returns what the test put into instance. Neither setInstanceEnabled() nor flashInstance()
  // changes it.
  int currentInstance() const override { return instance; }
  ControlView* transposeField() override { return &transpose; }
  ControlView* transposeCheck() override { return &transposeChk; }
  ActivityFieldView* velocityField() override { return &velocity; }
  ControlView* velocityCheck() override { return &velocityChk; }
  ControlView* velocityOption() override { return &velocityOpt; }
  ActivityFieldView* channelField() override { return &channel; }
  ControlView* channelCheck() override { return &channelChk; }
  ControlView* channelOption() override { return &channelOpt; }
  // Reads kInstances * kSlotBytes bytes from slots, so the caller must pass the slots of all
  // instances and not just the current one. The bytes become one run of hex digits without spaces;
  // the box address is not journalled.
  void setOwnSlots(const BoxAddress&, const uint8_t* slots) override {
    std::string hex;
    // Holds the two hex digits of one byte and the terminator, with one byte to spare.
    char b[4];
    for (int i = 0; i < kInstances * kSlotBytes; ++i) {
      std::snprintf(b, sizeof b, "%02X", slots[i]);
      hex += b;
    }
    journal.add("tr.ownSlots %s", hex.c_str());
  }
  void loadInstance() override { journal.add("tr.loadInstance"); }
  void setInstanceEnabled(int i, bool e) override {
    journal.inRange(i, 0, kInstances - 1);
    journal.add("tr.enable %d %d", i, int(e));
  }
  void flashInstance(int i, uint32_t c) override {
    journal.inRange(i, 0, kInstances - 1);
    journal.add("tr.flashInstance %d %08X", i, unsigned(c));
  }
  void rebuild() override { journal.add("tr.rebuild"); }

  Journal& journal;
  int instance = 0;
  FakeControl transpose, transposeChk;
  FakeField velocity;
  FakeControl velocityChk, velocityOpt;
  FakeField channel;
  FakeControl channelChk, channelOpt;
  std::vector<std::unique_ptr<FakeFlashing>> sources;
};

class FakeMonitor : public MidiMonitorView {
 public:
  explicit FakeMonitor(Journal& j) : journal(j) {}
  virtual ~FakeMonitor() = default;
  void addMessage(uint32_t a, uint32_t b) override { journal.add("monitor %08X %08X", a, b); }
  Journal& journal;
};

class FakeSysEx : public SysExButtonView {
 public:
  FakeSysEx(Journal& j, int n) : journal(j), n(n) {}
  virtual ~FakeSysEx() = default;
  void setMessage(const uint8_t* data, int length) override {
    // A negative or too large length ends the call before data is read, leaving just the range
    // note and no "sysex" line. Bytes F0 7E on button 1 give "sysex1 2 F07E"; length 0 is accepted
    // and gives "sysex1 0 " with a trailing space.
    if (!journal.inRange(length, 0, kMaxMessage)) return;
    std::string hex;
    char b[4];
    for (int i = 0; i < length; ++i) {
      std::snprintf(b, sizeof b, "%02X", data[i]);
      hex += b;
    }
    journal.add("sysex%d %d %s", n, length, hex.c_str());
  }
  Journal& journal;
  int n;
};

class FakeSnapshotPage : public SnapshotPageView {
 public:
  explicit FakeSnapshotPage(Journal& j) : journal(j) {}
  virtual ~FakeSnapshotPage() = default;
  void refreshList() override { journal.add("snapshots.refreshList"); }
  void snapshotLoadFailed(SnapshotOutcome why) override {
    journal.add("snapshots.loadFailed %s", snapshotOutcomeText(why));
  }
  Journal& journal;
};

class FakeIcon : public DeviceIconView {
 public:
  FakeIcon(Journal& j, int box) : journal(j), box(box) {}
  virtual ~FakeIcon() = default;
  uint8_t colour() const override { return value; }
  // Keeps the colour for colour() as well as journalling it, so code that reads the old colour
  // before changing it sees its own last write.
  void setColour(uint8_t c) override {
    value = c;
    journal.add("icon%d.colour %02X", box, c);
  }
  void redraw() override {}
  Journal& journal;
  int box;
  uint8_t value = 0;
};

class FakeChooser : public DeviceChooserView {
 public:
  explicit FakeChooser(Journal& j) : journal(j) {
    for (int i = 0; i < 4; ++i) icons.push_back(std::make_unique<FakeIcon>(j, i));
  }
  // The line is written before onSelect runs, so whatever the hook journals comes after it. The
  // answer is true even for a box outside 0 to 3, which is only noted.
  bool setSelectedDevice(int box, bool notify) override {
    journal.inRange(box, 0, 3);
    journal.add("chooser.select %d %d", box, int(notify));
    if (onSelect) onSelect();
    return true;
  }
  void noteNews() override {}
  DeviceIconView* deviceIcon(int box) override {
    return journal.inRange(box, 0, 3) ? icons[size_t(box)].get() : nullptr;
  }
  // Reads four bytes from each of the two words and prints them in memory order, with a space
  // between the words.
  void keepDeviceStatus(int box, const uint8_t* w1, const uint8_t* w2) override {
    journal.inRange(box, 0, 3);
    journal.add("chooser.status %d %02X%02X%02X%02X %02X%02X%02X%02X", box, w1[0], w1[1], w1[2],
                w1[3], w2[0], w2[1], w2[2], w2[3]);
  }
  void redraw() override {}
  Journal& journal;
  std::vector<std::unique_ptr<FakeIcon>> icons;
  // Runs inside setSelectedDevice: lets a test act as another thread at that moment.
  std::function<void()> onSelect;
};

class FakeDevicePicture : public DevicePictureView {
 public:
  explicit FakeDevicePicture(Journal& j) : journal(j) {}
  // Returns whether the selection moved. It starts at jack 0, so a first selectJack(0) returns
  // false, selectJack(2) returns true, and a second selectJack(2) returns false again. The line is
  // written in each case.
  bool selectJack(int jack) override {
    journal.inRange(jack, 0, kJacks - 1);
    journal.add("picture.selectJack %d", jack);
    const bool changed = jack != selected;
    selected = jack;
    return changed;
  }
  void setJackPedalKind(int jack, int kind) override {
    journal.inRange(jack, 0, kJacks - 1);
    journal.add("picture.kind %d %d", jack, kind);
  }
  void setJackPedalShown(int jack, bool s) override {
    journal.inRange(jack, 0, kJacks - 1);
    journal.add("picture.shown %d %d", jack, int(s));
  }
  // A value of -1 means that this slot keeps what it had. With 0.2 and 0.7 stored for jack 1,
  // passing 0.5 and -1 leaves 0.5 and 0.7, while the journal line still shows the -1 that was
  // passed.
  void setJackValues(int jack, float a, float b, int state, bool force) override {
    journal.inRange(jack, 0, kJacks - 1);
    journal.add("picture.values %d %g %g %d %d", jack, double(a), double(b), state, int(force));
    // The range check above only notes a bad jack, so the array needs this guard of its own.
    if (jack >= 0 && jack < 4) {
      if (a != -1.0f) values[jack][0] = a;
      if (b != -1.0f) values[jack][1] = b;
    }
  }
  // Answers 0 for a jack or slot outside the array and leaves no note, since reading changes
  // nothing. The values come from setJackValues() or from a test that filled the array itself.
  float jackValue(int jack, int slot) const override {
    return jack >= 0 && jack < 4 && slot >= 0 && slot < 2 ? values[jack][slot] : 0.0f;
  }
  void setJackRawValues(int jack, int a, int b) override {
    journal.inRange(jack, 0, kJacks - 1);
    journal.add("picture.raw %d %d %d", jack, a, b);
  }
  // Prints the first word only; a test that needs both words sees them in the line of
  // keepStatusWords().
  void setDeviceInfo(const uint8_t* w1, const uint8_t* w2) override {
    journal.add("picture.deviceInfo %02X%02X%02X%02X", w1[0], w1[1], w1[2], w1[3]);
  }
  void keepStatusWords(const uint8_t* w1, const uint8_t* w2) override {
    journal.add("picture.keep %02X%02X%02X%02X %02X%02X%02X%02X", w1[0], w1[1], w1[2], w1[3], w2[0],
                w2[1], w2[2], w2[3]);
  }
  void setSourceMask(uint8_t m) override { journal.add("picture.sourceMask %02X", m); }
  void setChannel(uint8_t c) override {
    chan = c;
    journal.add("picture.channel %d", c);
  }
  uint8_t channel() const override { return chan; }
  Journal& journal;
  int selected = 0;
  // channel() returns 1 until setChannel() is called or a test writes another number here.
  uint8_t chan = 1;
  float values[4][2] = {};
};

class FakePedal : public PedalPictureView {
 public:
  explicit FakePedal(Journal& j) : journal(j) {}
  void setValues(float a, float b, bool live) override {
    journal.add("ped.values %g %g %d", double(a), double(b), int(live));
  }
  // The redraw flag is left out of the line, here and in setLivePositions(), so a test cannot tell
  // from the journal whether a redraw was asked for.
  void setValueTexts(int a, int b, bool onOff, bool redraw) override {
    journal.add("ped.texts %d %d %d", a, b, int(onOff));
  }
  void setLivePositions(float a, float b, bool redraw) override {
    journal.add("ped.live %g %g", double(a), double(b));
  }
  void setSlotValue(int slot, float v) override {
    journal.inRange(slot, 0, 1);
    journal.add("ped.slot %d %g", slot, double(v));
  }
  bool isShown() const override { return shown; }
  int pedalKind() const override { return kind; }
  Journal& journal;
  bool shown = true;
  int kind = 0;
};

// Has no journal because nothing is ever set through it; a test writes shown and type. It starts
// hidden, so boxViewOpen() does not count the choosers until a test shows one.
class FakeMode : public ModeChooserView {
 public:
  bool isShown() const override { return shown; }
  int functionType() const override { return type; }
  bool shown = false;
  int type = 1;
};

class FakeRange : public CalibrationRangeView {
 public:
  explicit FakeRange(Journal& j) : journal(j) {}
  void setLowValue(float v) override { journal.add("range.low %g", double(v)); }
  void setHighValue(float v) override { journal.add("range.high %g", double(v)); }
  void setLivePosition(float v) override { journal.add("range.live %g", double(v)); }
  Journal& journal;
};

class FakeCurve : public CurveEditorView {
 public:
  explicit FakeCurve(Journal& j) : journal(j) {}
  void setLiveValue(float v) override { journal.add("curve.live %g", double(v)); }
  Journal& journal;
};

class FakeLevel : public LevelIndicatorView {
 public:
  explicit FakeLevel(Journal& j) : journal(j) {}
  bool isShown() const override { return shown; }
  void setLevel(float v) override { journal.add("level %g", double(v)); }
  Journal& journal;
  bool shown = true;
};

class FakePanel : public InputPanelView {
 public:
  explicit FakePanel(Journal& j) : journal(j) {}
  bool isShaded() const override { return shaded; }
  // Stores the state for isShaded(), so code that shades the panel only on a change behaves as it
  // would with a panel that remembers.
  void setShaded(bool s) override {
    shaded = s;
    journal.add("panel.shaded %d", int(s));
  }
  Journal& journal;
  bool shaded = false;
};

class FakeTestTable : public TestResultTableView {
 public:
  explicit FakeTestTable(Journal& j) : journal(j) {}
  int rowCount() const override { return int(rows.size()); }
  // Copies kRowBytes bytes, so the caller's buffer may be reused afterwards but must hold a full
  // row. No line is journalled; tests look at rows instead.
  void addRow(const uint8_t* row) override { rows.emplace_back(row, row + kRowBytes); }
  void redraw() override { journal.add("tests.redraw"); }
  Journal& journal;
  std::vector<std::vector<uint8_t>> rows;
};

// The whole window. Pages that tests open are built on demand; everything else always exists.
class FakeEditorWindow : public EditorViews {
 public:
  FakeEditorWindow()
      : chooser(journal),
        picture(journal),
        pedal(journal),
        tab(journal, "tab"),
        activity(journal),
        tests(journal),
        led(journal, "led"),
        sensing(journal, "auto"),
        sensingInd(journal, "autoIndicator"),
        kindChooser(journal, "sel"),
        polarity(journal, "polr"),
        swap(journal, "swap"),
        hht(journal, "hht"),
        curve(journal),
        calibrate(journal, "calibrate"),
        range(journal),
        level(journal),
        panel(journal) {
    // field() and inputField() index fields by the InputField value, so these names must stay in
    // the order of that enum. A swapped pair would put one field's calls under the other's name.
    static const char* fieldNames[] = {"chan", "cc", "min1", "max1", "chn2", "cc2", "min2", "max2"};
    for (const char* n : fieldNames) fields.push_back(std::make_unique<FakeField>(journal, n));
    // Keys and SysEx buttons are numbered from 1 in their names and getters but stored from 0, so
    // button n is element n - 1.
    for (int i = 1; i <= 4; ++i)
      keys.push_back(std::make_unique<FakeFlashing>(journal, "key" + std::to_string(i)));
    for (int i = 1; i <= 3; ++i) sysex.push_back(std::make_unique<FakeSysEx>(journal, i));
  }
  virtual ~FakeEditorWindow() = default;

  // Opens or closes the pages that exist only while shown.
  void openRouting(bool open) {
    // Opening a page that is already open builds a fresh one and destroys the old, so pointers to
    // the old page and its controls become invalid and preset values are lost. Lines already
    // journalled stay, since the window owns the journal.
    routing = open ? std::make_unique<FakeRoutingPage>(journal) : nullptr;
  }
  void openTransformer(bool open) {
    transformer = open ? std::make_unique<FakeTransformerPage>(journal) : nullptr;
  }
  void openMonitor(bool open) { monitor = open ? std::make_unique<FakeMonitor>(journal) : nullptr; }
  void openSnapshots(bool open) {
    snapshots = open ? std::make_unique<FakeSnapshotPage>(journal) : nullptr;
  }

  bool firmwarePageOpen() const override { return firmwareOpen; }
  bool settingsPageOpen() const override { return settingsOpen; }
  RoutingPageView* routingPage() override { return routing.get(); }
  TransformerPageView* transformerPage() override { return transformer.get(); }
  MidiMonitorView* monitorPage() override { return monitor.get(); }
  SnapshotPageView* snapshotPage() override { return snapshots.get(); }
  bool userWorkUnderWay() const override { return workUnderWay; }
  // The views the window opens for the box shown besides the firmware page, as far as this
  // window has them.
  bool boxViewOpen() const override {
    // A calibrate button at 0.5 or above counts as pressed, so a test opens that view by setting
    // its value to 1. An open transformer or monitor page does not count. In a newly built window
    // the result is false.
    return settingsOpen || routing != nullptr || snapshots != nullptr || mod1.isShown() ||
           mod2.isShown() || calibrate.getValue() >= 0.5f;
  }
  bool firmwarePageTakesBoxRequest() override { return firmwarePageTakesRequests; }
  void refreshDeviceSettings() override { journal.add("options.refresh"); }
  ControlView* settingsLedButton() override { return &led; }
  DeviceChooserView* deviceChooser() override { return &chooser; }
  DevicePictureView* devicePicture() override { return &picture; }
  PedalPictureView* pedalPicture() override { return &pedal; }
  FlashingControlView* transformerTab() override { return &tab; }
  ActivityPanelView* activityPanel() override { return &activity; }
  TestResultTableView* testResults() override { return &tests; }
  SysExButtonView* sysExButton(int n) override {
    // Checking before the subtraction matters: n = 0 would otherwise turn into a huge unsigned
    // index. It is noted and answered with null instead.
    return journal.inRange(n, 1, 3) ? sysex[size_t(n - 1)].get() : nullptr;
  }
  void invalidateWindow() override { journal.add("window.invalidate"); }
  ActivityFieldView* inputField(InputField f) override { return fields[size_t(f)].get(); }
  ControlView* sensingButton() override { return &sensing; }
  ActivityFieldView* sensingIndicator() override { return &sensingInd; }
  ControlView* pedalKindChooser() override { return &kindChooser; }
  PolaritySwitchView* polaritySwitch() override { return &polarity; }
  ControlView* swapButton() override { return &swap; }
  ControlView* hihatMeter() override { return &hht; }
  CurveEditorView* curveEditor() override { return &curve; }
  ModeChooserView* modeChooser(int which) override {
    // Numbers other than 1 and 2 get null without a range note, so asking for a chooser that does
    // not exist does not raise outOfRange.
    return which == 1 ? &mod1 : which == 2 ? &mod2 : nullptr;
  }
  ControlView* calibrateButton() override { return &calibrate; }
  CalibrationRangeView* calibrationRange() override { return &range; }
  FlashingControlView* keyStrokeButton(int n) override {
    return journal.inRange(n, 1, 4) ? keys[size_t(n - 1)].get() : nullptr;
  }
  LevelIndicatorView* levelIndicator() override { return &level; }
  InputPanelView* inputPanel() override { return &panel; }

  void layoutInputControls(int kind) override { journal.add("layout %d", kind); }
  void applyInputConfig(const uint8_t* config, int kind) override {
    // Only the first config byte is printed, enough to tell which of several configurations was
    // applied when they differ in that byte.
    journal.add("applyInput %d first %02X", kind, config[0]);
  }
  void applyTripleSwitchConfig(const uint8_t* part) override { journal.add("applyTripleSwitch"); }
  void applyTriplePedalConfig(const uint8_t* part) override { journal.add("applyTriplePedal"); }
  void refreshPolaritySwitchOpacity() override { journal.add("polr.opacity"); }
  // The box is journalled by its number now.
  void showLiveInputEvent(uint32_t a, uint32_t b, const BoxAddress& box) override {
    journal.add("live %08X %08X %d", a, b, devicePort().deviceWithId(box.deviceId));
  }
  // Nothing to do here: the fake window has no pedal picture and no jacks that could take the
  // shown box's and input's positions (FakePedal only journals what the decoder sends it). The
  // pictures following the shown input are checked in the real window, shown_input_e2e_test.cpp.
  void followShownInput() override {}

  // Returns the fake itself and not the view interface, so a test can reach members such as value
  // and shown without a cast.
  FakeField& field(InputField f) { return *fields[size_t(f)]; }

  // Must stay the first member. Members are built in the order of declaration and destroyed in
  // reverse, so the journal exists before the fakes that take a reference to it and is still there
  // while they are destroyed.
  Journal journal;
  bool firmwareOpen = false;
  bool settingsOpen = false;
  bool workUnderWay = false;              // the user's work under way in the window
  bool firmwarePageTakesRequests = true;  // a box's page request may go
  FakeChooser chooser;
  FakeDevicePicture picture;
  FakePedal pedal;
  FakeFlashing tab;
  FakeActivityPanel activity;
  FakeTestTable tests;
  FakeControl led, sensing;
  FakeField sensingInd;
  FakeControl kindChooser;
  FakePolarity polarity;
  FakeControl swap, hht;
  FakeCurve curve;
  FakeMode mod1, mod2;
  FakeControl calibrate;
  FakeRange range;
  FakeLevel level;
  FakePanel panel;
  std::vector<std::unique_ptr<FakeField>> fields;
  std::vector<std::unique_ptr<FakeFlashing>> keys;
  std::vector<std::unique_ptr<FakeSysEx>> sysex;
  // These four are null while the page is closed, and the page getters pass that null on to the
  // code under test.
  std::unique_ptr<FakeRoutingPage> routing;
  std::unique_ptr<FakeTransformerPage> transformer;
  std::unique_ptr<FakeMonitor> monitor;
  std::unique_ptr<FakeSnapshotPage> snapshots;
};

// The snapshot service: a capture that takes what the test says, a folder and a reader that
// answer from a map of file names to model indices.
class FakeSnapshots : public SnapshotService {
 public:
  bool snapshotCaptureStep(const BoxAddress& from, const uint8_t report[64]) override {
    // Records the report's first byte before deciding, so offers that the capture declines are
    // listed too. The report is taken only while capturing is set and the sender's number equals
    // captureBox.
    captureOffers.push_back(report[0]);
    return capturing && devicePort().deviceWithId(from.deviceId) == captureBox;
  }
  void snapshotFolderPath(char* buffer, int family, size_t size) override {
    // snprintf cuts a long folder to the buffer's size and terminates it. The same folder is given
    // for each family.
    std::snprintf(buffer, size, "%s", folder.c_str());
  }
  int snapshotReadFile(const char* path, const uint8_t words[8]) override {
    // The path is recorded before the lookup, so failed reads can be checked as well. The lookup
    // needs the exact path, folder included, and a path missing from files gives -1.
    reads.emplace_back(path);
    auto it = files.find(path);
    return it == files.end() ? -1 : it->second;
  }
  const uint8_t* snapshotImageArea(ModelFamily family, size_t* size) override {
    *size = area.size();
    // The pointer leads into area itself, so it is valid only until a test resizes or replaces the
    // vector. An empty area reports size 0.
    return area.data();
  }
  bool capturing = false;
  int captureBox = 0;
  std::vector<uint8_t> captureOffers;
  std::string folder = "/snaps/ZDT";
  std::map<std::string, int> files;
  std::vector<std::string> reads;
  std::vector<uint8_t> area;
};

// A box that keeps sending: each report the pump offers to the capture is followed by another
// copy of the same report in the ring, until the box has sent its total.
class FloodingSnapshots : public FakeSnapshots {
 public:
  // The first copy goes into the ring at once, because without a report waiting there would be
  // nothing to offer and the chain would never start. With total 3, construction pushes one, the
  // first two offers push one each, and the third offer pushes none.
  FloodingSnapshots(PacketRing& ring, int total, const VL_HID_Packet& packet = ignoredPacket())
      : ring_(ring), packet_(packet), left_(total) {
    sendOne();
  }
  bool snapshotCaptureStep(const BoxAddress& from, const uint8_t report[64]) override {
    // Pushes the next copy before answering, so the ring already holds a new report while the pump
    // is still busy with this one. A loop that runs until the ring is empty therefore meets the
    // whole total in one go.
    sendOne();
    return FakeSnapshots::snapshotCaptureStep(from, report);
  }
  static VL_HID_Packet ignoredPacket() {
    VL_HID_Packet p;
    p.data[0] = uint8_t(ReportId::Ignored);
    return p;
  }

 private:
  void sendOne() {
    // Only exactly zero stops the sending, so the total passed in must not be negative.
    if (left_ == 0) return;
    --left_;
    ring_.push(packet_);
  }
  // A reference to the test's own ring, which must outlive this object. The packet beside it is a
  // copy, so the temporary from the default argument may go away after construction.
  PacketRing& ring_;
  const VL_HID_Packet packet_;
  int left_;
};

class FakeFirmwareListener : public FirmwareVersionListener {
 public:
  explicit FakeFirmwareListener(Journal& j) : journal(j) {}
  virtual ~FakeFirmwareListener() = default;
  // Stores the version as the current box's, as the real handler does first.
  // The box is journalled by its number now.
  void onFirmwareVersion(const BoxAddress& box, uint32_t hw, uint32_t fw) override {
    journal.add("firmware %d %08X %08X", devicePort().deviceWithId(box.deviceId), hw, fw);
    setCurrentFirmware(FirmwareVersion::fromPacked(fw));
  }
  Journal& journal;
};

// The plug-in's host as the model sees it, for programs that do not link GoogleTest.
class PlainModelHost : public ModelHost {
 public:
  float getParameter() override { return value; }
  // Stores the value so that getParameter() returns it, with no journal line and no notice to
  // anyone.
  void setParameterAutomated(float v) override { value = v; }
  void updateDisplay() override {}
  float value = 0.0f;
};

}  // namespace zd::test
