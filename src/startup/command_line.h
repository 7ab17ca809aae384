// The DOS command tail: picture path 1, picture path 2 and the mouse switch,
// words separated by one blank or comma each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexal::startup {

struct PicturePaths {
  std::string path1;  // PicturePath1
  std::string path2;  // PicturePath2
};

struct CommandTail {
  std::string picture_path1;  // PicturePath1
  std::string picture_path2;  // PicturePath2
  bool mouse = false;         // the third word's second character is M or m
};

// `tail` is the command tail as DOS hands it over: its first character is the
// blank after the program's name and is not read.
//
// When a front end names the picture files itself (a host folder whose name
// may hold blanks or commas, which the tail would split), they come as
// `given`, and the tail holds only the words that follow them: its first
// word is then the mouse switch.
//
// The system's buffers hold 44 characters a path; longer words are kept
// whole here rather than cut, since a cut path would name another file.
CommandTail ParseCommandTail(std::string_view tail, std::optional<PicturePaths> given = std::nullopt);

}  // namespace vexal::startup
