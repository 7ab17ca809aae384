// The window's overlays, drawn over the screen in the system's own font
// while the game's screen and state stay as they are underneath: a note of
// the player's (DrawNoteRow), and the scrollback.
//
// The scrollback: earlier rows of the game's text (TextHistory),
// drawn over the screen in the system's own font, a page at a time, while
// the game's screen and state stay as they are underneath.
//
// Shift+PgUp and the mouse wheel open it and go back; Shift+PgDn and the
// wheel go forward, and past the newest row it closes; any other key
// closes it (and is not typed).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "machine/frame.h"
#include "text_history.h"

namespace vexal::frontends {

// `note` over the status line's row, in the heading's colours.
void DrawNoteRow(std::span<machine::Rgb, machine::kScreenPixels> pixels, std::string_view note);

class ScrollbackOverlay {
 public:
  // The rows of text under the heading line.
  static constexpr std::size_t kPageRows = 24;

  bool open() const { return open_; }
  // `rows` further back; opens the overlay a page back from the newest.
  void Back(const TextHistory& history, std::size_t rows);
  // `rows` further on; closes it past the newest.
  void Forward(std::size_t rows);
  void Close() { open_ = false; }

  // The overlay's screen: a heading, then the page of rows that ends
  // `back_` rows before the newest (the row being written counts as one).
  void Render(const TextHistory& history, std::span<machine::Rgb, machine::kScreenPixels> pixels) const;

 private:
  bool open_ = false;
  std::size_t back_ = 0;
};

}  // namespace vexal::frontends
