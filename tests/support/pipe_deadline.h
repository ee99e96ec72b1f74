// A piece of work beside a pipe (a FIFO) in a file's place, run on a thread of its own with a
// deadline: work that waits on the pipe past the deadline is let go by giving the pipe the other
// end it waits for, so that such a fault fails the test instead of hanging it.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace zd::test {

// What the work would do with the pipe if it opened it.
enum class PipeUse { Reads, Writes };

// Runs work and returns true when it ended within the deadline. Otherwise the pipe is opened at
// both ends without waiting: a reader waiting in its open goes on and then reads the end of the
// file (the pipe is closed again first), a writer waiting in its open goes on and writes into
// the pipe's buffer (the pipe stays open until the work is done).
inline bool endsBesidePipe(const std::string& pipe, PipeUse use, const std::function<void()>& work,
                           int deadlineMs = 30000) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
  while (!done.load() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const bool inTime = done.load();
  int holder = inTime ? -1 : ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (holder >= 0 && use == PipeUse::Reads) {
    ::close(holder);
    holder = -1;
  }
  worker.join();
  if (holder >= 0) ::close(holder);
  return inTime;
}

}  // namespace zd::test
