#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "machine/retrace_timing.h"
#include "support/glyph_art.h"
#include "support/test_machine.h"

namespace vexal::console {
namespace {

using test::GlyphArt;
using test::ScreenArt;

struct FakeHost final : TextScreenHost {
  std::uint8_t StreamSelector() override { return selector; }
  bool PrinterEcho() override { return echo; }
  void SetPrinterEcho(bool on) override { echo = on; }
  void Print(std::uint8_t byte) override { printed += static_cast<char>(byte); }
  std::uint16_t WindowRows() override { return window_rows; }
  std::uint16_t WindowBytes() override { return static_cast<std::uint16_t>(window_rows * 80); }
  void ClearLastDelta() override { ++last_delta_clears; }
  void DrawMenuBar() override { ++menu_bars; }
  void CharacterDrawn(std::uint8_t code, bool status_line) override {
    mirrored += static_cast<char>(code);
    mirrored_rows += status_line ? 'S' : 'M';
  }

  std::uint8_t selector = 0;
  bool echo = false;
  std::uint16_t window_rows = 0;
  std::string printed;
  std::string mirrored;
  std::string mirrored_rows;  // for each mirrored code: S the status line, M the main text
  int last_delta_clears = 0;
  int menu_bars = 0;
};

constexpr std::uint16_t kPage0 = 0x0000;
constexpr std::uint16_t kPage1 = 0x8000;

class TextScreenTest : public ::testing::Test {
 protected:
  TextScreenTest() { test_machine.machine.video_bios().SetVideoMode(platform::kEgaGraphicsMode); }

  machine::SoftEga& ega() { return test_machine.machine.ega(); }
  void Draw(std::string_view text) {
    for (char c : text) screen.DrawChar(static_cast<std::uint8_t>(c));
  }
  void MoveTo(unsigned row, unsigned column) {
    screen.set_cursor(CellOffset(row, column), static_cast<std::uint8_t>(column));
  }
  // A cell's pixels in all four planes, which must agree for text.
  std::string Cell(std::uint16_t page, unsigned row, unsigned column, unsigned columns = 1) {
    const std::string art = ScreenArt(ega(), page, CellOffset(row, column), columns);
    for (unsigned plane = 1; plane < platform::kPlaneCount; ++plane) {
      EXPECT_EQ(ScreenArt(ega(), page, CellOffset(row, column), columns, plane), art) << "plane " << plane;
    }
    return art;
  }
  // A pattern no glyph has, put straight into the planes.
  void Smudge(std::uint16_t page, unsigned row, unsigned column) {
    for (std::uint16_t line = 0; line < kCellLines; ++line) {
      for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
        ega().SetPlaneByte(plane, static_cast<std::uint16_t>(page + CellOffset(row, column) + line * 80), 0xA5);
      }
    }
  }
  std::uint16_t Cursor() const { return screen.text_cursor(); }

