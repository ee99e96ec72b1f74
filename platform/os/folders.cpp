/*
 * Finds the user's, the system's and the program's own folders, and reads two kinds of small text
 * file in the configuration folder. Environment values come in through an EnvLookup, so a caller
 * can supply its own. homeFolder backs the data and configuration lookups, and the configuration
 * folder in turn leads desktopFolder and readKeyFileValue to their files. Lookups of a single
 * folder return an empty string when they find none.
 */
#include "platform/os/folders.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/os/files.h"

namespace zd::os {
namespace {

constexpr size_t kMaxSmallFile = 64 * 1024;  // user-dirs.dirs and key files are a few lines

bool isAbsolute(const std::optional<std::string>& value) {
  return value && !value->empty() && (*value)[0] == '/';
}

// Reads the start of a small text file (up to kMaxSmallFile bytes); false when it cannot be
// opened as a regular file or read.
bool readSmallFile(const std::string& path, std::string& text) {
  std::vector<uint8_t> bytes;
  if (readFileStart(path, kMaxSmallFile, bytes) != FileRead::Ok) return false;
  text.assign(bytes.begin(), bytes.end());
  return true;
}

std::string dirName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  // Keeps the root: "/x" lies in "/", not in an empty path.
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Does nothing: only its address matters, as it lies in the module this code was linked into.
void anchorForModuleLookup() {}

}  // namespace

EnvLookup processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

std::string homeFolder(const EnvLookup& env) {
  std::optional<std::string> home = env("HOME");
  if (home && !home->empty()) return *home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it has no fixed limit; 16 KiB then serves.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd pw {};
  struct passwd* result = nullptr;
  // getpwuid_r also returns 0 for a user without an entry, and only result tells. pw_dir points
  // into buffer, so it is returned as a string copy.
  if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result &&
      result->pw_dir && result->pw_dir[0] == '/')
    return result->pw_dir;
  return {};
}

std::string userDataHome(const EnvLookup& env) {
  std::optional<std::string> xdg = env("XDG_DATA_HOME");
  // An unset, empty or relative value is passed over for the default under home.
  if (isAbsolute(xdg)) return *xdg;
  std::string home = homeFolder(env);
  return home.empty() ? std::string() : home + "/.local/share";
}

std::string userConfigHome(const EnvLookup& env) {
  std::optional<std::string> xdg = env("XDG_CONFIG_HOME");
  if (isAbsolute(xdg)) return *xdg;
  std::string home = homeFolder(env);
  return home.empty() ? std::string() : home + "/.config";
}

std::vector<std::string> systemDataFolders(const EnvLookup& env) {
  auto parse = [](const std::string& list) {
    std::vector<std::string> folders;
    size_t pos = 0;
    // Entries are trimmed, then kept when absolute and new: "/a/:b::/a" gives just "/a". With <=
    // an empty list still passes once, then pos is 1 and the loop ends.
    while (pos <= list.size()) {
      size_t end = list.find(':', pos);
      if (end == std::string::npos) end = list.size();
      std::string entry = list.substr(pos, end - pos);
      pos = end + 1;
      while (entry.size() > 1 && entry.back() == '/') entry.pop_back();
      if (entry.empty() || entry[0] != '/') continue;
      bool seen = false;
      for (const std::string& f : folders) seen = seen || f == entry;
      if (!seen) folders.push_back(entry);
    }
    return folders;
  };
  std::optional<std::string> list = env("XDG_DATA_DIRS");
  std::vector<std::string> folders = list ? parse(*list) : std::vector<std::string>();
  // Unset, empty or nothing usable in it: the defaults.
  return folders.empty() ? parse("/usr/local/share:/usr/share") : folders;
}

