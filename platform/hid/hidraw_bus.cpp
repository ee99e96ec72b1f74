#include "platform/hid/hidraw_bus.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/os/event_signal.h"
#include "platform/os/files.h"

namespace zd::hid {
namespace {

constexpr size_t kMaxDescriptorBytes = 4096;  // the kernel's limit for a report descriptor
constexpr size_t kMaxUeventBytes = 8192;
constexpr size_t kMaxTransferBytes = 4096;
// The bus type of HID_ID that names a USB device (the kernel's BUS_USB).
constexpr int kBusUsb = 0x03;

int64_t monotonicMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// "hidraw" followed by decimal digits only; -1 otherwise.
long hidrawNumber(const std::string& name) {
  static const char kPrefix[] = "hidraw";
  const size_t prefix = sizeof kPrefix - 1;
  if (name.size() <= prefix || name.size() > prefix + 9 || name.compare(0, prefix, kPrefix) != 0)
    return -1;
  long n = 0;
  for (size_t i = prefix; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return -1;
    n = n * 10 + (name[i] - '0');
  }
  return n;
}

// The sysfs path of a node's device (what its "device" link points at): the kernel names each
// HID device it registers anew, so the name is never given to another device, while the node's
// number is. Empty when it cannot be resolved.
std::string sysfsDevicePath(const std::string& sysfsRoot, const std::string& name) {
  char resolved[PATH_MAX];
  if (::realpath((sysfsRoot + "/" + name + "/device").c_str(), resolved) == nullptr) return {};
  return resolved;
}

bool readDescriptor(const std::string& sysfsRoot, const std::string& name, DescriptorInfo& info) {
  std::vector<uint8_t> bytes;
  if (zd::os::readFileStart(sysfsRoot + "/" + name + "/device/report_descriptor",
                            kMaxDescriptorBytes, bytes) != zd::os::FileRead::Ok)
    return false;
  return parseReportDescriptor(bytes.data(), bytes.size(), info) && info.hasCollection;
}

// An open node. Reads and writes are each served by one caller at a time (the HID manager holds
// its read lock and runs each box's writes on the box's own writer); each direction has its own
// cancel signal so a cancel reaches both.
//
// Reads wait in poll() for a report, up to their timeout or a cancel. Writes go straight to
// write(): a hidraw node always reports itself writable, ignores O_NONBLOCK for writes and
// completes each one in the kernel, up to the USB time-out, so neither poll() nor the cancel can
// bound it. Only a node that answers EAGAIN (one opened non-blocking that cannot take the report
// now) is waited for in poll(), up to the timeout or a cancel.
class FdHandle final : public Handle {
 public:
  FdHandle(int fd, bool numbered) : fd_(fd), numbered_(numbered) {
    struct stat st {};
    socket_ = ::fstat(fd_, &st) == 0 && S_ISSOCK(st.st_mode);
  }
  ~FdHandle() override { ::close(fd_); }

  int read(uint8_t* buf, int len, int timeoutMs) override {
    if (!buf || len <= 0 || cancelRead_.descriptor() < 0) {
      errno = EINVAL;
      return -1;
    }
    if (shut_.load()) return 0;
    cancelRead_.drain();
    const int64_t deadline = monotonicMs() + std::max(timeoutMs, 0);
    uint8_t tmp[kMaxTransferBytes];
    for (;;) {
      const int ready = waitFor(POLLIN, cancelRead_, deadline);
      if (ready <= 0) {
        if (ready == 0) emptyReads_ = 0;  // the node did not say it was ready
        return ready;
      }
      const ssize_t n = ::read(fd_, tmp, sizeof tmp);
      if (n > 0) {
        emptyReads_ = 0;
        if (numbered_) {
          const int count = int(std::min<ssize_t>(n, len));
          std::memcpy(buf, tmp, size_t(count));
          return count;
        }
        // The node delivers the payload alone: report id 0 goes in front.
        buf[0] = 0;
        const int count = int(std::min<ssize_t>(n, len - 1));
        std::memcpy(buf + 1, tmp, size_t(count));
        return count + 1;
      }
      if (n == 0) {  // end of file: the device is gone
        errno = ENODEV;
        return -1;
      }
      if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
      // Ready, yet nothing to read. A node that keeps saying so (here or at the reads before) is
      // broken: it fails, and the box is dropped, rather than being read again and again.
      if (errno != EINTR && ++emptyReads_ >= kMostEmptyReads) {
        errno = EIO;
        return -1;
      }
      // The time-out holds whatever the node says.
      if (monotonicMs() >= deadline) return 0;
    }
  }

