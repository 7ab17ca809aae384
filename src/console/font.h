// The system's own 8x14 font, drawn by the renderer in graphics mode and
// by the command-word menu.
//
// One byte per pixel row from the top, bit 7 the leftmost pixel, 14 rows a
// glyph, for the codes 32..122. The rows are laid out so that text lines up
// on the 14-line grid whatever is drawn: row 13 is always blank, so rows of
// text never touch; rows 0 and 1 hold only the quotation mark, apostrophe,
// dollar, circumflex and grave accent; capitals and digits stand on rows
// 2..10 (the tail of Q reaches row 11); descenders of g j p q y reach row
// 12, and the underscore is row 12 alone, so it underlines without touching
// the letters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vexal::console {

inline constexpr std::uint8_t kFirstGlyph = 32;
inline constexpr std::uint8_t kLastGlyph = 122;
inline constexpr std::size_t kGlyphCount = kLastGlyph - kFirstGlyph + 1;
inline constexpr std::size_t kGlyphRows = 14;

using Glyph = std::span<const std::uint8_t, kGlyphRows>;

// The whole table; the glyph of code c starts at 14 x (c - 32).
std::span<const std::uint8_t, kGlyphCount * kGlyphRows> Font();

constexpr bool HasGlyph(std::uint8_t code) { return code >= kFirstGlyph && code <= kLastGlyph; }

// The glyph of `code`; codes without a glyph of their own (0..31 and
// 123..255) get the blank one of the space.
Glyph GlyphOf(std::uint8_t code);

}  // namespace vexal::console
