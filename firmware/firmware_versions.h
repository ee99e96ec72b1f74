// Firmware versions: the one rule for comparing them, the latest firmware this program carries
// for each kind of box, the version texts, and what a version reported by the current box
// switches on or off in the window.
//
// A version is four signed bytes major, minor, patch, build, compared and printed as signed
// values: a byte of 0x80 or more is negative (a major of 0x80 is older than any 2.x).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "device/catalogue.h"
#include "device/device_port.h"

// The version of this program: 2.9.4, build 6.
inline constexpr int kProgramVersion[4] = {2, 9, 4, 6};

// True when the current box's firmware (currentFirmware) is at least a.b.c.d; -1 for b, c or d
// accepts any value from that field on.
bool firmwareAtLeast(int a, int b, int c, int d);

// A packed constant (major in bits 31-24 down to build in bits 7-0) as a version.
FirmwareVersion byteSwap32(uint32_t packed);

// The newest firmware this program carries for a device type code; 0.0.0.0 for a code outside
// 512..525.
FirmwareVersion latestFirmwareVersion(int typeCode);

// True when the current box's firmware is at least the latest for the type code of the box with
// this address (no box has type code 0, so anything not negative is up to date). The box only
// selects the type code; the version compared is always the current box's.
bool isDeviceFirmwareUpToDate(const BoxAddress& box);

// The version texts. Each writes at most size - 1 characters and a terminator (nothing for a
// null buffer or a size of 0).
// "Firmware 2.9.4.6" (or "2.9.4.6" with numbersOnly) with the current box's firmware.
void deviceFirmwareVersionText(char* buffer, bool numbersOnly, size_t size);
// "Latest Firmware: 2.9.4.6" with the latest firmware for the type code.
void latestFirmwareVersionText(char* buffer, int typeCode, size_t size);
// "Version: 2.9.4 build 6".
void programVersionText(char* buffer, size_t size);

// The current box's hardware word, kept beside its firmware version.
void setCurrentHardwareWord(uint32_t word);
uint32_t currentHardwareWord();

// Whether a version names a real firmware: major + minor + patch above 1 (a box's record holds
// 1.0.0.0 until its box reports).
bool firmwareVersionKnown(FirmwareVersion version);

// What a version reported by the current box switches in the window.
struct FirmwareVersionGates {
  bool routingTabEnabled = false;       // from 2.4
  bool snapshotTabEnabled = false;      // from 2.7
  bool snapshotCaptureEnabled = false;  // from 2.7
  bool leaveSnapshotPage = false;  // below 2.7: an open snapshot page gives way to the input page
  bool updateAvailable = false;    // the box is behind the latest firmware for its type code
  bool moreButtonShown = false;    // from 2.8.2, configuration version 11 and model index 2 on
};

// The steps of a reported firmware version that need no window, for the box shown only (after
// its full status report and for its firmware version report; box: its address): keeps the
// hardware word and the version (major in the low byte of versionWord) as the current copies;
// unless the box is of type code 512, asks to hide the firmware page from 2.4.0.0 on and to show
// it below; with automatic updates on and the box behind, clears the post-update colour and asks
// for the firmware page. Returns what the window switches; the window also refreshes its firmware
// label, and the plug-in stores both words in the box's record. A version the box reports in
// answer to what the window asked for itself (PageAsk::None: the box stayed through a change of
// boxes as it was) asks for no page.
enum class PageAsk { ByVersion, None };
FirmwareVersionGates applyFirmwareVersion(const BoxAddress& box, uint32_t hardwareWord,
                                          uint32_t versionWord,
                                          PageAsk pageAsk = PageAsk::ByVersion);
