// DOS file names on the host's file system.
//
// DOS matches names without regard to case, so each component of a name is
// looked up in its directory: the exact spelling first, else the one entry
// that matches with ASCII letters folded (the first in sorted order if there
// are several). Both "\" and "/" separate components; "." and ".." work,
// but ".." cannot climb above a drive's root.
//
// Where a name starts:
//   "X:..."    the directory configured for drive X (drive A defaults to
//              the current directory; any other drive without a directory
//              is not there, and its names fail as a missing directory);
//              with or without a "\" after the colon, since each drive's
//              current directory is its root;
//   "\..."     the root of the host's file system;
//   otherwise  the configured current directory.
//
// Names are used as given otherwise: no 8.3 shortening, no upper-casing of
// created files.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "machine/machine_config.h"
#include "platform/dos.h"

namespace vexal::machine {

enum class NameUse {
  kExisting,  // the file must exist (open)
  kCreate,    // the file may be new; its directory must exist (create)
};

// The drive that `name` starts with, as an upper-case letter; none when it
// names no drive.
std::optional<char> DriveOf(std::string_view name);

// The directory that drive `drive` (upper case) stands for; none when the
// drive is not there.
std::optional<std::filesystem::path> DriveDirectory(char drive, const MachineConfig& config);

// The host path of DOS name `name`, or kPathNotFound (a directory of the name
// is missing, or the drive has no directory) or kFileNotFound (an existing
// file was wanted and there is none).
platform::DosResult<std::filesystem::path> ResolveDosName(std::string_view name, const MachineConfig& config,
                                                          NameUse use);

}  // namespace vexal::machine
