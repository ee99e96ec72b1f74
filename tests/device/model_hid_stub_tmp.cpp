// Temporary stand-in until the HID manager is merged: the model tests install their own port and
// never reach the HID manager.
#include <cstdlib>

#include "device/hid_platform.h"

HID_Platform& hidManager() { std::abort(); }
int HID_Platform::productIdOfDevice(int) { std::abort(); }
int HID_Platform::typeCodeOfDevice(int) { std::abort(); }