  vexal::test::TestMachine test_machine;
  FakeHost host;
  std::array<std::uint8_t, kTextStoreBytes> text_store{};
  TextScreen screen{test_machine.machine.ega(), host, text_store};
};

TEST_F(TextScreenTest, StartsOnRowNineOfPageZero) {
  EXPECT_EQ(Cursor(), 10'080);
  EXPECT_EQ(screen.text_column(), 0);
  EXPECT_EQ(screen.other_cursor(), 0);
  EXPECT_EQ(screen.display_page(), kPage0);
  EXPECT_EQ(screen.text_store_start(), 0);
  EXPECT_FALSE(screen.back_page_synced());
}

TEST_F(TextScreenTest, CharactersLandInTheirCellsOnTheDisplayPageOnly) {
  Draw("Hi!");
  EXPECT_EQ(Cell(kPage0, 9, 0, 3), GlyphArt("Hi!"));
  EXPECT_EQ(Cell(kPage1, 9, 0, 3), GlyphArt("   "));
  EXPECT_EQ(Cursor(), CellOffset(9, 3));
  EXPECT_EQ(screen.text_column(), 3);

  // Past column 79 the next character goes to the start of the next row.
  MoveTo(12, 78);
  Draw("xyz");
  EXPECT_EQ(Cell(kPage0, 12, 78, 2), GlyphArt("xy"));
  EXPECT_EQ(Cell(kPage0, 13, 0), GlyphArt("z"));
  EXPECT_EQ(Cursor(), CellOffset(13, 1));
  EXPECT_EQ(screen.text_column(), 1);
}

TEST_F(TextScreenTest, OnlyTheLowSevenBitsChooseTheGlyphAndCodesWithoutOneDrawABlank) {
  for (unsigned column : {0u, 1u, 2u, 3u}) Smudge(kPage0, 5, column);
  MoveTo(5, 0);
  for (std::uint8_t code : {std::uint8_t{'A' | 0x80}, std::uint8_t{1}, std::uint8_t{'{'}, std::uint8_t{127}}) {
    screen.DrawChar(code);
  }
  EXPECT_EQ(Cell(kPage0, 5, 0, 4), GlyphArt("A   "));
  EXPECT_EQ(Cursor(), CellOffset(5, 4));
}

// A front end that shows the text as text gets what each cell shows, so a
// game's control codes reach a terminal as blanks; the printer still gets
// every byte as it was drawn.
TEST_F(TextScreenTest, TheMirrorGetsWhatTheCellShows) {
  host.echo = true;
  for (unsigned code = 0; code < 256; ++code) {
    const auto low = static_cast<std::uint8_t>(code & 0x7F);
    if (low == 8 || low == 9 || low == 13) continue;  // moves, not cells
    const char shown = low >= 32 && low <= 122 ? static_cast<char>(low) : ' ';
    Smudge(kPage0, 5, 0);
    MoveTo(5, 0);
    host.mirrored.clear();
    host.printed.clear();
    screen.DrawChar(static_cast<std::uint8_t>(code));
    EXPECT_EQ(host.mirrored, std::string(1, shown)) << "code " << code;
    EXPECT_EQ(Cell(kPage0, 5, 0), GlyphArt(std::string(1, shown))) << "code " << code;
    EXPECT_EQ(host.printed, std::string(1, static_cast<char>(code))) << "code " << code;
  }
  host.mirrored.clear();
  MoveTo(5, 0);
  for (const std::uint8_t code : {0x08, 0x89, 0x0D}) screen.DrawChar(code);
  EXPECT_EQ(host.mirrored, "\b\t\r");
}

// The mirror puts a character where the screen draws it. Each change of the
// stream's value exchanges the cursors, 1 to 255 too: a status line that
// changes value midway goes on at the main text's cursor, and the main
// text's next characters land on the status row.
TEST_F(TextScreenTest, TheMirrorFollowsTheCursorNotTheStreamsValue) {
  struct Step {
    std::uint8_t selector;
    char character;
    char row;  // S the status line, M the main text
  };
  const Step steps[] = {
      {0, 'a', 'M'}, {1, 'b', 'S'}, {1, 'c', 'S'}, {255, 'd', 'M'}, {255, 'e', 'M'}, {0, 'f', 'S'}, {1, 'g', 'M'},
  };
  std::string rows;
  for (const Step& step : steps) {
    if (step.selector != host.selector) screen.ExchangeCursors();
    host.selector = step.selector;
    screen.DrawChar(static_cast<std::uint8_t>(step.character));
    rows += step.row;
  }
  EXPECT_EQ(host.mirrored, "abcdefg");
  EXPECT_EQ(host.mirrored_rows, rows);
  EXPECT_EQ(Cell(kPage0, kStatusRow, 0, 3), GlyphArt("bcf"));
  EXPECT_EQ(Cell(kPage0, 9, 0, 4), GlyphArt("adeg"));
}

TEST_F(TextScreenTest, BackspaceAndTabMoveOneCellWithoutDrawing) {
  struct Case {
    unsigned row, column;
    std::uint8_t code;
    unsigned to_row, to_column;
  };
  const Case cases[] = {
      {5, 10, 8, 5, 9},  {5, 0, 8, 4, 79}, {24, 0, 8, 23, 79},
      {5, 10, 9, 5, 11}, {5, 79, 9, 6, 0},
      {24, 79, 9, 25, 0},  // off the screen, and still no scroll
  };
  for (const Case& c : cases) {
    Smudge(kPage0, c.row, c.column);
    MoveTo(c.row, c.column);
    screen.DrawChar(c.code);
    EXPECT_EQ(Cursor(), CellOffset(c.to_row, c.to_column)) << int{c.code} << " at " << c.row << "," << c.column;
    EXPECT_EQ(screen.text_column(), c.to_column);
    EXPECT_EQ(ScreenArt(ega(), kPage0, CellOffset(c.row, c.column), 1), ScreenArt(ega(), kPage0, CellOffset(5, 10), 1))
        << "the cell it left is untouched";
  }
  EXPECT_EQ(screen.display_page(), kPage0);
  EXPECT_EQ(host.menu_bars, 0);
}

TEST_F(TextScreenTest, CarriageReturnBlanksTheLastColumnAndStartsTheNextRow) {
  Smudge(kPage0, 7, 79);
  MoveTo(7, 3);
  host.echo = true;
  screen.DrawChar(13);
  EXPECT_EQ(Cell(kPage0, 7, 79), GlyphArt(" "));
  EXPECT_EQ(Cursor(), CellOffset(8, 0));
  EXPECT_EQ(screen.text_column(), 0);
  // The return itself is not echoed; the space it draws is.
  EXPECT_EQ(host.printed, " ");
}

TEST_F(TextScreenTest, CarriageReturnOnTheBottomRowScrollsOnce) {
  MoveTo(24, 0);
  Draw("A");
  Smudge(kPage0, 24, 79);
  screen.DrawChar(8);
  host.echo = true;
  screen.DrawChar(13);

  EXPECT_EQ(host.printed, " \r\n");
  EXPECT_EQ(screen.display_page(), kPage1);
  EXPECT_EQ(ega().start_offset(), kPage1);
  EXPECT_EQ(host.menu_bars, 1);
  EXPECT_EQ(Cursor(), CellOffset(24, 0));
  EXPECT_EQ(screen.text_column(), 0);
  EXPECT_EQ(Cell(kPage1, 23, 0), GlyphArt("A"));
  EXPECT_EQ(Cell(kPage1, 23, 79), GlyphArt(" "));
  EXPECT_EQ(Cell(kPage1, 24, 0, 80), GlyphArt(std::string(80, ' ')));
}

TEST_F(TextScreenTest, PrinterEchoesEveryDrawnByteOfTheMainTextButReturns) {
  host.echo = true;
  MoveTo(3, 5);
  const std::string text = "Go\x08\x09\xC1 \r";
  Draw(text);
  EXPECT_EQ(host.printed, "Go\x08\x09\xC1  ");

  host.printed.clear();
  host.echo = false;
  Draw(text);
  EXPECT_EQ(host.printed, "");
}

TEST_F(TextScreenTest, StatusLineIsDrawnOnBothPagesAndNeverEchoed) {
  host.echo = true;
  screen.ExchangeCursors();
  host.selector = 1;
  ASSERT_EQ(Cursor(), 0);
  Draw("Score");
  EXPECT_EQ(Cell(kPage0, 0, 0, 5), GlyphArt("Score"));
  EXPECT_EQ(Cell(kPage1, 0, 0, 5), GlyphArt("Score"));

  Smudge(kPage0, 0, 79);
  Smudge(kPage1, 0, 79);
  screen.DrawChar(13);
  EXPECT_EQ(Cursor(), CellOffset(0, 0));
  EXPECT_EQ(screen.text_column(), 0);
  EXPECT_EQ(Cell(kPage0, 0, 79), GlyphArt(" "));
  EXPECT_EQ(Cell(kPage1, 0, 79), GlyphArt(" "));
  EXPECT_EQ(screen.display_page(), kPage0);
  EXPECT_EQ(host.printed, "");

  // Back to the main text, whose cursor waited where it was.
  host.selector = 0;
  screen.ExchangeCursors();
  EXPECT_EQ(Cursor(), 10'080);
  EXPECT_EQ(screen.other_cursor(), 0);
}

TEST_F(TextScreenTest, ScrollMovesTheTextUpOneRowThroughTheOtherPage) {
  for (unsigned row = 1; row <= 24; ++row) {
    MoveTo(row, row);
    screen.DrawChar(static_cast<std::uint8_t>('A' + row - 1));
  }
  screen.ExchangeCursors();
  host.selector = 1;
  Draw("Top");
  // Whatever the other page held below the status line is replaced, down to
  // the bottom row, which comes from the blank lines under the screen.
  Smudge(kPage1, 24, 5);
  Smudge(kPage1, 3, 2);
  Smudge(kPage0, 0, 40);  // the status line is not part of the scroll

  screen.ScrollText();
  EXPECT_EQ(screen.display_page(), kPage1);
  EXPECT_EQ(ega().start_offset(), kPage1);
  ASSERT_FALSE(test_machine.front_end.frames().empty());
  EXPECT_EQ(test_machine.front_end.frames().back().start_offset, kPage1) << "the flip waits for the retrace";
  for (unsigned row = 1; row <= 23; ++row) {
    EXPECT_EQ(Cell(kPage1, row, row + 1), GlyphArt(std::string(1, static_cast<char>('A' + row)))) << row;
  }
  EXPECT_EQ(Cell(kPage1, 24, 0, 80), GlyphArt(std::string(80, ' ')));
  EXPECT_EQ(Cell(kPage1, 0, 0, 3), GlyphArt("Top"));
  EXPECT_EQ(Cell(kPage1, 0, 40), GlyphArt(" "));
  // Row 22 as it was went into the store, one byte per 8 pixels.
  for (std::uint16_t i = 0; i < kRowBytes; ++i) {
    ASSERT_EQ(text_store[i], ega().PlaneByte(0, static_cast<std::uint16_t>(CellOffset(22, 0) + i))) << i;
  }
  EXPECT_EQ(screen.text_store_start(), kRowBytes);
  EXPECT_EQ(host.menu_bars, 1);
  EXPECT_EQ(host.last_delta_clears, 0);

  // The next scroll goes back to page 0, and drawing follows the page shown.
  screen.ScrollText();
  EXPECT_EQ(screen.display_page(), kPage0);
  EXPECT_EQ(ega().start_offset(), kPage0);
  EXPECT_EQ(Cell(kPage0, 21, 23), GlyphArt("W"));  // from row 23, two scrolls ago
  host.selector = 0;
  screen.ExchangeCursors();
  MoveTo(24, 0);
  Draw("ok");
  EXPECT_EQ(Cell(kPage0, 24, 0, 2), GlyphArt("ok"));
  EXPECT_EQ(Cell(kPage1, 24, 0, 2), GlyphArt("  "));
}

TEST_F(TextScreenTest, TwentyOneScrollsGoRoundTheTextStoreOnce) {
  MoveTo(24, 0);
  for (unsigned scroll = 1; scroll <= 21; ++scroll) {
    // Each row reaches row 22 two scrolls after it was written on row 24.
    Draw(std::string(79, static_cast<char>('a' + scroll)) + "\r");
    EXPECT_EQ(screen.text_store_start(), scroll * kRowBytes % kTextStoreBytes) << scroll;
  }
  EXPECT_EQ(screen.text_store_start(), 0);
  // The ring's slot k holds the row stored by scroll k + 1.
  const auto stored_line = [&](unsigned slot) {
    return static_cast<std::uint8_t>(text_store[slot * kRowBytes + 3 * 80 + 10]);
  };
  EXPECT_EQ(stored_line(0), 0);  // rows 22 and 23 were blank before
  EXPECT_EQ(stored_line(1), 0);
  for (unsigned slot = 2; slot < kTextStoreRows; ++slot) {
    EXPECT_EQ(stored_line(slot), GlyphOf(static_cast<std::uint8_t>('a' + slot - 1))[3]) << slot;
  }
}

TEST_F(TextScreenTest, ScrollBelowAnOpenWindowKeepsTheWindowAndCopiesItWhenTheBackPageIsStale) {
  host.window_rows = 40;
  const std::uint16_t window_start = 14 * 80;
  const std::uint16_t window_bytes = 40 * 80;
  // A picture in four different planes on the shown page.
  for (std::uint16_t i = 0; i < window_bytes; ++i) {
    for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
      ega().SetPlaneByte(plane, static_cast<std::uint16_t>(window_start + i), static_cast<std::uint8_t>(i * 7 + plane));
    }
  }
  // A line of text just below the window moves up to the window's edge.
  const std::uint16_t below = (14 + 40 + 14) * 80;
  for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) ega().SetPlaneByte(plane, below + 5, 0x3C);

  screen.set_back_page_synced(true);
  screen.ScrollText();
  EXPECT_FALSE(screen.back_page_synced());
  EXPECT_EQ(host.last_delta_clears, 1);
  for (std::uint16_t i = 0; i < window_bytes; ++i) {
    for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
      ASSERT_EQ(ega().PlaneByte(plane, static_cast<std::uint16_t>(kPage1 + window_start + i)),
                static_cast<std::uint8_t>(i * 7 + plane))
          << "plane " << plane << " byte " << i;
    }
  }
  EXPECT_EQ(ega().PlaneByte(0, static_cast<std::uint16_t>(kPage1 + (14 + 40) * 80 + 5)), 0x3C);
  EXPECT_EQ(ega().PlaneByte(3, static_cast<std::uint16_t>(kPage1 + (14 + 40) * 80 + 5)), 0x3C);

