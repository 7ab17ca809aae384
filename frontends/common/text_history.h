// The game's main text as rows, from the text mirror (platform/text_mirror.h):
// what has scrolled off the screen, for a front end to show again. The
// status line is left out; a row is complete at its carriage return or
// its 80th cell, and the oldest rows go past kKeptRows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace vexal::frontends {

class TextHistory {
 public:
  static constexpr std::size_t kKeptRows = 2000;
  static constexpr std::size_t kRowCells = 80;

  void CharacterDrawn(std::uint8_t code, bool status_line);

  // The completed rows, oldest first, without trailing blanks.
  const std::deque<std::string>& rows() const { return rows_; }
  // The row being written (the prompt and what is typed after it).
  const std::string& current() const { return current_; }

 private:
  void CompleteRow();

  std::deque<std::string> rows_;
  std::string current_;
  std::size_t cursor_ = 0;
};

}  // namespace vexal::frontends
