// The keys of a PC keyboard as the BIOS gives them: the ASCII byte and the
// scan code of a US keyboard. Every front end with a real keyboard (the
// window, the browser) maps its own key names onto these; all of it is pure
// and known at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/keyboard_bios.h"

namespace vexal::frontends::pc_keys {

using platform::BiosKey;

constexpr BiosKey Extended(std::uint8_t scan) { return {0, scan}; }

// The keys of a US keyboard, row by row, each run of keys with consecutive
// scan codes; the shifted characters share their key's code.
struct KeyRun {
  std::string_view characters;
  std::uint8_t first_scan;
};
inline constexpr std::array<KeyRun, 9> kUsKeyboard = {{
    {"1234567890-=", 0x02},
    {"!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", 0x10},
    {"QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", 0x1E},
    {"ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", 0x2B},
    {"|ZXCVBNM<>?", 0x2B},
    {" ", 0x39},
}};

constexpr std::uint8_t ScanOf(char32_t character) {
  for (const KeyRun& run : kUsKeyboard) {
    for (std::size_t i = 0; i < run.characters.size(); ++i) {
      if (static_cast<char32_t>(run.characters[i]) == character) return static_cast<std::uint8_t>(run.first_scan + i);
    }
  }
  return 0;
}

// A typed character: printable ASCII with the scan code of the US key that
// types it; none for anything else.
constexpr std::optional<BiosKey> Character(char32_t character) {
  if (character < ' ' || character > '~') return std::nullopt;
  return BiosKey{static_cast<std::uint8_t>(character), ScanOf(character)};
}

inline constexpr BiosKey kEscape{0x1B, 0x01};
inline constexpr BiosKey kShiftTab = Extended(0x0F);
inline constexpr BiosKey kTab{0x09, 0x0F};
constexpr BiosKey Enter(bool ctrl) { return {static_cast<std::uint8_t>(ctrl ? 0x0A : 0x0D), 0x1C}; }
constexpr BiosKey Backspace(bool ctrl) { return {static_cast<std::uint8_t>(ctrl ? 0x7F : 0x08), 0x0E}; }

// F1 to F10 (`number` 1 to 10), alone or with one modifier, Alt before Ctrl
// before Shift.
constexpr BiosKey FunctionKey(int number, bool shift, bool ctrl, bool alt) {
  const std::uint8_t first = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
  return Extended(static_cast<std::uint8_t>(first + number - 1));
}

// The cursor keys: their scan code alone and with Ctrl (0 when Ctrl makes
// them type nothing).
enum class Cursor { kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete };
struct CursorScan {
  std::uint8_t scan;
  std::uint8_t ctrl_scan;
};
inline constexpr std::array<CursorScan, 10> kCursorScans = {{
    {0x48, 0},
    {0x50, 0},
    {0x4B, 0x73},
    {0x4D, 0x74},
    {0x47, 0x77},
    {0x4F, 0x75},
    {0x49, 0x84},
    {0x51, 0x76},
    {0x52, 0},
    {0x53, 0},
}};
// A cursor key, with Ctrl or not; none with Alt, or with Ctrl where Ctrl
// makes it type nothing.
constexpr std::optional<BiosKey> CursorKey(Cursor key, bool ctrl, bool alt) {
  const CursorScan& codes = kCursorScans[static_cast<std::size_t>(key)];
  if (alt) return std::nullopt;
  if (!ctrl) return Extended(codes.scan);
  if (codes.ctrl_scan == 0) return std::nullopt;
  return Extended(codes.ctrl_scan);
}

// A character key held with Ctrl: the control codes of a PC keyboard.
constexpr std::optional<BiosKey> WithCtrl(char key) {
  if (key >= 'a' && key <= 'z') return BiosKey{static_cast<std::uint8_t>(key - 'a' + 1), ScanOf(key)};
  switch (key) {
    case '[': return BiosKey{0x1B, ScanOf(key)};
    case '\\': return BiosKey{0x1C, ScanOf(key)};
    case ']': return BiosKey{0x1D, ScanOf(key)};
    case '6': return BiosKey{0x1E, ScanOf(key)};
    case '-': return BiosKey{0x1F, ScanOf(key)};
    case '2': return Extended(ScanOf(key));
    case ' ': return BiosKey{' ', ScanOf(key)};
    default: return std::nullopt;
  }
}

// A character key held with Alt: Alt+letter, Alt+digit, Alt+- and Alt+=.
constexpr std::optional<BiosKey> WithAlt(char key) {
  constexpr std::uint8_t kAlt1Scan = 0x78;  // Alt+1 to Alt+9, Alt+0, Alt+-, Alt+=
  if (key >= 'a' && key <= 'z') return Extended(ScanOf(key));
  if (key >= '1' && key <= '9') return Extended(static_cast<std::uint8_t>(kAlt1Scan + key - '1'));
  switch (key) {
    case '0': return Extended(kAlt1Scan + 9);
    case '-': return Extended(kAlt1Scan + 10);
    case '=': return Extended(kAlt1Scan + 11);
    default: return std::nullopt;
  }
}

}  // namespace vexal::frontends::pc_keys
