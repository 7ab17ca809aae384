/*
 * Checks the console font's bitmaps as data, without drawing anything. Two helpers find the first
 * and last inked rows of a glyph, and the grid test holds those against the rows each kind of
 * character may use. The other tests pin one glyph's bytes and its place in the table, compare
 * glyphs pairwise, and look up codes outside the font. Failures print the glyph as a picture.
 */
#include "console/font.h"

#include <gtest/gtest.h>

#include <string>

#include "support/glyph_art.h"

namespace vexal::console {
namespace {

using test::GlyphArt;

unsigned FirstRow(Glyph glyph) {
  for (unsigned row = 0; row < kGlyphRows; ++row) {
    if (glyph[row] != 0) return row;
  }
  return kGlyphRows;
}

// The test before the decrement lets the unsigned counter stop after row 0 instead of wrapping. A
// blank glyph gives kGlyphRows, a value no inked row can have.
unsigned LastRow(Glyph glyph) {
  for (unsigned row = kGlyphRows; row-- > 0;) {
    if (glyph[row] != 0) return row;
  }
  return kGlyphRows;
}

bool OneOf(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

TEST(FontTest, EveryGlyphKeepsToTheRowsOfTheGrid) {
  for (unsigned code = kFirstGlyph; code <= kLastGlyph; ++code) {
    const char c = static_cast<char>(code);
    const Glyph glyph = GlyphOf(static_cast<std::uint8_t>(code));
    SCOPED_TRACE(std::string("glyph '") + c + "'" + GlyphArt(std::string(1, c)));
    const unsigned first = FirstRow(glyph);
    const unsigned last = LastRow(glyph);

    // Leave early: for a blank glyph both helpers return kGlyphRows, which would fail the row
    // limits below.
    if (c == ' ') {
      EXPECT_EQ(first, kGlyphRows) << "the space is blank";
      continue;
    }
    ASSERT_LT(first, kGlyphRows) << "only the space is blank";
    EXPECT_EQ(glyph[13], 0) << "row 13 separates text rows";
    if (!OneOf(c, "\"'$^`")) {
      EXPECT_GE(first, 2u) << "rows 0 and 1 belong to the marks above capitals";
    }
    if (c == '_') {
      EXPECT_EQ(first, 12u);
      EXPECT_EQ(last, 12u);
    } else if (OneOf(c, "gjpqy")) {
      EXPECT_EQ(last, 12u) << "descenders reach row 12";
    } else {
      EXPECT_LE(last, 11u) << "row 12 is for descenders and the underscore";
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      EXPECT_EQ(first, 2u) << "capitals and digits stand on rows 2..10";
      EXPECT_EQ(last, c == 'Q' ? 11u : 10u) << "capitals and digits stand on rows 2..10";
    }
  }
}

TEST(FontTest, ExclamationMarkHasItsFixedBytes) {
  const std::uint8_t expected[kGlyphRows] = {0x00, 0x00, 0x18, 0x3C, 0x3C, 0x3C, 0x18,
                                              0x18, 0x00, 0x18, 0x18, 0x00, 0x00, 0x00};
  const Glyph glyph = GlyphOf('!');
  EXPECT_TRUE(std::equal(glyph.begin(), glyph.end(), expected)) << GlyphArt("!");
  // The table is in code order, 14 bytes a glyph.
  EXPECT_EQ(Font().data() + 14 * ('!' - 32), glyph.data());
}

TEST(FontTest, DistinctCharactersHaveDistinctGlyphs) {
  for (unsigned a = kFirstGlyph; a <= kLastGlyph; ++a) {
    // Starting at a + 1 visits each pair once and never compares a glyph with itself.
    for (unsigned b = a + 1; b <= kLastGlyph; ++b) {
      const Glyph ga = GlyphOf(static_cast<std::uint8_t>(a));
      const Glyph gb = GlyphOf(static_cast<std::uint8_t>(b));
      EXPECT_FALSE(std::equal(ga.begin(), ga.end(), gb.begin()))
          << "'" << char(a) << "' and '" << char(b) << "'" << GlyphArt(std::string{char(a), ' ', char(b)});
    }
  }
}

TEST(FontTest, CodesWithoutAGlyphGetTheBlankOne) {
  for (unsigned code : {0u, 31u, 123u, 127u, 255u}) {
    // Comparing addresses, not bytes, shows that these codes share the space's own table entry.
    EXPECT_EQ(GlyphOf(static_cast<std::uint8_t>(code)).data(), GlyphOf(' ').data()) << code;
  }
}

}  // namespace
}  // namespace vexal::console
