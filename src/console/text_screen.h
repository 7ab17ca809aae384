// The text of the graphics screen: the 80x25 grid of 8x14 cells on the two
// EGA pages, the cursors of the two output streams, the drawing of one
// character, the scroll of the text window through the hidden page, the page
// flip at the vertical retrace, and the ring of text rows kept for the
// picture window to uncover.
//
// The screen stays in mode 10h, write mode 0 with all planes enabled and
// plane 0 read, so a written byte sets all four planes (text is colour 15 on
// colour 0) and a byte read back is enough to copy text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/ega.h"
#include "platform/snapshot_stream.h"

namespace vexal::console {

inline constexpr std::uint16_t kColumns = 80;
inline constexpr std::uint16_t kCellLines = 14;
inline constexpr std::uint16_t kRowBytes = kCellLines * platform::kBytesPerLine;  // 1,120
inline constexpr std::uint16_t kStatusRow = 0;
inline constexpr std::uint16_t kBottomRow = 24;
inline constexpr std::uint16_t kScreenBytes = 25 * kRowBytes;  // 28,000: lines 0..349
inline constexpr std::uint16_t kStartupCursor = 9 * kRowBytes;
// Rows 1..21 may be covered by the picture window; they are mirrored here.
inline constexpr std::size_t kTextStoreRows = 21;
inline constexpr std::size_t kTextStoreBytes = kTextStoreRows * kRowBytes;  // 23,520

inline constexpr std::uint16_t CellOffset(unsigned row, unsigned column) {
  return static_cast<std::uint16_t>(row * kRowBytes + column);
}

// What the renderer reads and calls of the output stream, the picture
// window and the menu, which own that state.
class TextScreenHost {
 public:
  virtual ~TextScreenHost() = default;
  // 0 while the main text is the active stream; otherwise the status line.
  virtual std::uint8_t StreamSelector() = 0;
  virtual bool PrinterEcho() = 0;
  virtual void SetPrinterEcho(bool on) = 0;
  // One byte to the printer.
  virtual void Print(std::uint8_t byte) = 0;
  // Lines of the picture window (0 when closed) and 80 times that.
  virtual std::uint16_t WindowRows() = 0;
  virtual std::uint16_t WindowBytes() = 0;
  // Forgets the window mover's last step, whose hidden page a scroll redraws.
  virtual void ClearLastDelta() = 0;
  // The menu bar on the display page, after a flip.
  virtual void DrawMenuBar() = 0;
  // Each character drawn, once, as the cell shows it (see text_mirror.h),
  // for front ends that show text as text.
  virtual void CharacterDrawn(std::uint8_t code, bool status_line) {
    static_cast<void>(code);
    static_cast<void>(status_line);
  }
};

struct TextScreenPorts {
  std::uint16_t crtc_index = platform::ega_port::kCrtcIndex;
  std::uint16_t input_status = platform::ega_port::kInputStatus;
};

class TextScreen {
 public:
  TextScreen(platform::Ega& ega, TextScreenHost& host, std::span<std::uint8_t, kTextStoreBytes> text_store,
             TextScreenPorts ports = {});

  // Draws or interprets one character at the active stream's cursor on the
  // display page: 13 ends the row, 8 and 9 move one cell back and forward.
  void DrawChar(std::uint8_t code);
  // The same character on both pages, so that a line being typed survives a
  // flip by the picture window's mover.
  void DrawCharBothPages(std::uint8_t code);
  // Moves the text below the picture window up one row, through the hidden
  // page, and flips to it.
  void ScrollText();
  void ShowPage();
  void WaitRetrace();

  // The output stream changes stream: the cursor of the other one becomes
  // the active one. The column is shared, so callers switch at column 0.
  void ExchangeCursors();

  // Start-up hands over the display's own ports once it has read them from
  // the BIOS; until then the colour display's are used.
  void set_ports(TextScreenPorts ports) { ports_ = ports; }

  std::uint16_t display_page() const { return display_page_; }
  std::uint16_t hidden_page() const { return display_page_ ^ platform::kPageBytes; }
  // The window mover moves the window on the hidden page and flips too.
  void set_display_page(std::uint16_t page) { display_page_ = page; }
  std::uint16_t text_cursor() const { return text_cursor_; }
  std::uint16_t other_cursor() const { return other_cursor_; }
  std::uint8_t text_column() const { return text_column_; }
  // The line editor places the cursor to redraw its line.
  void set_cursor(std::uint16_t cursor, std::uint8_t column) {
    text_cursor_ = cursor;
    text_column_ = column;
  }
  std::uint16_t text_store_start() const { return text_store_start_; }
  std::span<const std::uint8_t, kTextStoreBytes> text_store() const { return text_store_; }
  bool back_page_synced() const { return back_page_synced_; }
  // Set by the window mover when it has brought the hidden page up to date.
  void set_back_page_synced(bool synced) { back_page_synced_ = synced; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  void DrawGlyph(std::uint8_t code);
  void DrawCell(std::uint8_t code);
  bool drawing_ = false;
  bool mirror_ = true;
  void CopyVideo(std::uint16_t from, std::uint16_t to, std::uint16_t bytes);
  void SetWriteMode(std::uint8_t mode);

  platform::Ega& ega_;
  TextScreenHost& host_;
  std::span<std::uint8_t, kTextStoreBytes> text_store_;
  TextScreenPorts ports_;

  std::uint16_t display_page_ = 0;
  std::uint16_t text_cursor_ = kStartupCursor;
  std::uint16_t other_cursor_ = CellOffset(kStatusRow, 0);
  std::uint8_t text_column_ = 0;
  std::uint16_t text_store_start_ = 0;
  bool back_page_synced_ = false;
};

}  // namespace vexal::console
