// `vexal-make game SRCDIR -o OUTDIR`: a game folder from a source folder in
// one step, without CMake. The source folder holds the program (every
// *.s, assembled in the order of their names, the first one's code at
// 0x40), messages.txt, and optionally pictures.txt with its images. The
// program is assembled with vexal.inc, written afresh from the system's
// own table of services, and the game runtime's includes
// (game_macros.inc, game_output.inc, game_runtime.inc) on its include
// path, then the source folder itself.
//
// Nothing is written until every part has compiled, so a failed build
// leaves the output folder as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vexal::make {

inline constexpr char kMessagesSourceName[] = "messages.txt";
inline constexpr char kPicturesManifestName[] = "pictures.txt";

struct GameBuildOptions {
  std::filesystem::path source_directory;
  std::filesystem::path output_directory;
  // Where the game runtime's includes are (RuntimeIncludeDirectory), and
  // any the author adds with -I, searched before the source folder.
  std::vector<std::filesystem::path> include_directories;
};

struct GameBuild {
  std::vector<std::string> summary;   // for standard output
  std::vector<std::string> warnings;  // FILE:LINE: warning: ..., for standard error
  std::string error;                  // set: nothing was written
  bool error_at_source = false;       // the error starts with the source's FILE:LINE: or FOLDER:
};

GameBuild BuildGame(const GameBuildOptions& options);

// The folder of the game runtime's includes for the vexal-make at
// `executable`: installed, PREFIX/share/vexal/include beside PREFIX/bin;
// in the build tree, BUILD/share/vexal/include, where the build copies
// them. Nothing when neither holds game_runtime.inc.
std::optional<std::filesystem::path> RuntimeIncludeDirectory(const std::filesystem::path& executable);

// The places RuntimeIncludeDirectory looks, for a message that none held it.
std::vector<std::filesystem::path> RuntimeIncludeCandidates(const std::filesystem::path& executable);

}  // namespace vexal::make