  // Write mode 0 is back: a character sets its pixels in every plane.
  MoveTo(23, 0);
  Draw("W");
  EXPECT_EQ(Cell(kPage1, 23, 0), GlyphArt("W"));

  // With the back page in step, only the text moves and the window stays.
  host.last_delta_clears = 0;
  for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) ega().SetPlaneByte(plane, window_start, 0x11);
  screen.ScrollText();
  EXPECT_EQ(host.last_delta_clears, 0);
  EXPECT_EQ(ega().PlaneByte(2, window_start), 0x11);
}

TEST_F(TextScreenTest, CharacterDrawnOnBothPagesIsEchoedOnce) {
  host.echo = true;
  MoveTo(23, 10);
  screen.DrawCharBothPages('k');
  EXPECT_EQ(Cell(kPage0, 23, 10), GlyphArt("k"));
  EXPECT_EQ(Cell(kPage1, 23, 10), GlyphArt("k"));
  EXPECT_EQ(Cursor(), CellOffset(23, 11));
  EXPECT_EQ(screen.text_column(), 11);
  EXPECT_EQ(screen.display_page(), kPage0);
  EXPECT_TRUE(host.echo);
  EXPECT_EQ(host.printed, "k");
}

TEST_F(TextScreenTest, CharacterOnBothPagesThatScrollsIsDrawnOnlyOnce) {
  host.echo = true;
  MoveTo(24, 79);
  screen.DrawCharBothPages('k');
  EXPECT_EQ(screen.display_page(), kPage1);
  EXPECT_EQ(Cell(kPage1, 23, 79), GlyphArt("k"));
  EXPECT_EQ(Cell(kPage1, 24, 79), GlyphArt(" "));
  EXPECT_EQ(Cursor(), CellOffset(24, 0));
  EXPECT_EQ(host.printed, "k\r\n");
  EXPECT_EQ(host.menu_bars, 1);
}

