// The player's command line: the DOS command-line words (picture path 1,
// picture path 2, the mouse switch), plus options of our own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos.h"
#include "startup/command_line.h"
#include "startup/system.h"

namespace vexal::frontends {

struct PlayerOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool text = false;
  bool json = false;  // driven through line-delimited JSON (docs/json.md)
  std::optional<int> scale;  // the window's size, 640*scale x 480*scale
  bool fullscreen = false;
  bool no_mouse = false;  // the window gives the game no mouse unless /M asks
  std::optional<std::string> game_dir;
  // The directory each drive letter stands for (--drive X=DIR, --drive-a
  // DIR), by upper-case letter.
  std::map<char, std::string> drives;
  std::optional<std::string> save_dir;
  // --resume (true) or --no-resume (false); unset, an interactive run asks.
  std::optional<bool> resume;
  bool autosave = false;
  std::optional<std::string> keys_file;
  std::optional<std::string> printer_file;
  std::optional<std::string> screenshot_file;
  std::optional<std::string> screenshots_dir;
  std::optional<std::uint16_t> seed;
  std::optional<std::uint64_t> max_instructions;
  // The words that are not options, in order: they form the DOS command tail.
  std::vector<std::string> words;

  // The command tail as DOS would hand it over: a blank, then the words
  // separated by blanks.
  std::string CommandTail() const;
  // With --game, the picture paths of the game's folder, handed to the
  // system whole rather than through the tail, which would split a folder's
  // name at a blank or a comma; the words then follow them.
  std::optional<startup::PicturePaths> GamePicturePaths() const;
  // The directories of the drives: those given, and drive A: for the
  // game's folder unless it is given: the --game folder, or the folder of
  // picture path 1 (when that names one and no drive).
  std::map<char, std::filesystem::path> DriveDirectories() const;
  // With --save-dir, the drive that saved games go through, so that the
  // game's names are opened in the save directory and nowhere else: the
  // last letter that no --drive takes (the parser refuses a command line
  // that takes them all).
  std::optional<char> SaveDrive() const;
  // The host folder of picture path 1, without --game: where the game's
  // files are read, and what drive A: stands for.
  std::optional<std::string> PicturePathFolder() const;
  // The name of the game's folder, for the window's title: the last
  // component of --game or of picture path 1's folder, else of the current
  // directory; empty when none can be found.
  std::string GameFolderName() const;
  // The words with the mouse switch added where none is given, as the
  // window does unless --no-mouse: a window's player expects the mouse to
  // work. A switch word that is given stays as it is.
  void AddMouseSwitch();
  // What the command line tells the system: the command tail, the picture
  // paths, the seed, the instruction limit and the drive of saved games.
  startup::SystemOptions ToSystemOptions() const;
  // Whether the run wants the window: not with --headless or --text, nor
  // with a key script, which types for a headless run.
  bool WantsWindow() const { return !headless && !keys_file; }
};

// The time of day now, for the machine's clock at the start.
platform::DosTime LocalTimeOfDay();

struct ParseResult {
  PlayerOptions options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParsePlayerOptions(const std::vector<std::string_view>& args);

extern const std::string_view kPlayerUsage;

}  // namespace vexal::frontends
