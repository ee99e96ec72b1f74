// The user's folders as the XDG base-directory rules give them, the folder of the module that
// holds this code, folder creation, and the per-user key files that stand in for registry keys.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zd::os {

// Looks up one environment variable; empty optional when it is not set. Tests pass their own
// lookup so that no test touches the process environment.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The lookup that reads the process environment.
EnvLookup processEnvironment();

// $HOME, else the home folder of the user's account; empty when neither is known.
std::string homeFolder(const EnvLookup& env);

// $XDG_DATA_HOME when it is an absolute path, else ~/.local/share; empty without a home folder.
std::string userDataHome(const EnvLookup& env);

// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config; empty without a home folder.
std::string userConfigHome(const EnvLookup& env);

// The shared data folders to search after the user's own, most important first: the absolute
// entries of $XDG_DATA_DIRS (a colon-separated list; relative entries are skipped), or
// /usr/local/share and /usr/share when it is unset or names no absolute folder. Trailing slashes
// are dropped and repeats kept out.
std::vector<std::string> systemDataFolders(const EnvLookup& env);

// XDG_DESKTOP_DIR from user-dirs.dirs in the config home ("$HOME/..." or an absolute path),
// else ~/Desktop; empty without a home folder.
std::string desktopFolder(const EnvLookup& env);

// Parses the text of a user-dirs.dirs file and returns the named entry with $HOME replaced by
// `home`; empty when the entry is missing or not in one of the two accepted forms.
std::string parseUserDirsEntry(const std::string& text, const std::string& name,
                               const std::string& home);

// Folder of the executable or shared library that contains this code (in the plug-in: the
// plug-in's own file), without a trailing '/'; empty when it cannot be found.
std::string moduleFolder();

// Creates the folder and any missing parents (new folders get mode 0700). True when the folder
// exists afterwards.
bool makeFolders(const std::string& path);

// Result of reading one value of a key file.
enum class KeyLookup { KeyMissing, ValueMissing, Found };

// Reads value `valueName` from the key file "<config home>/<keyName>.key", whose lines have the
// form NAME=value. No readable key file: KeyMissing; file without a non-empty NAME line:
// ValueMissing; otherwise Found with the value (up to the line end) in `value`.
KeyLookup readKeyFileValue(const EnvLookup& env, const std::string& keyName,
                           const std::string& valueName, std::string& value);

}  // namespace zd::os