TEST_F(TextScreenTest, StartUpMessageLeavesTheCursorOnRowTwentyThree) {
  Draw("Pondering...");
  Draw(std::string(14, '\r'));
  EXPECT_EQ(Cursor(), CellOffset(23, 0));
  EXPECT_EQ(screen.display_page(), kPage0);
  EXPECT_EQ(Cell(kPage0, 9, 0, 12), GlyphArt("Pondering..."));
}

TEST_F(TextScreenTest, WaitRetraceReturnsAtTheStartOfTheNextRetrace) {
  auto& clock = test_machine.front_end.clock();
  clock.Advance(machine::RetraceStart(2) + 10);  // inside a retrace: wait for the next one
  screen.WaitRetrace();
  EXPECT_EQ(clock.now_us(), machine::RetraceStart(3));
  screen.WaitRetrace();
  EXPECT_EQ(clock.now_us(), machine::RetraceStart(4));
}

TEST_F(TextScreenTest, ShowPageSetsTheStartAddressAtARetrace) {
  screen.set_display_page(kPage1);
  screen.ShowPage();
  EXPECT_EQ(ega().start_offset(), kPage1);
  EXPECT_TRUE(machine::InRetrace(test_machine.front_end.clock().now_us()));
  screen.set_display_page(kPage0);
  screen.ShowPage();
  EXPECT_EQ(ega().start_offset(), kPage0);
}

}  // namespace
}  // namespace vexal::console
