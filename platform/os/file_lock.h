// An exclusive lock on a file that every program on the machine sees (flock): a program that
// holds it keeps every other out, also a second lock object of the same program, until it lets
// go or ends (the system lets go of the lock of a program that ends, also one that crashed).
#pragma once
#include <string>

namespace zd::os {

class FileLock {
 public:
  enum class Take {
    Taken,          // held from now on
    HeldElsewhere,  // another lock (of any program) holds the file: nothing changed
    Failed,         // the file cannot be made or opened, or it is neither a file nor a folder
  };

  FileLock() = default;
  // Lets go of a lock it holds.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on the file at path (created empty when missing) without waiting; a file
  // that may be read but not written locks as well, and so does a folder; a pipe or device of the
  // name never does (Failed, without waiting on it). A lock this object holds already is let go
  // first. The descriptor is not passed on to programs this one starts.
  Take tryTake(const std::string& path);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace zd::os
