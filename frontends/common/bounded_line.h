// A line of input read with a bound on what it keeps: a person types lines
// of at most 191 characters, and a driving program's commands are short,
// but a pipe may bring anything (a binary file, /dev/zero) in which a line
// need never end. What is past the bound is read and dropped, so that the
// next line starts where it should and no line fills the memory.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace vexal::frontends {

// Far beyond any line a game or a driving program is given.
inline constexpr std::size_t kLongestInputLine = std::size_t{64} << 10;

// As std::getline: the next line of `in` into `line`, without its end;
// false when the input ended (or a read failed) before any character.
// Keeps at most `limit` characters of it.
bool ReadBoundedLine(std::istream& in, std::string& line, std::size_t limit = kLongestInputLine);

}  // namespace vexal::frontends
