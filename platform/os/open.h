// Starting other programs with an argument vector (never through a shell) and opening a
// document, folder or web address in the user's default application with xdg-open.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace zd::os {

// Starts argv[0], searched on PATH, with exactly these arguments; each argument reaches the
// program literally. Signal mask and dispositions are reset in the child. Returns the child's
// process id, or -1 when nothing was started.
pid_t spawnProgram(const std::vector<std::string>& argv);

// Waits for a child started by spawnProgram; its exit status, or -1 when it did not exit
// normally or cannot be waited for.
int waitProgram(pid_t pid);

// Receives the argument vector of each open request; true when the program was started.
using Opener = bool (*)(const std::vector<std::string>& argv);

// Replaces the opener (tests record the requests); nullptr restores the real one, which starts
// the program in the background and collects finished children at later requests.
void setOpener(Opener opener);

// Opens a document, folder or address in its default application: xdg-open <target>. A target
// that begins with '-' is passed as "./-..." so that it is never read as an option. False for
// an empty target or when the opener could not start the program. Whatever did not open is
// kept for takeOpenFailures, so that the window can say so.
bool openDocument(const std::string& target);

// Why a document, folder or address did not open.
enum class OpenFailureReason {
  NoOpener,       // xdg-open could not be started: it is not installed
  NotFound,       // xdg-open: the file or folder does not exist (its exit code 2)
  NoApplication,  // xdg-open found nothing to open it with (its exit code 3)
  Failed,         // xdg-open, or what it started, failed (any other exit code)
};

struct OpenFailure {
  std::string target;
  OpenFailureReason reason = OpenFailureReason::NoOpener;
  int exitCode = 0;  // of xdg-open; 0 when it did not start
};

// An xdg-open run that ends with an error later than this after its start was an application
// that the user used and closed, not an open that failed: it is not reported.
inline constexpr int kOpenFailureWindowMs = 20000;

// The opens that failed since the last call, oldest first: those whose opener could not start,
// and the xdg-open runs started in the background that have since ended with an error. Collects
// the runs that have ended; never waits.
std::vector<OpenFailure> takeOpenFailures();

}  // namespace zd::os
