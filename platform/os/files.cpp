/*
 * Reads and writes small files through plain descriptors. openRegularFile is the gate for the
 * readers and for makeEmptyFile: it opens first and checks the type on the descriptor, so what was
 * checked is what gets used. replaceFile goes another way, filling a temporary file beside the
 * target through writeAll and renaming it over the old one.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstdio>

namespace zd::os {

bool writeAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing counts as a failure too, or the loop could spin; size 0 never
    // gets here and succeeds.
    if (n <= 0) return false;
    p += n;
    size -= size_t(n);
  }
  return true;
}

int openRegularFile(const std::string& path, RegularOpen how, unsigned createMode) {
  // Non-blocking, so that a pipe's open waits for no reader or writer; never truncated at the
  // open, since a device of the name would be.
  constexpr int kFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int flags = O_RDONLY;
  if (how == RegularOpen::Append) flags = O_WRONLY | O_APPEND | O_CREAT;
  if (how == RegularOpen::Replace) flags = O_WRONLY | O_CREAT;
  const int fd = ::open(path.c_str(), flags | kFlags, mode_t(createMode));
  if (fd < 0) return -1;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && how == RegularOpen::Replace) ok = ::ftruncate(fd, 0) == 0;
  if (!ok) {
    ::close(fd);
    // Set after close(), which may change errno itself.
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool isReadableFile(const std::string& path) {
  const int fd = openRegularFile(path, RegularOpen::Read);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool makeEmptyFile(const std::string& path) {
  const int fd = openRegularFile(path, RegularOpen::Replace, 0666);
  return fd >= 0 && ::close(fd) == 0;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

// Reads a regular file up to limit bytes; past the limit the read fails (whole) or stops (start).
FileRead readRegular(const std::string& path, size_t limit, bool whole, std::vector<uint8_t>& out) {
  out.clear();
  const int fd = openRegularFile(path, RegularOpen::Read);
  if (fd < 0) return FileRead::Missing;
  FileRead result = FileRead::Ok;
  uint8_t chunk[4096];
  // With whole set, reading goes on past the limit to tell a full file from one too large: at
  // limit 4096, a file of 4097 bytes gives 4096, then 1, and fails, while one of 4096 ends on a
  // read of 0. Otherwise the request shrinks to what is left, for limit 5000 first 4096 and then
  // 904.
  while (whole || out.size() < limit) {
    const size_t want = whole ? sizeof chunk : std::min(sizeof chunk, limit - out.size());
    const ssize_t n = ::read(fd, chunk, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      result = FileRead::ReadFailed;
      break;
    }
    if (n == 0) break;
    if (out.size() + size_t(n) > limit) {
      result = FileRead::TooLarge;
      break;
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  // A failed read hands out no partial bytes.
  if (result != FileRead::Ok) out.clear();
  return result;
}

}  // namespace

FileRead readWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& out) {
  return readRegular(path, maxBytes, true, out);
}

FileRead readFileStart(const std::string& path, size_t count, std::vector<uint8_t>& out) {
  return readRegular(path, count, false, out);
}

FileRename renameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return FileRename::Ok;
  if (errno == EEXIST) return FileRename::Exists;
  if (errno != EINVAL && errno != ENOSYS) return FileRename::Failed;
  // A file system without the no-replace rename: look first.
  struct stat st {};
  // lstat, not stat, so that a dangling link of the new name counts as existing.
  if (::lstat(to.c_str(), &st) == 0) return FileRename::Exists;
  return std::rename(from.c_str(), to.c_str()) == 0 ? FileRename::Ok : FileRename::Failed;
}

bool replaceFile(const std::string& path, const uint8_t* data, size_t size) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return false;
  // In the same folder, since rename() cannot cross file systems; mkostemp puts the real name into
  // this buffer, which the rename and unlink then use.
  std::string temp = folder + "/." + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // Flushed before the rename, so that the new name does not reach the disk ahead of its data.
  bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace zd::os
