#include "text_rows.h"

namespace vexal::frontends {
namespace {

constexpr std::size_t kRowCells = 80;

}  // namespace

void TextRows::CharacterDrawn(std::uint8_t code, bool status_line) {
  Row& row = status_line ? status_ : main_;
  if (code == 13) {
    Complete(status_line);
    return;
  }
  // A backspace and a tab move a cell back and on without drawing, as the
  // line editor moves over what it has drawn.
  if (code == 8) {
    if (row.cursor > 0) --row.cursor;
    return;
  }
  if (row.cursor >= row.cells.size()) row.cells.resize(row.cursor + 1, ' ');
  if (code != 9) row.cells[row.cursor] = static_cast<char>(code);
  // Past the 80th cell the screen goes on on the next row.
  if (++row.cursor == kRowCells) Complete(status_line);
}

void TextRows::Complete(bool status_line) {
  Row& row = status_line ? status_ : main_;
  while (!row.cells.empty() && row.cells.back() == ' ') row.cells.pop_back();
  if (status_line) {
    if (row.cells != last_status_ && on_status) on_status(row.cells);
    last_status_ = row.cells;
  } else if (!row.cells.empty() && on_row) {
    on_row(row.cells);
  }
  row.cells.clear();
  row.cursor = 0;
}

void TextRows::Restored(std::string_view status) {
  main_ = Row{};
  if (status.empty() || status == last_status_) return;
  last_status_ = std::string(status);
  if (on_status) on_status(last_status_);
}

}  // namespace vexal::frontends
