// The window's scrollback: the rows the text mirror gives, and the pages
// the overlay shows of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/font.h"
#include "scrollback_overlay.h"
#include "text_history.h"

namespace vexal::frontends {
namespace {

void Draw(TextHistory& history, std::string_view text) {
  for (const char c : text) history.CharacterDrawn(static_cast<std::uint8_t>(c), false);
}

TEST(TextHistory, RowsAreWhatTheScreenShows) {
  TextHistory history;
  Draw(history, "Hello\r");
  history.CharacterDrawn('X', true);  // the status line is not the text
  Draw(history, "> tak");
  Draw(history, "\b \b");  // the editor takes a character back
  Draw(history, "ke lamp\r");
  Draw(history, std::string(85, 'a'));
  ASSERT_EQ(history.rows().size(), 3u);
  EXPECT_EQ(history.rows()[0], "Hello");
  EXPECT_EQ(history.rows()[1], "> take lamp");
  EXPECT_EQ(history.rows()[2], std::string(80, 'a'));
  EXPECT_EQ(history.current(), "aaaaa");
  for (unsigned i = 0; i < TextHistory::kKeptRows + 5; ++i) Draw(history, "row\r");
  EXPECT_EQ(history.rows().size(), TextHistory::kKeptRows);
}

// The text of overlay row `row`, read back from its pixels.
std::string RowText(const std::vector<machine::Rgb>& pixels, std::size_t row) {
  std::string text;
  for (std::size_t column = 0; column < 80; ++column) {
    char found = '?';
    for (std::uint8_t code = console::kFirstGlyph; code <= console::kLastGlyph; ++code) {
      bool same = true;
      for (std::size_t line = 0; line < console::kGlyphRows && same; ++line) {
        for (unsigned x = 0; x < 8 && same; ++x) {
          const machine::Rgb& pixel = pixels[(row * 14 + line) * 640 + column * 8 + x];
          const bool ink = pixel != pixels[(row * 14) * 640 + 79 * 8 + 7];  // the last cell is a blank
          same = ink == ((console::GlyphOf(code)[line] & (0x80 >> x)) != 0);
        }
      }
      if (same) {
        found = static_cast<char>(code);
        break;
      }
    }
    text += found;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST(ScrollbackOverlay, PagesGoBackToTheOldestAndCloseAfterTheNewest) {
  TextHistory history;
  for (unsigned i = 0; i < 60; ++i) Draw(history, "row " + std::to_string(i) + "\r");
  Draw(history, "> ");
  ScrollbackOverlay overlay;
  std::vector<machine::Rgb> pixels(machine::kScreenPixels);
  const auto render = [&] { overlay.Render(history, std::span<machine::Rgb, machine::kScreenPixels>(pixels)); };

  overlay.Back(history, ScrollbackOverlay::kPageRows);
  ASSERT_TRUE(overlay.open());
  render();
  // A page back: the page that ends a page before the prompt's row.
  EXPECT_EQ(RowText(pixels, 1), "row 13");
  EXPECT_EQ(RowText(pixels, 24), "row 36");
  overlay.Back(history, 100);
  render();
  EXPECT_EQ(RowText(pixels, 1), "row 0");
  overlay.Forward(ScrollbackOverlay::kPageRows);
  render();
  EXPECT_EQ(RowText(pixels, 1), "row 24");
  overlay.Forward(100);
  render();
  EXPECT_EQ(RowText(pixels, 24), ">");
  EXPECT_TRUE(overlay.open());
  overlay.Forward(1);
  EXPECT_FALSE(overlay.open());
}

}  // namespace
}  // namespace vexal::frontends
