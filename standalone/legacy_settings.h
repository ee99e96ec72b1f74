// The settings file that earlier versions of the program kept for all users of the machine,
// "ZD_Tarsa.cfg" in the all-users data folder: a start copies it, under the same name, into the
// user's data folder when only the old one exists. Nothing reads the copy; it is kept for the
// user.
#pragma once
#include <string>
#include <vector>

#include "app/app_folders.h"
#include "platform/os/folders.h"

inline constexpr const char* kLegacySettingsFileName = "ZD_Tarsa.cfg";

// The all-users data folders, most important first: each absolute entry of $XDG_DATA_DIRS (else
// /usr/local/share and /usr/share) followed by "/Velmoor".
std::vector<std::string> allUsersDataFolders(const zd::os::EnvLookup& env);

// Copies the first all-users legacy file that can be read into the user's data folder (created
// when missing) when the data folder has none yet; an existing copy is never overwritten. True
// when a file was copied.
bool copyLegacySettings(AppFolders& folders, const zd::os::EnvLookup& env);
