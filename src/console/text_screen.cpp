#include "console/text_screen.h"

#include <utility>

#include "console/control_codes.h"
#include "console/font.h"

namespace vexal::console {
namespace {

constexpr std::uint8_t kLastColumn = kColumns - 1;
// From one past column 79 to column 0 of the next row.
constexpr std::uint16_t kRowWrap = kRowBytes - kColumns;
constexpr std::uint16_t kBottomRowStart = CellOffset(kBottomRow, 0);
constexpr std::uint16_t kTextAreaTop = kCellLines;          // line 14, text row 1
constexpr std::uint16_t kTextAreaBytes = 24 * kRowBytes;    // rows 1..24
constexpr std::uint16_t kStoredRow = CellOffset(22, 0);     // the row that becomes stored row 21

std::uint16_t Line(std::uint16_t line) { return static_cast<std::uint16_t>(line * platform::kBytesPerLine); }

// What the cell shows of `code`, for the text mirror: the codes the drawer
// interprets as they are, any other as the character it draws, and a code
// without a glyph as the blank it draws. So a game's control codes (an
// escape sequence for the terminal's title, its colours or a clear) reach a
// terminal as the blanks the screen shows.
constexpr std::uint8_t ShownCode(std::uint8_t code) {
  const auto c = static_cast<std::uint8_t>(code & 0x7F);
  if (c == kCarriageReturn || c == kBackspace || c == kTab) return c;
  return HasGlyph(c) ? c : static_cast<std::uint8_t>(' ');
}

}  // namespace

TextScreen::TextScreen(platform::Ega& ega, TextScreenHost& host, std::span<std::uint8_t, kTextStoreBytes> text_store,
                       TextScreenPorts ports)
    : ega_(ega), host_(host), text_store_(text_store), ports_(ports) {}

void TextScreen::DrawChar(std::uint8_t code) {
  // A front end that shows the text as text sees each character once: not
  // the blank a carriage return draws, nor the copy on the hidden page.
  if (drawing_) return DrawCell(code);
  // The row the character lands on decides where the mirror shows it, as
  // the screen does: a game that changes D3.b from 1 to 255 in the middle
  // of its status line has exchanged the cursors again, and the rest of
  // that line lands in the main text (and the next prompt on row 0).
  if (mirror_) host_.CharacterDrawn(ShownCode(code), text_cursor_ < CellOffset(kStatusRow + 1, 0));
  drawing_ = true;
  DrawCell(code);
  drawing_ = false;
}

void TextScreen::DrawCell(std::uint8_t code) {
  // The full byte goes to the printer, before the high bit is dropped.
  if (host_.PrinterEcho() && code != kCarriageReturn && host_.StreamSelector() == 0) host_.Print(code);
  code &= 0x7F;
  switch (code) {
    case kCarriageReturn:
      // Ending a row is drawing a blank in its last column; that space goes
      // to the printer like any drawn character, and the advance past column
      // 79 is what moves to the next row and scrolls.
      text_column_ = kLastColumn;
      text_cursor_ = static_cast<std::uint16_t>(text_cursor_ - text_cursor_ % kRowBytes + kLastColumn);
      DrawChar(' ');
      // The status line is a single row: its end comes back to its start.
      if (text_cursor_ == CellOffset(1, 0)) text_cursor_ = CellOffset(kStatusRow, 0);
      return;
    case kBackspace:
      // Offsets are 16 bits; a backspace at the very first cell wraps like
      // the machine word it is (callers never do that).
      if (text_column_ == 0) {
        text_column_ = kLastColumn;
        text_cursor_ = static_cast<std::uint16_t>(text_cursor_ - 1 - kRowWrap);
      } else {
        --text_column_;
        --text_cursor_;
      }
      return;
    case kTab:
      // Only a drawn character scrolls: a tab at the end of row 24 leaves the
      // cursor past the screen until the next character.
      if (text_column_ == kLastColumn) {
        text_column_ = 0;
        text_cursor_ = static_cast<std::uint16_t>(text_cursor_ + 1 + kRowWrap);
      } else {
        ++text_column_;
        ++text_cursor_;
      }
      return;
    default:
      // Codes without a glyph (the other control codes and 123..127) draw a
      // blank cell and advance like any character.
      DrawGlyph(code);
      return;
  }
}

void TextScreen::DrawGlyph(std::uint8_t code) {
  const Glyph glyph = GlyphOf(code);
  // The status line is on both pages so that no flip ever hides it.
  const bool both_pages = host_.StreamSelector() != 0;
  for (std::uint16_t row = 0; row < kGlyphRows; ++row) {
    const auto cell = static_cast<std::uint16_t>(text_cursor_ + row * platform::kBytesPerLine);
    ega_.WriteVideoMemory(static_cast<std::uint16_t>(display_page_ + cell), glyph[row]);
    if (both_pages) ega_.WriteVideoMemory(static_cast<std::uint16_t>(hidden_page() + cell), glyph[row]);
  }
  ++text_cursor_;
  if (++text_column_ == kColumns) {
    text_column_ = 0;
    text_cursor_ = static_cast<std::uint16_t>(text_cursor_ + kRowWrap);
  }
  if (text_cursor_ >= kScreenBytes) {
    if (host_.PrinterEcho()) {
      host_.Print(kCarriageReturn);
      host_.Print(kNewline);
    }
    ScrollText();
    text_cursor_ = kBottomRowStart;
    text_column_ = 0;
  }
}

void TextScreen::DrawCharBothPages(std::uint8_t code) {
  const std::uint16_t cursor = text_cursor_;
  const std::uint8_t column = text_column_;
  const std::uint16_t page = display_page_;
  DrawChar(code);
  // A scroll has already copied the character to the page now shown.
  if (display_page_ != page) return;
  const std::uint16_t after_cursor = text_cursor_;
  const std::uint8_t after_column = text_column_;
  display_page_ = hidden_page();
  text_cursor_ = cursor;
  text_column_ = column;
  const bool echo = host_.PrinterEcho();
  host_.SetPrinterEcho(false);
  mirror_ = false;
  DrawChar(code);
  mirror_ = true;
  host_.SetPrinterEcho(echo);
  display_page_ = page;
  text_cursor_ = after_cursor;
  text_column_ = after_column;
}

void TextScreen::ScrollText() {
  // Only the one row that joins the covered area is stored; the ring's start
  // moves instead of the stored rows.
  for (std::uint16_t i = 0; i < kRowBytes; ++i) {
    text_store_[text_store_start_ + i] = ega_.ReadVideoMemory(static_cast<std::uint16_t>(display_page_ + kStoredRow + i));
  }
  text_store_start_ = static_cast<std::uint16_t>((text_store_start_ + kRowBytes) % kTextStoreBytes);

  // The source runs on into the blank lines 350..363, which fill the bottom
  // row.
  const auto below_window = Line(static_cast<std::uint16_t>(kTextAreaTop + host_.WindowRows()));
  CopyVideo(static_cast<std::uint16_t>(display_page_ + below_window + kRowBytes),
            static_cast<std::uint16_t>(hidden_page() + below_window),
            static_cast<std::uint16_t>(kTextAreaBytes - host_.WindowBytes()));

  if (back_page_synced_) {
    back_page_synced_ = false;
    host_.ClearLastDelta();
    if (host_.WindowBytes() != 0) {
      // The picture has all four planes: copy it through the latches.
      SetWriteMode(1);
      CopyVideo(static_cast<std::uint16_t>(display_page_ + Line(kTextAreaTop)),
                static_cast<std::uint16_t>(hidden_page() + Line(kTextAreaTop)), host_.WindowBytes());
      SetWriteMode(0);
    }
  }

  display_page_ = hidden_page();
  host_.DrawMenuBar();
  ShowPage();
}

void TextScreen::CopyVideo(std::uint16_t from, std::uint16_t to, std::uint16_t bytes) {
  ega_.CopyVideoMemory(from, to, bytes);
}

void TextScreen::SetWriteMode(std::uint8_t mode) {
  ega_.OutWord(platform::ega_port::kGraphicsIndex,
               static_cast<std::uint16_t>(mode << 8 | platform::ega_register::kGraphicsMode));
}

void TextScreen::ShowPage() {
  // The start address is latched by the CRT controller at the retrace; the
  // second write makes sure the new page is in place once the retrace began.
  const auto high = static_cast<std::uint8_t>(display_page_ >> 8);
  ega_.OutWord(ports_.crtc_index, static_cast<std::uint16_t>(high << 8 | platform::ega_register::kStartAddressHigh));
  WaitRetrace();
  ega_.OutWord(ports_.crtc_index, static_cast<std::uint16_t>(high << 8 | platform::ega_register::kStartAddressHigh));
}

void TextScreen::WaitRetrace() {
  while ((ega_.InByte(ports_.input_status) & platform::kVerticalRetrace) != 0) {
  }
  while ((ega_.InByte(ports_.input_status) & platform::kVerticalRetrace) == 0) {
  }
}

void TextScreen::ExchangeCursors() { std::swap(text_cursor_, other_cursor_); }

}  // namespace vexal::console
