#include "platform/os/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zd::os {

FileLock::~FileLock() { release(); }

FileLock::Take FileLock::tryTake(const std::string& path) {
  release();
  // Non-blocking, so that a pipe in the file's place cannot hang the caller in its open.
  constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0600);
  // A lock file the user may not write (left by a program run as another user) and a folder
  // still lock: flock needs only a descriptor, and the lock is never written.
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == EISDIR))
    fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
  if (fd < 0) return Take::Failed;
  // Only a regular file or a folder serves as the lock, never a pipe or a device of its name.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
    ::close(fd);
    return Take::Failed;
  }
  // flock, not a record lock: record locks never conflict inside one process.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    return held ? Take::HeldElsewhere : Take::Failed;
  }
  fd_ = fd;
  return Take::Taken;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // lets go of the lock
  fd_ = -1;
}

}  // namespace zd::os
