// The pointer: a 24x17 arrow the system draws itself over the text while a
// line is typed or "<MORE>" waits, moved by the mouse or, without a mouse
// driver, by F5 to F8, with F9 as a click. All mouse access goes through
// MouseCall, which calls the driver or, without one, emulates the four
// functions used: 3 status, 4 set position, 7 and 8 limits.
//
// The arrow is stored as eight copies, copy k shifted right by k pixels, of
// 17 rows of three (mask, image) byte pairs; a screen byte becomes (screen
// AND mask) OR image, and the 51 bytes it covered are kept to be put back.
#pragma once

#include <array>
#include <cstdint>

#include "platform/ega.h"
#include "platform/mouse_driver.h"
#include "platform/snapshot_stream.h"

namespace vexal::console {

inline constexpr unsigned kPointerRows = 17;
inline constexpr unsigned kPointerBytes = 3;  // 24 pixels
inline constexpr std::uint16_t kPointerStartX = 600;
inline constexpr std::uint16_t kPointerStartY = 280;
inline constexpr std::int16_t kPointerMaxX = 623;  // bytes 77-79 of the line
inline constexpr std::int16_t kPointerMinY = 14;   // the first line below the status row
inline constexpr std::int16_t kPointerMaxY = 333;  // its last line is line 349

// The keys the pointer takes (extended codes: scan code + 128).
inline constexpr std::uint8_t kPointerLeft = 191;   // F5
inline constexpr std::uint8_t kPointerRight = 192;  // F6
inline constexpr std::uint8_t kPointerUp = 193;     // F7
inline constexpr std::uint8_t kPointerDown = 194;   // F8
inline constexpr std::uint8_t kPointerClick = 195;  // F9

using PointerSprite = std::array<std::array<std::uint8_t, 2 * kPointerBytes * kPointerRows>, 8>;

// Copy 0 as drawn, and the seven shifted copies built from it.
PointerSprite BuildPointerSprite();

class PointerHost {
 public:
  virtual ~PointerHost() = default;
  // The next key without taking it (see LineInput::PeekKey).
  virtual std::uint8_t PeekKey() = 0;
  // Takes a pending extended key, both its bytes, from where PeekKey saw it.
  virtual void TakeExtendedKey() = 0;
  virtual std::uint16_t WindowRows() = 0;
  virtual std::uint16_t DisplayPage() = 0;
  // Moves the picture window's lower edge by `lines` (the split dragged).
  virtual void ScrollPictureWindow(std::int8_t lines) = 0;
};

class Pointer {
 public:
  Pointer(platform::Ega& ega, platform::MouseDriver& mouse, PointerHost& host);

  // Start-up: limits to columns 0-623 and lines 14-333, then the mouse to
  // the pointer's position. The sprite copies are built with the pointer.
  void Start();

  // MouseCall. Function 3 returns the status; the others return zeros.
  platform::MouseStatus MouseCall(std::uint16_t function, std::int16_t first = 0, std::int16_t second = 0);
  // SyncMousePosition: MouseCall 4 with the pointer's position.
  void SyncMousePosition();

  void DrawPointer();
  void ErasePointer();
  // One step of tracking: follows the mouse, drags the split with the right
  // button on the text area's top line, and takes the pointer keys.
  void PointerPoll();

  void set_mouse_in_use(bool on) { mouse_in_use_ = on; }
  bool mouse_in_use() const { return mouse_in_use_; }
  bool visible() const { return visible_; }
  void set_visible(bool on) { visible_ = on; }
  std::uint16_t x() const { return x_; }
  std::uint16_t y() const { return y_; }
  void set_position(std::uint16_t x, std::uint16_t y) {
    x_ = x;
    y_ = y;
  }
  // KeyClick: the buttons F9 raised, for the menu to read without a driver.
  std::uint16_t key_click() const { return key_click_; }
  void set_key_click(std::uint16_t buttons) { key_click_ = buttons; }
  const PointerSprite& sprite() const { return sprite_; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  void Clamp(std::int16_t& x, std::int16_t& y) const;
  void MoveOrDrag(platform::MouseStatus status);

  platform::Ega& ega_;
  platform::MouseDriver& mouse_;
  PointerHost& host_;
  PointerSprite sprite_;
  bool mouse_in_use_ = true;  // MouseInUse
  bool visible_ = false;      // PointerVisible
  std::uint16_t x_ = kPointerStartX;  // PointerX
  std::uint16_t y_ = kPointerStartY;  // PointerY
  std::array<std::uint8_t, kPointerRows * kPointerBytes> under_{};  // PointerUnder
  std::int16_t emulated_x_ = kPointerStartX;  // EmulatedX
  std::int16_t emulated_y_ = kPointerStartY;  // EmulatedY
  std::int16_t min_x_ = 0, max_x_ = 637;      // LimitMinX, LimitMaxX
  std::int16_t min_y_ = 0, max_y_ = 333;      // LimitMinY, LimitMaxY
  std::uint16_t key_click_ = 0;               // KeyClick
};

}  // namespace vexal::console
