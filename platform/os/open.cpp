#include "platform/os/open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>

extern char** environ;

namespace zd::os {
namespace {

std::mutex g_childrenLock;
std::vector<pid_t> g_children;  // started in the background, not yet collected

// Collects the background children that have finished (no zombies accumulate).
void reapFinishedChildren() {
  std::lock_guard<std::mutex> lock(g_childrenLock);
  for (size_t i = 0; i < g_children.size();) {
    int status = 0;
    pid_t r = ::waitpid(g_children[i], &status, WNOHANG);
    if (r == 0 || (r < 0 && errno == EINTR)) {
      ++i;
    } else {  // finished, or already collected by someone else (e.g. SIGCHLD ignored)
      g_children[i] = g_children.back();
      g_children.pop_back();
    }
  }
}

bool spawnInBackground(const std::vector<std::string>& argv) {
  reapFinishedChildren();
  pid_t pid = spawnProgram(argv);
  if (pid < 0) return false;
  std::lock_guard<std::mutex> lock(g_childrenLock);
  g_children.push_back(pid);
  return true;
}

std::atomic<Opener> g_opener{nullptr};

}  // namespace

pid_t spawnProgram(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return -1;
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
  return opener ? opener(argv) : spawnInBackground(argv);
}

}  // namespace zd::os
