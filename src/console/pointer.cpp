/*
 * Keeps an arrow on the screen in step with a mouse position that comes from the driver or from
 * emulated_x_ and emulated_y_. PointerPoll compares that position with x_ and y_, and MoveOrDrag
 * turns a difference into a redraw or a drag of the split. After a redraw SyncMousePosition writes
 * the accepted position back, so the next poll sees only new movement. under_ holds the screen
 * bytes for one drawn arrow, so each draw must be undone by ErasePointer before the position, the
 * page or visible_ changes.
 */
#include "console/pointer.h"

#include <algorithm>

namespace vexal::console {
namespace {

// Copy 0, per row: mask, image, mask, image, mask, image.
constexpr std::uint8_t kArrow[kPointerRows][6] = {
    {0x1F, 0x00, 0xFF, 0x00, 0xFF, 0x00}, {0x07, 0x60, 0xFF, 0x00, 0xFF, 0x00},
    {0x01, 0x78, 0xFF, 0x00, 0xFF, 0x00}, {0x80, 0x3E, 0x7F, 0x00, 0xFF, 0x00},
    {0x80, 0x3F, 0x1F, 0x80, 0xFF, 0x00}, {0xC0, 0x1F, 0x07, 0xE0, 0xFF, 0x00},
    {0xC0, 0x1F, 0x01, 0xF8, 0xFF, 0x00}, {0xE0, 0x0F, 0x00, 0xFE, 0xFF, 0x00},
    {0xE0, 0x0F, 0x01, 0xFC, 0xFF, 0x00}, {0xF0, 0x07, 0x03, 0xF8, 0xFF, 0x00},
    {0xF0, 0x07, 0x07, 0xF0, 0xFF, 0x00}, {0xF8, 0x03, 0x03, 0xF8, 0xFF, 0x00},
    {0xF8, 0x03, 0x01, 0xDC, 0xFF, 0x00}, {0xFC, 0x01, 0x20, 0x8E, 0xFF, 0x00},
    {0xFC, 0x01, 0x70, 0x07, 0x7F, 0x00}, {0xFE, 0x00, 0xF8, 0x03, 0x7F, 0x00},
    {0xFF, 0x00, 0xFC, 0x00, 0xFF, 0x00},
};

constexpr std::uint16_t kGetStatus = 3;
constexpr std::uint16_t kSetPosition = 4;
constexpr std::uint16_t kHorizontalLimits = 7;
constexpr std::uint16_t kVerticalLimits = 8;
constexpr std::uint16_t kRightButton = 2;
constexpr std::uint16_t kBothButtons = 3;
// The same bound both ways, so a step fits a signed byte in either direction.
constexpr int kMaxDragStep = 127;

}  // namespace

PointerSprite BuildPointerSprite() {
  PointerSprite sprite{};
  for (unsigned r = 0; r < kPointerRows; ++r) std::copy_n(kArrow[r], 6, sprite[0].begin() + 6 * r);
  // Each copy is the one before shifted one pixel right, as three 24-bit
  // rows: a 0 enters the image at the left, a 1 the mask.
  for (unsigned k = 1; k < 8; ++k) {
    for (unsigned r = 0; r < kPointerRows; ++r) {
      const std::uint8_t* from = sprite[k - 1].data() + 6 * r;
      std::uint8_t* to = sprite[k].data() + 6 * r;
      // The even bytes of a row are mask and the odd ones image; each set is joined into one
      // 24-bit number so that bits cross byte borders in the shift. The 1 entering the mask keeps
      // the screen pixel there, and the 0 entering the image adds nothing to it.
      const std::uint32_t mask = (from[0] << 16 | from[2] << 8 | from[4]) >> 1 | 0x800000;
      const std::uint32_t image = (from[1] << 16 | from[3] << 8 | from[5]) >> 1;
      for (unsigned b = 0; b < 3; ++b) {
        to[2 * b] = static_cast<std::uint8_t>(mask >> (16 - 8 * b));
        to[2 * b + 1] = static_cast<std::uint8_t>(image >> (16 - 8 * b));
      }
    }
  }
  return sprite;
}

Pointer::Pointer(platform::Ega& ega, platform::MouseDriver& mouse, PointerHost& host)
    : ega_(ega), mouse_(mouse), host_(host), sprite_(BuildPointerSprite()) {}

// The limits go to whichever side mouse_in_use_ selects at this moment, so the flag must be set
// before the call. They come before the position, which is then held to them.
void Pointer::Start() {
  MouseCall(kHorizontalLimits, 0, kPointerMaxX);
  MouseCall(kVerticalLimits, kPointerMinY, kPointerMaxY);
  SyncMousePosition();
}

// x is clamped as a signed value, y as an unsigned one.
void Pointer::Clamp(std::int16_t& x, std::int16_t& y) const {
  // From x = 3 a step of 8 to the left gives -5, which becomes min_x_.
  x = std::max(std::min(x, max_x_), min_x_);
  auto uy = static_cast<std::uint16_t>(y);
  // A negative y counts as a large number: -1 is 65535 and ends at max_y_, not at min_y_.
  uy = std::max(std::min(uy, static_cast<std::uint16_t>(max_y_)), static_cast<std::uint16_t>(min_y_));
  y = static_cast<std::int16_t>(uy);
}

// A status call can also consume a key: a waiting F9 is taken here with or without a driver, and
// reported as both buttons. The other functions leave it waiting.
platform::MouseStatus Pointer::MouseCall(std::uint16_t function, std::int16_t first, std::int16_t second) {
  platform::MouseStatus status;
  if (mouse_in_use_) {
    switch (function) {
      case kGetStatus: status = mouse_.Status(); break;
      case kSetPosition: mouse_.SetPosition(first, second); break;
      case kHorizontalLimits: mouse_.SetHorizontalLimits(first, second); break;
      case kVerticalLimits: mouse_.SetVerticalLimits(first, second); break;
      default: break;
    }
  } else {
    switch (function) {
      case kVerticalLimits:
        min_y_ = first;
        max_y_ = second;
        // New limits pull the emulated position inside at once, so a later status call cannot
        // report a point outside them.
        Clamp(emulated_x_, emulated_y_);
        break;
      case kHorizontalLimits:
        min_x_ = first;
        max_x_ = second;
        Clamp(emulated_x_, emulated_y_);
        break;
      case kSetPosition:
        emulated_x_ = first;
        emulated_y_ = second;
        Clamp(emulated_x_, emulated_y_);
        break;
      // The status call arrives here as well, having no case of its own in the emulation.
      default:
        // Without a driver the right button counts as held.
        status = {kRightButton, emulated_x_, emulated_y_};
        break;
    }
  }
  if (function != kGetStatus) return {};
  if (host_.PeekKey() == kPointerClick) {
    host_.TakeExtendedKey();
    status.buttons = kBothButtons;
    // The click is kept here too, since the status holding it goes only to this caller; it stays
    // until set_key_click replaces it.
    key_click_ |= kBothButtons;
  }
  return status;
}

void Pointer::SyncMousePosition() {
  MouseCall(kSetPosition, static_cast<std::int16_t>(x_), static_cast<std::int16_t>(y_));
}

void Pointer::DrawPointer() {
  if (!visible_) return;
  // x_ = 605 gives byte 75 of the line and copy 5, which puts the arrow 5 pixels into that byte.
  const auto at = static_cast<std::uint16_t>(host_.DisplayPage() + 80 * y_ + x_ / 8);
  const auto& copy = sprite_[x_ % 8];
  for (unsigned r = 0; r < kPointerRows; ++r) {
    for (unsigned b = 0; b < kPointerBytes; ++b) {
      const auto offset = static_cast<std::uint16_t>(at + 80 * r + b);
      const std::uint8_t screen = ega_.ReadVideoMemory(offset);
      // The byte is saved before it is overwritten. A second draw without an erase between would
      // save the arrow's own pixels as background.
      under_[kPointerBytes * r + b] = screen;
      ega_.WriteVideoMemory(offset, static_cast<std::uint8_t>((screen & copy[6 * r + 2 * b]) | copy[6 * r + 2 * b + 1]));
    }
  }
}

void Pointer::ErasePointer() {
  if (!visible_) return;
  // Worked out afresh from the page and position, which must therefore still be those of the draw.
  const auto at = static_cast<std::uint16_t>(host_.DisplayPage() + 80 * y_ + x_ / 8);
  for (unsigned r = 0; r < kPointerRows; ++r) {
    for (unsigned b = 0; b < kPointerBytes; ++b) {
      ega_.WriteVideoMemory(static_cast<std::uint16_t>(at + 80 * r + b), under_[kPointerBytes * r + b]);
    }
  }
}

void Pointer::PointerPoll() {
  platform::MouseStatus status = MouseCall(kGetStatus);
  // Mouse movement goes first; a pointer key waiting at the same time stays for the next poll.
  if (status.x != static_cast<std::int16_t>(x_) || status.y != static_cast<std::int16_t>(y_)) {
    MoveOrDrag(status);
    return;
  }
  // The pointer keys; any other key stays pending for its reader.
  auto x = static_cast<std::int16_t>(x_);
  auto y = static_cast<std::int16_t>(y_);
  switch (host_.PeekKey()) {
    case kPointerLeft: x = static_cast<std::int16_t>(x - 8); break;
    case kPointerRight: x = static_cast<std::int16_t>(x + 8); break;
    case kPointerUp: y = static_cast<std::int16_t>(y - 12); break;
    case kPointerDown: y = static_cast<std::int16_t>(y + 12); break;
    default: return;
  }
  host_.TakeExtendedKey();
  // The position is set and read back so that the limits apply: from x = 620, F6 asks for 628 and
  // gets 623. Pressed again it changes nothing, and the key is used up without a redraw.
  MouseCall(kSetPosition, x, y);
  status = MouseCall(kGetStatus);
  if (status.x == static_cast<std::int16_t>(x_) && status.y == static_cast<std::int16_t>(y_)) return;
  // A key move counts as a move with the right button held.
  status.buttons |= kRightButton;
  MoveOrDrag(status);
}

void Pointer::MoveOrDrag(platform::MouseStatus status) {
  const auto top = static_cast<std::uint16_t>(host_.WindowRows() + 14);
  const auto new_y = static_cast<std::uint16_t>(status.y);
  // A drag starts only from the text area's top line; anywhere else the right button makes no
  // difference to the move.
  if ((status.buttons & kRightButton) && y_ == top && new_y != top) {
    // The mover takes a signed byte and places the pointer and the mouse
    // itself. The mouse can travel up to 319 lines between two polls, so a
    // longer drag goes to it in steps, each the right way.
    for (int left = new_y - top; left != 0;) {
      const int step = std::clamp(left, -kMaxDragStep, kMaxDragStep);
      host_.ScrollPictureWindow(static_cast<std::int8_t>(step));
      left -= step;
    }
    return;
  }
  // The erase needs the old x_ and y_, so it precedes the assignments, and the draw follows them.
  ErasePointer();
  x_ = static_cast<std::uint16_t>(status.x);
  y_ = std::max(new_y, top);
  SyncMousePosition();
  DrawPointer();
}

}  // namespace vexal::console
