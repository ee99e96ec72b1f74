// Where the editor finds a box's firmware file and the key that deciphers it: the firmware
// folders of AppFolders (the user's own first, then the install folder when its value names one,
// then the package's shared folders), searched in order; the first folder that holds the file
// wins. The firmware page says both the user's and the shared folder when none holds it.
#pragma once
#include <string>

#include "app/app_folders.h"

// The first firmware folder's file of the box ("<model code>/<colour name>.hex" below the
// folder) that is a regular file and opens for reading; empty when none holds it or the type
// code and colour name no file.
std::string findFirmwareFile(AppFolders& folders, int typeCode, int colourIndex);

// The key for a firmware file: "firmware.key" in the firmware folder that holds the file (the
// folder itself, above the file's model folder) when there is one there, else the first firmware
// folder's; empty when no folder holds one. An empty path looks in the folders only.
std::string findFirmwareKey(AppFolders& folders, const std::string& firmwarePath);

// The status text of the firmware page when no folder holds the box's file: the file's name,
// and on a second line where to put it, the user's own folder (the home folder written "~") or
// the shared one (the first shared folder that exists, else the last of them, by default
// /usr/share/zandrel/firmware).
std::string missingFirmwareText(AppFolders& folders, int typeCode, int colourIndex);
