#include "pictures/picture_window.h"

#include <algorithm>

#include "console/text_screen.h"

namespace vexal::pictures {
namespace {

constexpr std::uint16_t Line(std::uint16_t line) { return static_cast<std::uint16_t>(kRowBytes * line); }
constexpr std::uint16_t kStoreBytes = console::kTextStoreBytes;  // 23,520: lines 14 to 307
constexpr std::uint16_t kBottomRowsBytes = Line(350 - kBottomRowsLine);  // 3,360
constexpr std::uint16_t kMenuBarBytes = Line(kMenuBarLines);            // 1,680

constexpr std::uint16_t StoreOffset(unsigned offset) { return static_cast<std::uint16_t>(offset % kStoreBytes); }

}  // namespace

PictureWindow::PictureWindow(platform::Ega& ega, console::Console& console, PictureLoader& loader,
                             const PictureWorkAreas& areas)
    : ega_(ega), console_(console), loader_(loader), areas_(areas) {}

void PictureWindow::PictureCommand(std::uint8_t picture, std::uint8_t show, std::uint8_t subcommand) {
  console::Pointer& pointer = console_.pointer();
  const std::uint16_t pointer_x = pointer.x();
  const std::uint16_t pointer_y = pointer.y();
  const int h = window_rows_;
  bool loaded = false;
  switch (static_cast<PictureSubcommand>(subcommand)) {
    case PictureSubcommand::kShow:
      if (show != 0) {
        loaded = ShowPicture(picture);
      } else {
        if (h != 0) Close(h / 2);
        picture_bytes_ = 0;  // nothing to show until the next load
      }
      break;
    case PictureSubcommand::kClose:
      if (h != 0) Close(h / 2);
      break;
    case PictureSubcommand::kHalve:
      if (h != 0) Close(h / 2 + h / 4);
      break;
    case PictureSubcommand::kOpenFull:
      if (window_rows_ != picture_lines_) Open(h + (picture_lines_ - h) / 2);
      break;
    case PictureSubcommand::kOpenHalfway:
      if (window_rows_ != picture_lines_) Open(h + (picture_lines_ - h) / 4);
      break;
    case PictureSubcommand::kFaster:
      scroll_speed_ = static_cast<std::uint8_t>(std::min(scroll_speed_ + 1, 3));
      break;
    case PictureSubcommand::kSlower:
      scroll_speed_ = static_cast<std::uint8_t>(std::max(scroll_speed_ - 1, 0));
      break;
    default:
      break;  // 7-255: nothing
  }
  pointer.set_position(pointer_x, std::max<std::uint16_t>(pointer_y, static_cast<std::uint16_t>(window_rows_ + kWindowTop)));
  pointer.SyncMousePosition();
  if (observer_ && (loaded || window_rows_ != h)) {
    using Change = PictureReport::Change;
    const Change change = loaded ? Change::kShown : window_rows_ == 0 ? Change::kHidden : Change::kResized;
    observer_({.change = change, .picture = loaded_picture_, .window_rows = window_rows_});
  }
}

bool PictureWindow::ShowPicture(std::uint8_t picture) {
  // A picture on neither disk changes nothing: the window stays as it is.
  if (!loader_.IsOnADisk(picture)) return false;
  const int before = window_rows_;
  if (before != 0) Close(before / 2);
  loader_.LoadPicture(picture);
  picture_lines_ = loader_.header().lines;
  picture_bytes_ = static_cast<std::uint16_t>(loader_.header().picture_bytes());
  const int target = before != 0 ? before : picture_lines_;
  Open(target / 2);
  loader_.ClosePictureFile();
  loaded_picture_ = picture;
  return true;
}

// Closing towards midpoint m ends at 2m - h: steps while they keep at or
// above m, one middle jump, then the same steps in reverse order.
void PictureWindow::Close(int midpoint) {
  unsigned used = 0;
  while (used < kLastStep && window_rows_ - Step(used + 1) >= midpoint) Scroll(-Step(++used));
  const int middle = 2 * (window_rows_ - midpoint);
  if (middle != 0) Scroll(-middle);
  for (unsigned k = used; k >= 1; --k) Scroll(-Step(k));
}

// Opening is the mirror image. A midpoint the window cannot reach (a
// picture less tall than the window it replaces, or none at all) leaves
// every step clamped: the walk ends with StepTable, and the window ends at
// the picture's full height, or closed without a picture.
void PictureWindow::Open(int midpoint) {
  unsigned used = 0;
  while (used < kLastStep && static_cast<unsigned>(window_rows_ + Step(used + 1)) <= static_cast<unsigned>(midpoint)) {
    Scroll(Step(++used));
  }
  const int middle = 2 * (midpoint - window_rows_);
  if (middle != 0) Scroll(middle);
  for (unsigned k = used; k >= 1; --k) Scroll(Step(k));
}

// A count beyond one signed byte only happens where the window cannot go
// that far; the largest count, clamped by the window's limits, does the same.
void PictureWindow::Scroll(int lines) { ScrollPictureWindow(static_cast<std::int8_t>(std::clamp(lines, -128, 127))); }

void PictureWindow::ScrollPictureWindow(std::int8_t lines) {
  console::TextScreen& screen = console_.screen();
  console::Pointer& pointer = console_.pointer();

  // 1. Clamp to the closed window and the picture's height.
  int n = lines;
  int d = kRowBytes * n;
  if (window_bytes_ + d < 0 || window_bytes_ + d > picture_bytes_) {
    const int target = d < 0 ? 0 : picture_bytes_;
    if (target == window_bytes_) {
      pointer.SyncMousePosition();
      return;
    }
    d = target - window_bytes_;
    n = d / static_cast<int>(kRowBytes);
  }

  // 2. The first step of a run brings the hidden page into step: the bottom
  // rows from the page shown, the text below the window from TextStore.
  if (!screen.back_page_synced()) {
    screen.set_back_page_synced(true);
    CopyPages(static_cast<std::uint16_t>(screen.display_page() + Line(kBottomRowsLine)),
              static_cast<std::uint16_t>(screen.hidden_page() + Line(kBottomRowsLine)), kBottomRowsBytes);
    CopyFromTextStore(StoreOffset(screen.text_store_start() + window_bytes_),
                      static_cast<std::uint16_t>(screen.hidden_page() + Line(kWindowTop + window_rows_)),
                      static_cast<std::uint16_t>(kStoreBytes - window_bytes_));
  }

  // 3. The step is built on the hidden page while the other one shows.
  window_rows_ = static_cast<std::uint16_t>(window_rows_ + n);
  previous_delta_ = last_delta_;
  last_delta_ = static_cast<std::int16_t>(d);
  window_bytes_ = static_cast<std::uint16_t>(window_bytes_ + d);
  const std::uint16_t shown = screen.display_page();
  const std::uint16_t built = screen.hidden_page();
  screen.set_display_page(built);

  // 4. This page last showed the step before the previous one: the text
  // both steps uncovered comes back.
  if (d + previous_delta_ < 0) {
    CopyFromTextStore(StoreOffset(screen.text_store_start() + window_bytes_),
                      static_cast<std::uint16_t>(built + Line(kWindowTop + window_rows_)),
                      static_cast<std::uint16_t>(-(d + previous_delta_)));
  }

  // 5. The picture rows that stay, from the page on display, moved down
  // when growing and up when shrinking.
  const std::uint16_t kept = static_cast<std::uint16_t>(d >= 0 ? window_bytes_ - d : window_bytes_);
  if (kept != 0) {
    if (d >= 0) {
      CopyPages(static_cast<std::uint16_t>(shown + Line(kWindowTop)),
                static_cast<std::uint16_t>(built + Line(static_cast<std::uint16_t>(kWindowTop + n))), kept);
    } else {
      CopyPages(static_cast<std::uint16_t>(shown + Line(static_cast<std::uint16_t>(kWindowTop - n))),
                static_cast<std::uint16_t>(built + Line(kWindowTop)), kept);
    }
  }

  // 6. New rows roll in at the top, plane by plane.
  if (d >= 0) {
    for (unsigned k = 0; k < 4; ++k) {
      SetMapMask(static_cast<std::uint8_t>(1 << k));
      const std::span<const std::uint8_t> plane = areas_.plane(PictureMode::kWindow, k);
      const std::size_t from = kWindowPlaneBytes - window_bytes_;
      ega_.WriteVideoMemoryRun(static_cast<std::uint16_t>(built + Line(kWindowTop)),
                               plane.subspan(from, static_cast<std::size_t>(d)));
    }
    SetMapMask(0x0F);
  }

  // 7.
  console_.DrawMenuBar();
  screen.ShowPage();

  // 8. The pointer rides on the window's edge, in the mouse's column.
  screen.set_display_page(shown);
  pointer.ErasePointer();
  screen.set_display_page(built);
  pointer.set_position(pointer.x(), static_cast<std::uint16_t>(window_rows_ + kWindowTop));
  pointer.set_position(static_cast<std::uint16_t>(pointer.MouseCall(3).x), pointer.y());
  pointer.DrawPointer();
  screen.WaitRetrace();

  // 9. Where the bar stood on the page now hidden, the text comes back.
  const auto bar_before = static_cast<std::uint16_t>(window_bytes_ - d);
  CopyFromTextStore(StoreOffset(screen.text_store_start() + bar_before),
                    static_cast<std::uint16_t>(shown + Line(kWindowTop) + bar_before), kMenuBarBytes);

  // 10.
  pointer.SyncMousePosition();
}

// Page to page through the latches: each read loads all four planes, each
// write in write mode 1 stores them whatever the byte written.
void PictureWindow::CopyPages(std::uint16_t from, std::uint16_t to, std::uint16_t bytes) {
  ega_.OutWord(platform::ega_port::kGraphicsIndex, 1 << 8 | platform::ega_register::kGraphicsMode);
  ega_.CopyVideoMemory(from, to, bytes);
  ega_.OutWord(platform::ega_port::kGraphicsIndex, 0 << 8 | platform::ega_register::kGraphicsMode);
}

// TextStore holds one bit a pixel: each byte goes to all four planes, so
// text is colour 15 on colour 0. The store is a ring.
void PictureWindow::CopyFromTextStore(std::uint16_t store_offset, std::uint16_t to, std::uint16_t bytes) {
  const std::span<const std::uint8_t, console::kTextStoreBytes> store = console_.screen().text_store();
  // The ring in at most two runs: to its end, then from its start.
  std::size_t done = 0;
  while (done < bytes) {
    const std::size_t at = (store_offset + done) % kStoreBytes;
    const std::size_t run = std::min<std::size_t>(bytes - done, kStoreBytes - at);
    ega_.WriteVideoMemoryRun(static_cast<std::uint16_t>(to + done), store.subspan(at, run));
    done += run;
  }
}

void PictureWindow::SetMapMask(std::uint8_t planes) {
  ega_.OutWord(platform::ega_port::kSequencerIndex, static_cast<std::uint16_t>(planes << 8 | platform::ega_register::kMapMask));
}

}  // namespace vexal::pictures
