// The player's command line: the DOS command-line words (picture path 1,
// picture path 2, the mouse switch), plus options of our own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::frontends {

struct PlayerOptions {
  bool help = false;
  bool version = false;
  bool headless = false;
  bool text = false;
  std::optional<int> scale;  // the window's size, 640*scale x 480*scale
  bool fullscreen = false;
  std::optional<std::string> game_dir;
  std::optional<std::string> drive_a_dir;
  std::optional<std::string> save_dir;
  std::optional<std::string> keys_file;
  std::optional<std::string> printer_file;
  std::optional<std::string> screenshot_file;
  std::optional<std::string> screenshots_dir;
  std::optional<std::uint16_t> seed;
  std::optional<std::uint64_t> max_instructions;
  // The words that are not options, in order: they form the DOS command tail.
  std::vector<std::string> words;

  // The command tail as DOS would hand it over: a blank, then the words
  // separated by blanks. With --game, its two picture paths come first.
  std::string CommandTail() const;
  // Whether the run wants the window: not with --headless or --text, nor
  // with a key script, which types for a headless run.
  bool WantsWindow() const { return !headless && !keys_file; }
};

struct ParseResult {
  PlayerOptions options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParsePlayerOptions(const std::vector<std::string_view>& args);

extern const std::string_view kPlayerUsage;

}  // namespace vexal::frontends
