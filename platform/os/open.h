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
// an empty target or when the opener could not start the program.
bool openDocument(const std::string& target);

}  // namespace zd::os
