// The running processes of the system, as the process file system lists them: each process's id
// and the file name of its program (the last part of its first command-line word, or its
// command name when the command line is empty or unreadable).
#pragma once
#include <string>
#include <vector>

namespace zd::os {

struct ProcessEntry {
  int pid = 0;
  std::string name;
};

// Every process that can be read now; processes that end while the list is taken are left out.
// procRoot is the process file system's mount point (tests give a folder of their own).
std::vector<ProcessEntry> runningProcesses(const char* procRoot = "/proc");

}  // namespace zd::os
