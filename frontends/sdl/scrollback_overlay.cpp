/*
 * Paints rows of text straight into the screen's pixels, for a one-row note or a page of earlier
 * text under a heading. Back and Forward only move a distance counted from the newest row; Render
 * turns it into row numbers using the history passed at that moment.
 */
#include "scrollback_overlay.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/font.h"

namespace vexal::frontends {
namespace {

constexpr machine::Rgb kPaper{0x00, 0x00, 0x55};
constexpr machine::Rgb kInk{0xAA, 0xAA, 0xAA};
constexpr machine::Rgb kHeadingPaper{0xAA, 0xAA, 0xAA};
constexpr machine::Rgb kHeadingInk{0x00, 0x00, 0x00};
constexpr std::size_t kColumns = 80;
constexpr std::string_view kHeading = " Earlier text - Shift+PgUp, Shift+PgDn, the wheel; any other key returns";

void DrawRow(std::span<machine::Rgb, machine::kScreenPixels> pixels, std::size_t row, std::string_view text,
             machine::Rgb ink, machine::Rgb paper) {
  for (std::size_t column = 0; column < kColumns; ++column) {
    const auto code = static_cast<std::uint8_t>(column < text.size() ? text[column] : ' ');
    for (std::size_t line = 0; line < console::kGlyphRows; ++line) {
      const std::uint8_t bits = console::HasGlyph(code) ? console::GlyphOf(code)[line] : 0;
      machine::Rgb* at = &pixels[(row * console::kGlyphRows + line) * machine::kScreenWidth + column * 8];
      // The highest bit is the leftmost pixel; clear bits are painted too, so nothing underneath
      // shows through.
      for (unsigned x = 0; x < 8; ++x) at[x] = (bits & (0x80 >> x)) ? ink : paper;
    }
  }
}

// Every row the overlay can show, the one being written last.
std::size_t RowCount(const TextHistory& history) { return history.rows().size() + 1; }

}  // namespace

void DrawNoteRow(std::span<machine::Rgb, machine::kScreenPixels> pixels, std::string_view note) {
  DrawRow(pixels, 0, note, kHeadingInk, kHeadingPaper);
}

void ScrollbackOverlay::Back(const TextHistory& history, std::size_t rows) {
  const std::size_t most = RowCount(history) > kPageRows ? RowCount(history) - kPageRows : 0;
  // A closed overlay ignores its old distance. With 100 rows the limit is 76, so pages back give
  // 24, 48, 72, then 76.
  back_ = std::min(open_ ? back_ + rows : rows, most);
  open_ = true;
}

void ScrollbackOverlay::Forward(std::size_t rows) {
  if (!open_) return;
  // Reaching the newest row does not close the overlay; only a further step from there does.
  if (back_ == 0) {
    open_ = false;
    return;
  }
  back_ = rows >= back_ ? 0 : back_ - rows;
}

void ScrollbackOverlay::Render(const TextHistory& history,
                               std::span<machine::Rgb, machine::kScreenPixels> pixels) const {
  DrawRow(pixels, 0, kHeading, kHeadingInk, kHeadingPaper);
  const std::size_t count = RowCount(history);
  // The min keeps the unsigned subtraction from wrapping if the history is shorter than the
  // distance. With 100 rows and back_ at 24, rows 52 to 75 are shown.
  const std::size_t end = count - std::min(back_, count);  // one past the last row shown
  const std::size_t first = end > kPageRows ? end - kPageRows : 0;
  for (std::size_t i = 0; i < kPageRows; ++i) {
    const std::size_t index = first + i;
    std::string_view text;
    // The index just past the finished rows is the row being written; places beyond `end` stay
    // blank.
    if (index < end) text = index < history.rows().size() ? history.rows()[index] : history.current();
    DrawRow(pixels, i + 1, text, kInk, kPaper);
  }
}

}  // namespace vexal::frontends