// Scans line by line without stopping at a hit, so the last usable entry wins and a broken one
// after it changes nothing. An entry reads NAME="value" with blanks allowed in front only; text
// after the closing quote is ignored.
std::string parseUserDirsEntry(const std::string& text, const std::string& name,
                               const std::string& home) {
  std::string found;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end + 1;

    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] == '#') continue;
    if (line.compare(i, name.size(), name) != 0) continue;
    i += name.size();
    // Rejects longer names that merely begin with this one, since the compare covered only
    // name.size() characters.
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    if (i >= line.size() || line[i] != '"') continue;
    ++i;
    // The quoted value; a backslash takes the next character literally. Nothing but a leading
    // $HOME is expanded. A NUL or another control character makes the entry invalid: no folder
    // name holds one, and a path cut short at a NUL names another folder.
    std::string value;
    bool closed = false;
    bool valid = true;
    for (; i < line.size(); ++i) {
      char c = line[i];
      if (c == '\\' && i + 1 < line.size())
        c = line[++i];
      else if (c == '"') {
        closed = true;
        break;
      }
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) valid = false;
      value.push_back(c);
    }
    if (!closed || !valid) continue;
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
      if (home.empty()) continue;
      // Drops the five characters of "$HOME": "$HOME/Desk/" ends up as "/Desk", and "$HOME/" as
      // nothing, so the result is home itself.
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.back() == '/') rest.pop_back();
      found = home + rest;
    } else if (!value.empty() && value[0] == '/') {
      found = value;
    }
  }
  return found;
}

std::string desktopFolder(const EnvLookup& env) {
  std::string home = homeFolder(env);
  std::string config = userConfigHome(env);
  std::string text;
  if (!config.empty() && readSmallFile(config + "/user-dirs.dirs", text)) {
    std::string dir = parseUserDirsEntry(text, "XDG_DESKTOP_DIR", home);
    if (!dir.empty()) return dir;
  }
  return home.empty() ? std::string() : home + "/Desktop";
}

std::string moduleFolder() {
  Dl_info info{};
  struct link_map* map = nullptr;
  if (dladdr1(reinterpret_cast<void*>(&anchorForModuleLookup), &info,
              reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
    return {};
  std::string file;
  if (map && map->l_name && map->l_name[0] != '\0') {
    // A shared library: the name it was loaded under, made absolute.
    char resolved[PATH_MAX];
    file = ::realpath(map->l_name, resolved) ? resolved : map->l_name;
  } else {
    // The main program: its name in the link map is empty and argv[0] may be relative.
    char exe[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    // readlink adds no terminating NUL, hence the explicit length.
    file.assign(exe, static_cast<size_t>(n));
  }
  return dirName(file);
}

bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  size_t pos = 0;
  // Makes each parent before its child: for "/a/b" the search starts past the leading slash, so
  // the parts are "/a" and then "/a/b", where pos becomes npos and ends the loop.
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    std::string part = path.substr(0, pos);
    if (part.empty()) continue;
    // EEXIST is expected for parents already there, and may also mean a file; the closing stat()
    // settles that for the full path.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Looks for valueName= at the very start of a line and keeps the last non-empty value: after
// "id=7", a line "id=" still leaves 7. value is written only on a hit, so a caller's default
// survives the other results.
KeyLookup readKeyFileValue(const EnvLookup& env, const std::string& keyName,
                           const std::string& valueName, std::string& value) {
  std::string config = userConfigHome(env);
  std::string text;
  if (config.empty() || !readSmallFile(config + "/" + keyName + ".key", text))
    return KeyLookup::KeyMissing;
  std::string prefix = valueName + "=";
  KeyLookup result = KeyLookup::ValueMissing;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    if (text.compare(pos, prefix.size(), prefix) == 0) {
      std::string v = text.substr(pos + prefix.size(), end - pos - prefix.size());
      // Lets files with CRLF line ends give the same value.
      if (!v.empty() && v.back() == '\r') v.pop_back();
      if (!v.empty() && v.find('\0') == std::string::npos) {
        value = v;
        result = KeyLookup::Found;
      }
    }
    pos = end + 1;
  }
  return result;
}

}  // namespace zd::os
