#include "plugin/plugin_link.h"

#include <atomic>

// Stand-in binding until the device link is linked in.
namespace plugin_link {
namespace {
std::atomic<bool> follow{false};
}
void configure(AGain* owner) {}
void start() {}
void stop() {}
void readSettings() {}
std::string snapshotRootFolder() { return {}; }
bool autoFollow() { return follow.load(); }
void setAutoFollow(bool value) { follow.store(value); }
void pushRestoredModel() {}
}  // namespace plugin_link
