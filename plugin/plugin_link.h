// What the plug-in object needs of the device link and the application services, bound in one
// place (plugin_link.cpp).
#pragma once
#include <string>

class AGain;

namespace plugin_link {

// First object of the process: configures the HID manager (filter, callbacks, rescanning), puts
// it on the demo boxes when demo mode is asked for (sim/demo_boxes.h) and fills the model table
// with its defaults.
void configure(AGain* owner);
// Owner's destruction: the model no longer reaches this object.
void release();
// Owner's first resume: starts the I/O thread (its stop flag cleared and a rescan asked for
// first) and the demo boxes' motion.
void start();
// Owner's close: stops the demo boxes' motion, clears the device-event callback, stops and joins
// the I/O thread, sends 78 then 0 to every open box and closes them.
void stop();
// First resume of every object.
void readSettings();
// data folder + "/Snaps"; empty while the data folder is unknown or the path too long.
std::string snapshotRootFolder();
// The follow setting that a save stores and a restore sets.
bool autoFollow();
void setAutoFollow(bool value);
// After a restore: pushes the model to every open box and refreshes them.
void pushRestoredModel();
// The owner's window has opened (see AGain::onEditorOpened).
void onEditorOpened();

}  // namespace plugin_link
