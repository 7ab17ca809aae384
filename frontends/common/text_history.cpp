#include "text_history.h"

namespace vexal::frontends {

// The row as the screen shows it: a backspace and a tab move the cursor a
// cell back and on without drawing (the line editor moves so over what it
// has drawn), a character takes the cell at the cursor.
void TextHistory::CharacterDrawn(std::uint8_t code, bool status_line) {
  if (status_line) return;
  switch (code) {
    case 13:
      CompleteRow();
      return;
    case 8:
      if (cursor_ > 0) --cursor_;
      return;
    default:
      break;
  }
  if (cursor_ >= current_.size()) current_.resize(cursor_ + 1, ' ');
  if (code != 9) current_[cursor_] = static_cast<char>(code);
  if (++cursor_ == kRowCells) CompleteRow();
}

void TextHistory::CompleteRow() {
  while (!current_.empty() && current_.back() == ' ') current_.pop_back();
  rows_.push_back(std::move(current_));
  if (rows_.size() > kKeptRows) rows_.pop_front();
  current_.clear();
  cursor_ = 0;
}

}  // namespace vexal::frontends
