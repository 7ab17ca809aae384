#include "console/command_menu.h"

#include <optional>

#include "console/font.h"

namespace vexal::console {
namespace {

constexpr std::uint16_t kLeftButton = 1;
constexpr unsigned kItemLines = 14;
constexpr unsigned kFrames = 7;

// One pixel of an image: opaque (mask 0) or not, and white or not.
struct Pixel {
  bool opaque = false;
  bool white = false;
};

// The tab of a column, x counted from the column's left edge (0-159): a
// white field from 41 to 120 with a black outline down to line 17, the
// bottom edge at 18, and its ends curling out on lines 19 and 20.
std::optional<Pixel> TabPixel(int x, int y) {
  if (y <= 17) {
    if (x == 40 || x == 121) return Pixel{true, false};
    if (x >= 41 && x <= 120) return Pixel{true, y <= 16 || (x > 41 && x < 120)};
    return std::nullopt;
  }
  if (y == 18 && x >= 41 && x <= 120) return Pixel{true, false};
  if (y == 19 && (x == 39 || x == 40 || x == 121 || x == 122)) return Pixel{true, false};
  if (y == 20 && (x == 37 || x == 38 || x == 123 || x == 124)) return Pixel{true, false};
  return std::nullopt;
}

// The bar: lines 0-6 an opaque black band with a dotted white rule beside
// the tabs; the tabs; below the band the text shows through.
Pixel BarPixel(int x, int y) {
  if (const auto tab = TabPixel(x % 160, y)) return *tab;
  if (y <= 6) return Pixel{true, y == 3 && x % 4 == 1};
  return Pixel{};
}

// A drop-down, x from its left edge (0-95, column x 32-127): the scroll
// body on lines 0-41, white from 8 to 87 between rolled edges; the tab on
// lines 42-62; six transparent lines below.
Pixel DropDownPixel(int x, int y) {
  if (y < static_cast<int>(kDropDownTab)) {
    if (x >= 8 && x <= 87) return Pixel{true, true};
    if (x == 3 || x == 6 || x == 7 || x == 88 || x == 89 || x == 92) return Pixel{true, false};
    if ((x >= 4 && x <= 5) || (x >= 90 && x <= 91)) return Pixel{true, true};
    return Pixel{};
  }
  if (y < static_cast<int>(kDropDownTab + kMenuBarLines)) return TabPixel(x + 32, y - kDropDownTab).value_or(Pixel{});
  return Pixel{};
}

template <typename PixelAt>
void Paint(std::uint8_t* pairs, unsigned pairs_per_line, unsigned lines, PixelAt pixel_at) {
  for (unsigned y = 0; y < lines; ++y) {
    for (unsigned p = 0; p < pairs_per_line; ++p) {
      std::uint8_t mask = 0;
      std::uint8_t image = 0;
      for (unsigned b = 0; b < 8; ++b) {
        const Pixel px = pixel_at(static_cast<int>(8 * p + b), static_cast<int>(y));
        mask = static_cast<std::uint8_t>(mask << 1 | (px.opaque ? 0 : 1));
        image = static_cast<std::uint8_t>(image << 1 | (px.white ? 1 : 0));
      }
      pairs[2 * (y * pairs_per_line + p)] = mask;
      pairs[2 * (y * pairs_per_line + p) + 1] = image;
    }
  }
}

// Letter n of a word of L letters goes into pair first + n, its 14 rows
// combined by exclusive-or into the image bytes, one row a line.
void DrawWord(std::uint8_t* pairs, unsigned pairs_per_line, unsigned first_line, unsigned first_pair,
              std::string_view word) {
  for (std::size_t n = 0; n < word.size(); ++n) {
    const Glyph glyph = GlyphOf(static_cast<std::uint8_t>(word[n]));
    for (unsigned row = 0; row < kGlyphRows; ++row) {
      pairs[2 * ((first_line + row) * pairs_per_line + first_pair + n) + 1] ^= glyph[row];
    }
  }
}

}  // namespace

std::string_view MenuWord(unsigned index, std::array<char, 16>& buffer) {
  std::size_t at = 0;
  for (unsigned i = 0; i < index; ++i) {
    while (!(static_cast<std::uint8_t>(kMenuWords[at]) & 0x80)) ++at;
    ++at;
  }
  std::size_t length = 0;
  for (;;) {
    const auto c = static_cast<std::uint8_t>(kMenuWords[at + length]);
    buffer[length++] = static_cast<char>(c & 0x7F);
    if (c & 0x80) break;
  }
  return {buffer.data(), length};
}

MenuImages BuildMenus() {
  MenuImages images;
  Paint(images.bar.data(), 80, kMenuBarLines, BarPixel);
  for (unsigned c = 0; c < kMenuColumns; ++c) {
    std::uint8_t* drop_down = images.drop_downs[c].data();
    Paint(drop_down, kDropDownPairs, kDropDownLines, DropDownPixel);
    std::array<char, 16> buffer;
    for (unsigned i = 0; i < 4; ++i) {
      const std::string_view word = MenuWord(4 * c + i, buffer);
      const auto half = static_cast<unsigned>((word.size() + 1) / 2);
      DrawWord(drop_down, kDropDownPairs, kItemLines * i, 6 - half, word);
      if (i == 3) DrawWord(images.bar.data(), 80, 0, 20 * c + 10 - half, word);
    }
  }
  return images;
}

CommandMenu::CommandMenu(platform::Ega& ega, TextScreen& screen, Pointer& pointer, LineInput& line_input,
                         MenuHost& host)
    : ega_(ega), screen_(screen), pointer_(pointer), line_input_(line_input), host_(host), images_(BuildMenus()) {}

void CommandMenu::DrawMenuBar() {
  ega_.MaskVideoMemory(static_cast<std::uint16_t>(screen_.display_page() + 80 * Top()), images_.bar);
}

// F9's clicks are in KeyClick, which every read clears; without a driver
// they are the only left button there is (the emulation holds the right
// one). With a driver they count too, so that an F9 the pointer took while
// tracking is not lost.
std::uint16_t CommandMenu::Buttons(const platform::MouseStatus& status) {
  const auto buttons = static_cast<std::uint16_t>(status.buttons | pointer_.key_click());
  pointer_.set_key_click(0);
  return buttons;
}

void CommandMenu::Retrace2() {
  screen_.WaitRetrace();
  screen_.WaitRetrace();
}

bool CommandMenu::MenuPoll() {
  // 1.-3. A click on the bar opens the column under the pointer.
  if (!(Buttons(pointer_.MouseCall(3)) & kLeftButton)) return false;
  const std::uint16_t top = Top();
  if (pointer_.y() >= top + kMenuBarLines) return false;
  const std::uint16_t x = pointer_.x();
  open_column_ = static_cast<std::uint8_t>(x <= 152 ? 0 : x <= 312 ? 1 : x <= 472 ? 2 : 3);

  // 4. The pointer is kept below the split line while the menu is open.
  pointer_.MouseCall(8, static_cast<std::int16_t>(top + 1), kPointerMaxY);
  pointer_.ErasePointer();
  const platform::MouseStatus at = pointer_.MouseCall(3);
  pointer_.set_position(static_cast<std::uint16_t>(at.x), static_cast<std::uint16_t>(at.y));
  pointer_.DrawPointer();

  // 5. What the drop-down will cover.
  screen_.WaitRetrace();
  pointer_.ErasePointer();
  for (unsigned line = 0; line < kDropDownLines; ++line) {
    for (unsigned b = 0; b < kDropDownPairs; ++b) {
      under_[line * kDropDownPairs + b] = ega_.ReadVideoMemory(static_cast<std::uint16_t>(DropDownAt(line) + b));
    }
  }
  pointer_.DrawPointer();

  // 6. The tab slides down while the items unroll above it.
  for (unsigned j = 1; j <= kFrames; ++j) {
    Retrace2();
    pointer_.ErasePointer();
    DrawDropDownFrame(kDropDownTab - 6 * j);
    pointer_.DrawPointer();
  }

  // 7.
  pointer_.SyncMousePosition();
  while (pointer_.MouseCall(3).buttons & kLeftButton) {
  }

  // 8. Tracking.
  bool chosen = false;
  for (;;) {
    const auto item = static_cast<std::uint16_t>(static_cast<std::uint16_t>(pointer_.y() - top) / kItemLines);
    if (item > 2) {
      if (highlighted_ != kNoItem) {
        pointer_.ErasePointer();
        Highlight(highlighted_);
        highlighted_ = kNoItem;
        pointer_.DrawPointer();
      }
    } else if (item != highlighted_) {
      pointer_.ErasePointer();
      if (highlighted_ != kNoItem) Highlight(highlighted_);
      Highlight(static_cast<std::uint8_t>(item));
      highlighted_ = static_cast<std::uint8_t>(item);
      pointer_.DrawPointer();
    }
    // Any key but the pointer keys closes the menu and stays for the editor.
    const std::uint8_t key = line_input_.PeekKey();
    if (key != 0 && (key < kPointerLeft || key > kPointerClick)) break;
    pointer_.PointerPoll();
    const platform::MouseStatus status = pointer_.MouseCall(3);
    const int column_left = 160 * open_column_;
    if (status.y > top + 63 || status.x < column_left || status.x > column_left + 160) break;
    if (Buttons(status) & kLeftButton) {
      if (highlighted_ != kNoItem) {
        Choose(highlighted_);
        chosen = true;
      }
      break;
    }
  }

  // 9. Closing: the items roll up into the tab, which ends as the bar
  // shows it; each frame's transparent bottom lines put back what the frame
  // before covered.
  if (highlighted_ != kNoItem) {
    pointer_.ErasePointer();
    Highlight(highlighted_);
    highlighted_ = kNoItem;
    pointer_.DrawPointer();
  }
  for (unsigned j = 1; j <= kFrames; ++j) {
    Retrace2();
    pointer_.ErasePointer();
    DrawDropDownFrame(6 * j);
    pointer_.DrawPointer();
  }

  // 10.
  pointer_.SyncMousePosition();
  pointer_.MouseCall(8, kPointerMinY, kPointerMaxY);
  pointer_.set_key_click(0);
  return chosen;
}

// The image from `first_image_line` to its end at the drop-down's place,
// over what was saved there.
void CommandMenu::DrawDropDownFrame(unsigned first_image_line) {
  const auto& image = images_.drop_downs[open_column_];
  for (unsigned line = 0; first_image_line + line < kDropDownLines; ++line) {
    const std::uint16_t at = DropDownAt(line);
    for (unsigned b = 0; b < kDropDownPairs; ++b) {
      const std::size_t pair = 2 * ((first_image_line + line) * kDropDownPairs + b);
      ega_.WriteVideoMemory(static_cast<std::uint16_t>(at + b),
                            static_cast<std::uint8_t>((under_[line * kDropDownPairs + b] & image[pair]) | image[pair + 1]));
    }
  }
}

// Inverts item `item` of the open drop-down: 14 lines, bytes 5-14 of the
// column (x 40-119 from the column's edge).
void CommandMenu::Highlight(std::uint8_t item) {
  for (unsigned line = 0; line < kItemLines; ++line) {
    const auto at = static_cast<std::uint16_t>(screen_.display_page() + 80 * (Top() + kItemLines * item + line) +
                                               5 + 20 * open_column_);
    for (unsigned b = 0; b < 10; ++b) {
      const auto offset = static_cast<std::uint16_t>(at + b);
      ega_.WriteVideoMemory(offset, static_cast<std::uint8_t>(~ega_.ReadVideoMemory(offset)));
    }
  }
}

void CommandMenu::Choose(unsigned item) {
  std::array<char, 16> buffer;
  line_input_.ChooseMenuWord(MenuWord(4 * open_column_ + item, buffer));
}

}  // namespace vexal::console