  int write(const uint8_t* buf, int len, int timeoutMs) override {
    if (!buf || len <= 0 || cancelWrite_.descriptor() < 0) {
      errno = EINVAL;
      return -1;
    }
    if (shut_.load()) return 0;
    cancelWrite_.drain();
    const int64_t deadline = monotonicMs() + std::max(timeoutMs, 0);
    for (;;) {
      // A socket stand-in whose peer went away answers EPIPE rather than raising SIGPIPE.
      const ssize_t n =
          socket_ ? ::send(fd_, buf, size_t(len), MSG_NOSIGNAL) : ::write(fd_, buf, size_t(len));
      if (n > 0) return int(n);
      if (n == 0) {
        errno = EIO;
        return -1;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      const int ready = waitFor(POLLOUT, cancelWrite_, deadline);
      if (ready <= 0) return ready;
    }
  }

  // A hidraw write is completed by the kernel; so is a write to a blocking stand-in.
  bool writesEndOnTime() const override { return false; }

  // The node itself: readable while a report waits, hung up once the device is gone.
  int readyDescriptor() const override { return fd_; }

  void cancel() override {
    cancelRead_.raise();
    cancelWrite_.raise();
  }

  void shutdown() override {
    shut_.store(true);
    cancel();
    // A socket standing in for the node is shut down too, which ends a write blocked in it; a
    // hidraw node is no socket and its write ends with the kernel's time-out.
    if (socket_) ::shutdown(fd_, SHUT_RDWR);
  }

 private:
  // 1 when fd_ is ready for events (or reports an error or hang-up, which the transfer then
  // meets), 0 on timeout, cancel or shutdown, -1 on a poll failure.
  int waitFor(short events, const zd::os::EventSignal& cancel, int64_t deadline) {
    for (;;) {
      if (shut_.load()) return 0;
      const int64_t left = std::max<int64_t>(deadline - monotonicMs(), 0);
      pollfd fds[2] = {{fd_, events, 0}, {cancel.descriptor(), POLLIN, 0}};
      const int r = ::poll(fds, 2, int(left));
      if (r < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (fds[1].revents & POLLIN) {
        cancel.drain();
        return 0;
      }
      if (fds[0].revents & POLLNVAL) {
        errno = EBADF;
        return -1;
      }
      if (fds[0].revents & (events | POLLERR | POLLHUP)) return 1;
      if (r == 0 || left == 0) return 0;
    }
  }

  // Reads in a row that found the node ready and nothing to read; one reader at a time.
  static constexpr int kMostEmptyReads = 100;

  int fd_;
  bool numbered_;
  bool socket_ = false;  // a stand-in for the node (tests)
  int emptyReads_ = 0;
  zd::os::EventSignal cancelRead_;
  zd::os::EventSignal cancelWrite_;
  std::atomic<bool> shut_{false};
};

uint32_t itemData(const uint8_t* p, int size) {
  uint32_t v = 0;
  for (int i = 0; i < size; ++i) v |= uint32_t(p[i]) << (8 * i);
  return v;
}

}  // namespace

bool parseReportDescriptor(const uint8_t* bytes, size_t size, DescriptorInfo& out) {
  out = DescriptorInfo{};
  if (!bytes && size > 0) return false;
  // The global items the parse keeps, saved and restored together by push and pop.
  struct Globals {
    uint32_t page = 0;
    uint32_t reportSize = 0;   // bits per field
    uint32_t reportCount = 0;  // fields per main item
    uint8_t reportId = 0;
  };
  constexpr int kMaxPush = 8;
  Globals stack[kMaxPush];
  int pushed = 0;
  Globals g;
  // Bits of output data per report id; a field's bits are capped so no sum can wrap.
  uint64_t outputBits[256] = {};
  constexpr uint64_t kBitsCap = uint64_t(1) << 40;
  const auto finish = [&](bool result) {
    uint64_t most = 0;
    for (uint64_t bits : outputBits) most = std::max(most, bits);
    out.outputReportBytes = int(std::min<uint64_t>((most + 7) / 8, 1u << 30));
    return result;
  };
  bool haveUsage = false;
  uint32_t firstUsage = 0;    // first usage of the pending local items
  bool usageHasPage = false;  // a 4-byte usage carries its page in the high half
  int depth = 0;
  size_t i = 0;
  while (i < size) {
    const uint8_t prefix = bytes[i];
    if (prefix == 0xFE) {  // long item: size byte, tag byte, data
      if (i + 2 >= size || i + 3 + bytes[i + 1] > size) return finish(out.hasCollection);
      i += 3 + bytes[i + 1];
      continue;
    }
    static const int kSizes[4] = {0, 1, 2, 4};
    const int dataSize = kSizes[prefix & 3];
    const int type = (prefix >> 2) & 3;
    const int tag = prefix >> 4;
    if (i + 1 + size_t(dataSize) > size) return finish(out.hasCollection);
    const uint32_t data = itemData(bytes + i + 1, dataSize);
    i += 1 + size_t(dataSize);
    if (type == 1) {  // global
      if (tag == 0x0) {
        g.page = data & 0xFFFF;
      } else if (tag == 0x7) {
        g.reportSize = data;
      } else if (tag == 0x8) {
        out.numberedReports = true;
        g.reportId = uint8_t(data);
      } else if (tag == 0x9) {
        g.reportCount = data;
      } else if (tag == 0xA && pushed < kMaxPush) {
        stack[pushed++] = g;
      } else if (tag == 0xB && pushed > 0) {
        g = stack[--pushed];
      }
    } else if (type == 2) {  // local
      if (tag == 0x0 && !haveUsage) {
        haveUsage = true;
        firstUsage = data;
        usageHasPage = dataSize == 4;
      }
    } else if (type == 0) {  // main
      if (tag == 0x9) {      // output
        const uint64_t bits = std::min<uint64_t>(uint64_t(g.reportSize) * g.reportCount, kBitsCap);
        outputBits[g.reportId] = std::min(outputBits[g.reportId] + bits, kBitsCap);
      } else if (tag == 0xA) {  // collection
        if (depth == 0 && !out.hasCollection) {
          out.hasCollection = true;
          // A short usage takes the usage page in effect when the collection is parsed.
          out.usagePage = haveUsage && usageHasPage ? int(firstUsage >> 16) : int(g.page);
          out.usage = haveUsage ? int(firstUsage & 0xFFFF) : 0;
        }
        ++depth;
      } else if (tag == 0xC && depth > 0) {
        --depth;
      }
      haveUsage = false;  // local items end with every main item
    }
  }
  return finish(true);
}

bool parseHidId(const std::string& text, int& bus, int& vendorId, int& productId) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    static const char kKey[] = "HID_ID=";
    if (line.compare(0, sizeof kKey - 1, kKey) != 0) continue;
    const std::string value = line.substr(sizeof kKey - 1);
    unsigned long parts[3];
    size_t at = 0;
    for (int k = 0; k < 3; ++k) {
      const size_t stop = k < 2 ? value.find(':', at) : value.size();
      if (stop == std::string::npos || stop == at || stop - at > 8) return false;
      for (size_t c = at; c < stop; ++c)
        if (!std::isxdigit(static_cast<unsigned char>(value[c]))) return false;
      parts[k] = std::strtoul(value.substr(at, stop - at).c_str(), nullptr, 16);
      at = stop + 1;
    }
    if (parts[1] > 0xFFFF || parts[2] > 0xFFFF) return false;
    bus = int(parts[0] & 0xFFFF);
    vendorId = int(parts[1]);
    productId = int(parts[2]);
    return true;
  }
  return false;
}

HidrawBus::HidrawBus(std::string sysfsRoot, std::string devRoot, Opener opener)
    : sysfsRoot_(std::move(sysfsRoot)), devRoot_(std::move(devRoot)), opener_(std::move(opener)) {
  if (!opener_) {
    opener_ = [](const std::string& path) {
      return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    };
  }
}

namespace {
// "<bus>-<port>[.<port>]...": the name the kernel gives a USB device by where it is plugged in.
bool isUsbPortName(const std::string& name) {
  constexpr size_t kLongestName = 64;  // a bus number and seven tiers of hubs fit many times over
  if (name.empty() || name.size() > kLongestName) return false;
  size_t digits = 0;
  bool dash = false;
  for (const char c : name) {
    if (c >= '0' && c <= '9') {
      ++digits;
      continue;
    }
    // Every separator follows digits; the first is the dash after the bus number.
    if (digits == 0 || (c == '-' ? dash : c != '.' || !dash)) return false;
    dash = true;
    digits = 0;
  }
  return dash && digits > 0;
}

// "<port>:<configuration>.<interface>", the name of a USB interface: its port, else empty.
std::string portOfInterfaceName(const std::string& name) {
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return {};
  const std::string rest = name.substr(colon + 1);
  const size_t dot = rest.find('.');
  const auto allDigits = [](const std::string& text) {
    return !text.empty() && text.size() <= 4 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dot == std::string::npos || !allDigits(rest.substr(0, dot)) ||
      !allDigits(rest.substr(dot + 1)))
    return {};
  const std::string port = name.substr(0, colon);
  return isUsbPortName(port) ? port : std::string();
}
}  // namespace

std::string usbPortOfDevicePath(const std::string& devicePath) {
  // From the HID device up: the first USB interface names the port.
  size_t end = devicePath.size();
  while (end > 0) {
    const size_t slash = devicePath.rfind('/', end - 1);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    const std::string port = portOfInterfaceName(devicePath.substr(begin, end - begin));
    if (!port.empty()) return port;
    if (slash == std::string::npos) break;
    end = slash;
  }
  return {};
}

bool HidrawBus::enumerate(std::vector<InterfaceInfo>& out) {
  out.clear();
  DIR* dir = ::opendir(sysfsRoot_.c_str());
  if (!dir) return false;
  std::vector<std::pair<long, std::string>> names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const long number = hidrawNumber(name);
    if (number >= 0) names.emplace_back(number, name);
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  for (const auto& [number, name] : names) {
    std::vector<uint8_t> uevent;
    if (zd::os::readFileStart(sysfsRoot_ + "/" + name + "/device/uevent", kMaxUeventBytes,
                              uevent) != zd::os::FileRead::Ok)
      continue;  // gone meanwhile, or unreadable
    int bus = 0, vendor = 0, product = 0;
    if (!parseHidId(std::string(uevent.begin(), uevent.end()), bus, vendor, product)) continue;
    DescriptorInfo info;
    if (!readDescriptor(sysfsRoot_, name, info)) continue;
    InterfaceInfo item;
    item.deviceId = sysfsDevicePath(sysfsRoot_, name);
    if (item.deviceId.empty()) continue;  // gone meanwhile
    // Only a USB device stands on a USB port: a device on another bus (Bluetooth, I2C) reached
    // through a USB adapter hangs below the adapter's interface without standing on its port.
    item.port = bus == kBusUsb ? usbPortOfDevicePath(item.deviceId) : std::string();
    item.path = devRoot_ + "/" + name;
    item.vendorId = vendor;
    item.productId = product;
    item.usagePage = info.usagePage;
    item.usage = info.usage;
    item.outputReportBytes = info.outputReportBytes;
    out.push_back(std::move(item));
  }
  return true;
}

std::string HidrawBus::nodeName(const std::string& path) const {
  // Only nodes of the form <devRoot>/hidrawN.
  const std::string prefix = devRoot_ + "/";
  if (path.compare(0, prefix.size(), prefix) != 0) return {};
  std::string name = path.substr(prefix.size());
  return hidrawNumber(name) < 0 ? std::string() : name;
}

std::unique_ptr<Handle> HidrawBus::openDevice(const InterfaceInfo& info) {
  std::unique_ptr<Handle> handle = open(info.path);
  if (!handle || info.deviceId.empty()) return handle;
  // The node now belongs to the device named, and it did when it was opened: a device that
  // left and came back has another name, so no other device held the node in between.
  if (sysfsDevicePath(sysfsRoot_, nodeName(info.path)) != info.deviceId) return nullptr;
  return handle;
}

std::unique_ptr<Handle> HidrawBus::open(const std::string& path) {
  const std::string name = nodeName(path);
  if (name.empty()) return nullptr;
  DescriptorInfo info;
  const bool numbered = readDescriptor(sysfsRoot_, name, info) && info.numberedReports;
  const int fd = opener_(path);
  if (fd < 0) return nullptr;
  return makeFdHandle(fd, numbered);
}

std::unique_ptr<Handle> makeFdHandle(int fd, bool numberedReports) {
  if (fd < 0) return nullptr;
  return std::make_unique<FdHandle>(fd, numberedReports);
}

}  // namespace zd::hid
