// The check for the boards' own loader program on the user's desktop. While that program runs it
// holds the bootloader, so the firmware page disables UPDATE and asks the user to close it. The
// standalone program also brings the loader's window to the front and asks it to close; it acts
// only on windows that belong to a loader process (the window's process id), never on another
// program's window whose title merely contains the loader's name.
//
// What the check reads of the system (processes, top-level windows) is behind LoaderSystem, so
// tests give lists of their own; systemLoaderSystem() is the real one (the process file system,
// and the X server when the caller asks for windows).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The loader program's name as the page shows it ("Close Teensy.exe").
inline constexpr const char* kLoaderProgramName = "teensy.exe";
// What the title of the loader's window contains (compared with case).
inline constexpr const char* kLoaderWindowTitle = "Teensy";

struct LoaderProcess {
  int pid = 0;
  std::string name;  // the program's file name
};

struct LoaderWindow {
  uint32_t id = 0;
  int pid = 0;  // 0 when the window does not say which process it belongs to
  std::string title;
};

class LoaderSystem {
 public:
  virtual ~LoaderSystem() = default;
  virtual std::vector<LoaderProcess> processes() = 0;
  virtual std::vector<LoaderWindow> topLevelWindows() = 0;
  // Keeps the window above the others (not moved, not resized) and activates it.
  virtual void bringToFront(uint32_t window) = 0;
  virtual void askToClose(uint32_t window) = 0;
  virtual void pauseMs(int ms) = 0;
};

// Whether a program file name is the loader's: "teensy.exe" or "teensy" (as it is called on
// this system), compared without regard to case.
bool isLoaderProgramName(const std::string& name);

class LoaderCheck {
 public:
  virtual ~LoaderCheck() = default;
  // True while a loader process runs.
  virtual bool isTeensyLoaderRunning() = 0;
};

struct LoaderCheckOptions {
  // The standalone program's variant: also bring every loader process's first window whose
  // title contains "Teensy" to the front, pause, and ask it to close.
  bool closeLoaderWindow = false;
  int pauseBeforeCloseMs = 100;
};

class SystemLoaderCheck : public LoaderCheck {
 public:
  // The system is not owned and outlives the check.
  SystemLoaderCheck(LoaderSystem& system, const LoaderCheckOptions& options);
  bool isTeensyLoaderRunning() override;

 private:
  LoaderSystem& system_;
  const LoaderCheckOptions options_;
};

// The real system: processes from the process file system; windows from the X server, only
// when withWindows (the plug-in asks for none).
std::unique_ptr<LoaderSystem> makeSystemLoaderSystem(bool withWindows);

// The process-wide check on the real system: the plug-in's (processes only) or the standalone
// program's (which also asks the loader's window to close). Created on first use, GUI thread.
LoaderCheck& systemLoaderCheck(bool standalone);
