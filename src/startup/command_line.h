// The DOS command tail: picture path 1, picture path 2 and the mouse switch,
// words separated by one blank or comma each.
#pragma once

#include <string>
#include <string_view>

namespace vexal::startup {

struct CommandTail {
  std::string picture_path1;  // PicturePath1
  std::string picture_path2;  // PicturePath2
  bool mouse = false;         // the third word's second character is M or m
};

// `tail` is the command tail as DOS hands it over: its first character is the
// blank after the program's name and is not read.
//
// The system's buffers hold 44 characters a path; longer words are kept
// whole here rather than cut, since a cut path would name another file.
CommandTail ParseCommandTail(std::string_view tail);

}  // namespace vexal::startup
