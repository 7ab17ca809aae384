/*
 * Turns the arguments into a PlayerOptions and derives from it what the system is started with.
 * ParsePlayerOptions fills the fields in one pass and leaves the checks between options to its
 * end. The const methods work out their results afresh on each call from words, drives, game_dir
 * and save_dir. AddMouseSwitch changes words, so it has to run before ToSystemOptions for the
 * switch to reach the command tail. SaveDrive ties two results together: the letter it picks is
 * both the system's save directory and an entry in DriveDirectories.
 */
#include "player_options.h"

#include <algorithm>
#include <charconv>
#include <ctime>

#include "startup/game_files.h"

namespace vexal::frontends {

const std::string_view kPlayerUsage =
    "usage: vexal [OPTIONS] [PICTURE-PATH-1 [PICTURE-PATH-2 [/M]]]\n"
    "\n"
    "Plays the game whose files lie beside PICTURE-PATH-1 (or in the current\n"
    "directory; given no game, an installed vexal plays its demo). The words\n"
    "may also be separated by commas; a third word whose second letter is M\n"
    "(such as /M) drives the pointer with the mouse, as the window does unless\n"
    "--no-mouse.\n"
    "It plays in a window; where none can be opened, in text on a terminal,\n"
    "otherwise headless.\n"
    "\n"
    "Options:\n"
    "  --game DIR              play the game in DIR (DIR/DISK1.PIX, DIR/DISK2.PIX)\n"
    "  --drive X=DIR           drive X: stands for DIR (any letter; once a drive);\n"
    "                          unmapped, A: is the game's directory (that of\n"
    "                          --game or PICTURE-PATH-1) or the current one, and\n"
    "                          the other drives are not there\n"
    "  --drive-a DIR           the same as --drive A=DIR\n"
    "  --save-dir DIR          where saved games go (default: $XDG_DATA_HOME/vexal/\n"
    "                          GAME/, else ~/.local/share/vexal/GAME/, GAME being\n"
    "                          the name of the game's folder)\n"
    "  --resume, --no-resume   go on from where the last run was left, or not,\n"
    "                          without asking (a window or a terminal asks)\n"
    "  --autosave              a run driven by a key script or piped input keeps\n"
    "                          a snapshot to resume from, as a person's run does\n"
    "  --headless              run without a window\n"
    "  --scale N               a window of 640N x 480N pixels (N from 1 to 8)\n"
    "  --fullscreen            start in full screen (Alt+Enter or F11 switches)\n"
    "  --no-mouse              no mouse for the game in the window unless /M\n"
    "  --text                  play in text on this terminal (implies --headless)\n"
    "  --json                  events and commands as JSON lines on standard output\n"
    "                          and input, for programs (implies --headless)\n"
    "  --keys FILE             type the keys of a key script (implies --headless)\n"
    "  --printer FILE          attach a printer that writes to FILE\n"
    "  --screenshot FILE       write the screen as a PNG at the end of the run\n"
    "  --screenshots DIR       write the screen as DIR/wait-0001.png, ... each time\n"
    "                          the game waits for a key or a line\n"
    "  --seed N                start the random numbers from N (0 to 65535)\n"
    "  --max-instructions N    stop after N instructions of the game\n"
    "  -h, --help              show this help\n"
    "  --version               show the version\n"
    "\n"
    "In text and in key scripts, a line \\undo, \\redo or \\help is for the player\n"
    "(\\\\ gives the game a line that starts with \\); in the window Ctrl+Z and\n"
    "Ctrl+Y undo and redo, and Shift+PgUp and the mouse wheel show earlier text.\n";

namespace {

// The usage text and the error message of --scale spell this limit out, so they change with it.
constexpr int kMaxScale = 8;
constexpr char kFloppyDrive = 'A';
constexpr std::string_view kMouseSwitch = "/M";

// Folds ASCII letters only, whatever the locale; ParseDrive relies on it for its range check from
// A to Z.
char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// "X=DIR", or "X:=DIR" as a drive is written.
bool ParseDrive(std::string_view text, char& drive, std::string& directory) {
  if (text.empty()) return false;
  drive = UpperCase(text[0]);
  // For "d:=/games", drive is D and rest goes from ":=/games" to "=/games". A rest of "=" alone is
  // refused, as it names no directory. On failure drive may already have been written, while
  // directory is set only on success.
  std::string_view rest = text.substr(1);
  if (rest.starts_with(':')) rest.remove_prefix(1);
  if (drive < 'A' || drive > 'Z' || !rest.starts_with('=') || rest.size() < 2) return false;
  directory = std::string(rest.substr(1));
  return true;
}

template <class T>
bool ParseNumber(std::string_view text, T& value) {
  // from_chars skips no blanks and takes no plus sign, and it reports a number too large for T as
  // an error. The test of end refuses trailing characters, so "12x" fails although 12 was read.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

startup::SystemOptions PlayerOptions::ToSystemOptions() const {
  startup::SystemOptions system_options;
  system_options.command_tail = CommandTail();
  system_options.picture_paths = GamePicturePaths();
  system_options.seed = seed;
  system_options.max_instructions = max_instructions;
  // The system gets a drive such as "Z:" and not the host path; DriveDirectories maps that same
  // letter to save_dir.
  if (const auto save_drive = SaveDrive()) system_options.save_directory = std::string(1, *save_drive) + ":";
  return system_options;
}

platform::DosTime LocalTimeOfDay() {
  // std::time counts whole seconds, so the last field stays 0.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {static_cast<std::uint8_t>(local.tm_hour), static_cast<std::uint8_t>(local.tm_min),
          static_cast<std::uint8_t>(local.tm_sec), 0};
}

std::string PlayerOptions::CommandTail() const {
  std::string tail;
  // Each word brings its own blank in front, so an empty word still leaves one: "", "" and "/M"
  // give three blanks and then /M.
  for (const std::string& word : words) tail += " " + word;
  return tail.empty() ? std::string(" ") : tail;
}

std::optional<startup::PicturePaths> PlayerOptions::GamePicturePaths() const {
  if (!game_dir) return std::nullopt;
  std::string dir = *game_dir;
  // A relative folder such as "c:x" would read as a drive.
  if (dir.size() >= 2 && dir[1] == ':') dir = "./" + dir;
  // back() needs a non-empty dir, which the parser ensures by refusing an empty --game. A folder
  // "c:x" ends up as "./c:x/DISK1.PIX".
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  return startup::PicturePaths{dir + "DISK1.PIX", dir + "DISK2.PIX"};
}

std::map<char, std::filesystem::path> PlayerOptions::DriveDirectories() const {
  std::map<char, std::filesystem::path> directories(drives.begin(), drives.end());
  if (game_dir) {
    // try_emplace leaves an A: given by --drive or --drive-a as it is.
    directories.try_emplace(kFloppyDrive, *game_dir);
  } else if (const std::optional<std::string> folder = PicturePathFolder()) {
    directories.try_emplace(kFloppyDrive, *folder);
  }
  // Plain assignment overwrites nothing here: SaveDrive picks a letter that is not in drives, and
  // never A.
  if (const auto save = SaveDrive()) directories[*save] = *save_dir;
  return directories;
}

std::optional<std::string> PlayerOptions::PicturePathFolder() const {
  // The path is taken from the parsed tail and not from words[0], because one word may hold
  // several separated by commas. A path with a drive letter is left out, since that drive already
  // decides where it lies.
  const std::string path1 = startup::ParseCommandTail(CommandTail()).picture_path1;
  if (path1.empty() || (path1.size() >= 2 && path1[1] == ':')) return std::nullopt;
  std::string folder = startup::DirectoryPrefix(path1);
  // A bare file name has no folder part; A: then stays unmapped here, and GameFolderName falls
  // back to the current directory.
  if (folder.empty()) return std::nullopt;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return folder;
}

std::string PlayerOptions::GameFolderName() const {
  std::error_code error;
  std::filesystem::path folder = game_dir ? std::filesystem::path(*game_dir)
                                          : std::filesystem::path(PicturePathFolder().value_or("."));
  // Making the path absolute first gives "." a real name to end in. Normalizing can leave a
  // trailing slash, as in "/x/cave/", which has no filename; the parent path below then is
  // "/x/cave", and the result "cave". For the root directory the name comes out empty.
  folder = std::filesystem::absolute(folder, error).lexically_normal();
  if (error) return "";
  if (!folder.has_filename()) folder = folder.parent_path();
  return folder.filename().string();
}

void PlayerOptions::AddMouseSwitch() {
  if (no_mouse) return;
  // Without --game the switch is the third word, after the two picture
  // paths; empty words stand for those not given, as two blanks in a row
  // make an empty word.
  const std::size_t switch_at = game_dir ? 0 : 2;
  // A word already in the switch's place is kept, whatever it says. Past this test resize can only
  // lengthen the list: without --game, the single word "a" becomes "a", "", "/M".
  if (words.size() > switch_at) return;
  words.resize(switch_at, "");
  words.emplace_back(kMouseSwitch);
}

std::optional<char> PlayerOptions::SaveDrive() const {
  if (!save_dir) return std::nullopt;
  // Goes down from Z and stops before A, which is kept for the game's folder. With Z: taken by
  // --drive the answer is Y; with B: to Z: all taken there is none.
  for (char drive = 'Z'; drive > kFloppyDrive; --drive) {
    if (!drives.contains(drive)) return drive;
  }
  return std::nullopt;
}

// Stops at the first option it cannot take, with error set and the options read so far still in
// the result. --help and --version only set their flags, so the arguments after them are parsed as
// well.
ParseResult ParsePlayerOptions(const std::vector<std::string_view>& args) {
  ParseResult result;
  PlayerOptions& o = result.options;
  bool only_words = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // "-h" is the one short option: DOS words start with "/", and a word
    // such as "-x" stays a picture path.
    if (!only_words && arg == "-h") {
      o.help = true;
      continue;
    }
    // Anything without two leading dashes is a word for the command tail, and after a bare "--" so
    // is everything else, "-h" and "--text" included.
    if (only_words || !arg.starts_with("--")) {
      o.words.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_words = true;
      continue;
    }
    std::string_view name = arg;
    std::optional<std::string_view> inline_value;
    // Splits at the first equals sign only, so "--drive=D=/games" gives the name --drive and the
    // value "D=/games".
    if (const auto eq = arg.find('='); eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inline_value = arg.substr(eq + 1);
    }
    // Gives the value after the equals sign or else the next argument, whatever that looks like.
    // It moves i on so that the loop does not read the value again as an option. When it returns
    // false the error is already set, and the caller only has to return.
    auto value = [&](std::string_view& out) {
      if (inline_value) {
        out = *inline_value;
        return true;
      }
      if (i + 1 >= args.size()) {
        result.error = std::string(name) + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string_view v;
    if (name == "--help") {
      o.help = true;
    } else if (name == "--version") {
      o.version = true;
    } else if (name == "--headless") {
      o.headless = true;
    } else if (name == "--text") {
      o.text = true;
      o.headless = true;
    } else if (name == "--json") {
      o.json = true;
      o.headless = true;
    } else if (name == "--drive") {
      if (!value(v)) return result;
      char drive = 0;
      std::string directory;
      if (!ParseDrive(v, drive, directory)) {
        result.error = "--drive needs a letter and a directory, as in --drive D=DIR, not '" + std::string(v) + "'";
        return result;
      }
      o.drives[drive] = std::move(directory);
    } else if (name == "--game" || name == "--drive-a" || name == "--save-dir" || name == "--keys" ||
               name == "--printer" || name == "--screenshot" || name == "--screenshots") {
      if (!value(v)) return result;
      // GamePicturePaths looks at the last character of the folder, so an empty value must not get
      // through.
      if (v.empty()) {
        result.error = std::string(name) + " needs a non-empty value";
        return result;
      }
      if (name == "--drive-a") {
        // Drive A: is an entry in the drives map and not an optional string, so it leaves before a
        // target is chosen below.
        o.drives[kFloppyDrive] = std::string(v);
        continue;
      }
      // The last arm stands for --screenshots, the one name left of those the condition lets in. A
      // new name added there needs its own arm here, or its value lands in screenshots_dir.
      std::optional<std::string>& target = name == "--game"       ? o.game_dir
                                           : name == "--save-dir" ? o.save_dir
                                           : name == "--keys"     ? o.keys_file
                                           : name == "--printer"  ? o.printer_file
                                           : name == "--screenshot" ? o.screenshot_file
                                                                    : o.screenshots_dir;
      target = std::string(v);
    } else if (name == "--seed") {
      if (!value(v)) return result;
      unsigned seed = 0;
      // Read into a wider type than the field: 65536 parses and is caught by the range test, after
      // which the cast to 16 bits loses nothing.
      if (!ParseNumber(v, seed) || seed > 65535) {
        result.error = "--seed needs a number from 0 to 65535, not '" + std::string(v) + "'";
        return result;
      }
      o.seed = static_cast<std::uint16_t>(seed);
    } else if (name == "--resume" || name == "--no-resume") {
      // One field serves both options, so the later one on the command line wins.
      o.resume = name == "--resume";
    } else if (name == "--autosave") {
      o.autosave = true;
    } else if (name == "--no-mouse") {
      o.no_mouse = true;
    } else if (name == "--fullscreen") {
      o.fullscreen = true;
    } else if (name == "--scale") {
      if (!value(v)) return result;
      int scale = 0;
      // A signed number may have a minus sign, so "-1" parses and it is the lower bound that
      // refuses it.
      if (!ParseNumber(v, scale) || scale < 1 || scale > kMaxScale) {
        result.error = "--scale needs a number from 1 to 8, not '" + std::string(v) + "'";
        return result;
      }
      o.scale = scale;
    } else if (name == "--max-instructions") {
      if (!value(v)) return result;
      // Unsigned, so ParseNumber itself refuses a minus sign; any value that fits in 64 bits is
      // taken, 0 included.
      std::uint64_t n = 0;
      if (!ParseNumber(v, n)) {
        result.error = "--max-instructions needs a whole number, not '" + std::string(v) + "'";
        return result;
      }
      o.max_instructions = n;
    } else {
      result.error = "unknown option '" + std::string(name) + "'";
      return result;
    }
  }
  // Checked after the loop because a --drive that takes the last free letter may come after
  // --save-dir.
  if (o.save_dir && !o.SaveDrive()) result.error = "--save-dir needs a drive letter from B: to Z: that no --drive takes";
  // Each writes standard output its own way: text for a person, events for
  // a program (with both, a terminal got the resume question among events).
  if (o.text && o.json) result.error = "--text and --json cannot be used together";
  return result;
}

}  // namespace vexal::frontends
