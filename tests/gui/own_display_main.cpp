// Runs a test program on an X server of its own under a window manager (PrivateDisplay) and ends
// with the program's exit status, ending the server with it:
//   zd_own_display <program> [arguments...]
// A whole run of a program that needs an X server then holds no display other tests wait for.
// Where no server of its own can be started, the program runs on the display it was given.
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tests/gui/x11_test_server.h"

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [arguments...]\n", argv[0]);
    return 2;
  }
  zd::test::PrivateDisplay display;
  std::string why;
  if (display.start({}, why))
    std::printf("zd_own_display: %s runs on display %s\n", argv[1], display.name().c_str());
  else
    std::printf("zd_own_display: no display of its own (%s): %s runs on the display given\n",
                why.c_str(), argv[1]);
  std::fflush(stdout);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[1], nullptr, nullptr, argv + 1, environ) != 0) {
    std::perror(argv[1]);
    return 127;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
