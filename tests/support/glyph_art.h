// Pictures of text for a person to read: a test that compares them prints
// both on failure, '#' for a set pixel and '.' for a clear one, one glyph
// row per line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/font.h"
#include "console/text_screen.h"
#include "machine/soft_ega.h"

namespace vexal::test {

inline void AppendByte(std::string& art, std::uint8_t bits) {
  for (int bit = 7; bit >= 0; --bit) art += (bits >> bit & 1) ? '#' : '.';
}

// The text as the font draws it.
inline std::string GlyphArt(std::string_view text) {
  std::string art = "\n";
  for (std::size_t row = 0; row < console::kGlyphRows; ++row) {
    for (char c : text) AppendByte(art, console::GlyphOf(static_cast<std::uint8_t>(c))[row]);
    art += '\n';
  }
  return art;
}

// `columns` cells of the page at `page` from `cell`, as they stand in
// `plane`.
inline std::string ScreenArt(const machine::SoftEga& ega, std::uint16_t page, std::uint16_t cell, unsigned columns,
                             unsigned plane = 0) {
  std::string art = "\n";
  for (std::uint16_t row = 0; row < console::kGlyphRows; ++row) {
    for (std::uint16_t column = 0; column < columns; ++column) {
      AppendByte(art, ega.PlaneByte(plane, static_cast<std::uint16_t>(page + cell + row * 80 + column)));
    }
    art += '\n';
  }
  return art;
}

}  // namespace vexal::test
