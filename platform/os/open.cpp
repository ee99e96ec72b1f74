/*
 * Launches programs through posix_spawnp and keeps track of the xdg-open runs left in the
 * background. Each background start first collects finished children, then records the new one
 * with its start time; early error exits become failure records that takeOpenFailures hands out.
 * One mutex guards both the child list and the failure list, while the replaceable opener is a
 * separate atomic pointer.
 */
#include "platform/os/open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <utility>

extern char** environ;

namespace zd::os {
namespace {

using Clock = std::chrono::steady_clock;

// An xdg-open started in the background and not yet collected.
struct BackgroundOpen {
  pid_t pid;
  std::string target;
  Clock::time_point started;
};

std::mutex g_openLock;
std::vector<BackgroundOpen> g_children;
std::vector<OpenFailure> g_failures;  // not yet taken

OpenFailureReason reasonOfExitCode(int code) {
  switch (code) {
    case 2: return OpenFailureReason::NotFound;
    case 3: return OpenFailureReason::NoApplication;
    default: return OpenFailureReason::Failed;
  }
}

// Collects the background children that have finished (no zombies accumulate) and keeps the
// failures among them. Under g_openLock.
void reapFinishedChildren() {
  for (size_t i = 0; i < g_children.size();) {
    int status = 0;
    pid_t r = ::waitpid(g_children[i].pid, &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
      continue;
    }
    // Finished, or already collected by someone else (SIGCHLD ignored: no status to read).
    const BackgroundOpen& child = g_children[i];
    const bool early =
        Clock::now() - child.started < std::chrono::milliseconds(kOpenFailureWindowMs);
    // Without the child's own status there is nothing to judge. A run ended by a signal has no
    // exit code, so the shell's convention is used: signal 9 is recorded as 137.
    if (r == child.pid && early) {
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        g_failures.push_back(
            {child.target, reasonOfExitCode(WEXITSTATUS(status)), WEXITSTATUS(status)});
      else if (WIFSIGNALED(status))
        g_failures.push_back({child.target, OpenFailureReason::Failed, 128 + WTERMSIG(status)});
    }
    // The last child fills the freed slot, so the index stays put and that child is examined next.
    g_children[i] = std::move(g_children.back());
    g_children.pop_back();
  }
}

bool spawnInBackground(const std::vector<std::string>& argv, const std::string& target) {
  std::lock_guard<std::mutex> lock(g_openLock);
  reapFinishedChildren();
  pid_t pid = spawnProgram(argv);
  if (pid < 0) return false;
  g_children.push_back({pid, target, Clock::now()});
  return true;
}

std::atomic<Opener> g_opener{nullptr};

}  // namespace

pid_t spawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the caller's strings, which must stay unchanged until the spawn call
  // returns.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return -1;
  // Blocked and ignored signals survive an exec, so without this reset the new program would
  // inherit the calling thread's mask and the signals this process ignores.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : -1;
}

int waitProgram(pid_t pid) {
  if (pid <= 0) return -1;
  int status = 0;
  pid_t r;
  // A signal handler can interrupt the wait, which says nothing about the child, so it is retried.
  do {
    r = ::waitpid(pid, &status, 0);
  } while (r < 0 && errno == EINTR);
  if (r != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void setOpener(Opener opener) { g_opener.store(opener, std::memory_order_release); }

bool openDocument(const std::string& target) {
  if (target.empty()) return false;
  std::vector<std::string> argv{"xdg-open", target[0] == '-' ? "./" + target : target};
  Opener opener = g_opener.load(std::memory_order_acquire);
  if (opener ? opener(argv) : spawnInBackground(argv, target)) return true;
  // spawnInBackground has released the lock by now; holding it across that call would deadlock, as
  // the mutex is not recursive.
  std::lock_guard<std::mutex> lock(g_openLock);
  g_failures.push_back({target, OpenFailureReason::NoOpener, 0});
  return false;
}

std::vector<OpenFailure> takeOpenFailures() {
  std::lock_guard<std::mutex> lock(g_openLock);
  if (!g_children.empty()) reapFinishedChildren();
  return std::exchange(g_failures, {});
}

}  // namespace zd::os
