#include "web_key_map.h"

#include <array>
#include <optional>

#include "pc_keys.h"

namespace vexal::frontends {
namespace {

using platform::BiosKey;

KeyPress Key(std::optional<BiosKey> key) {
  return key ? KeyPress{.action = KeyPress::Action::kBiosKey, .key = *key} : KeyPress{};
}
constexpr KeyPress kBreak{.action = KeyPress::Action::kCtrlBreak, .key = {}};
constexpr KeyPress kFullscreen{.action = KeyPress::Action::kToggleFullscreen, .key = {}};

struct NamedCursor {
  std::string_view name;
  pc_keys::Cursor cursor;
};
constexpr std::array<NamedCursor, 10> kCursorKeys = {{
    {"ArrowUp", pc_keys::Cursor::kUp},
    {"ArrowDown", pc_keys::Cursor::kDown},
    {"ArrowLeft", pc_keys::Cursor::kLeft},
    {"ArrowRight", pc_keys::Cursor::kRight},
    {"Home", pc_keys::Cursor::kHome},
    {"End", pc_keys::Cursor::kEnd},
    {"PageUp", pc_keys::Cursor::kPageUp},
    {"PageDown", pc_keys::Cursor::kPageDown},
    {"Insert", pc_keys::Cursor::kInsert},
    {"Delete", pc_keys::Cursor::kDelete},
}};

// "F1" to "F10" as 1 to 10; 0 for any other name.
int FunctionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
  int number = 0;
  for (const char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return 0;
    number = number * 10 + (digit - '0');
  }
  return number >= 1 && number <= 10 ? number : 0;
}

}  // namespace

KeyPress TranslateDomKey(std::string_view key, DomModifiers modifiers) {
  const auto [shift, ctrl, alt] = modifiers;
  if (key == "Enter") return alt ? kFullscreen : Key(pc_keys::Enter(ctrl));
  if (key == "F11") return kFullscreen;
  if (key == "Escape") return Key(pc_keys::kEscape);
  if (key == "Backspace") return Key(pc_keys::Backspace(ctrl));
  if (key == "Tab") return Key(shift ? pc_keys::kShiftTab : pc_keys::kTab);
  // Ctrl+Pause is Break; keyboards without a Pause key have it on Scroll
  // Lock. Browsers report Ctrl+Pause as "Cancel".
  if (key == "Pause" || key == "ScrollLock" || key == "Cancel") return ctrl ? kBreak : KeyPress{};
  if (const int number = FunctionKeyNumber(key); number != 0) {
    return Key(pc_keys::FunctionKey(number, shift, ctrl, alt));
  }
  for (const NamedCursor& cursor : kCursorKeys) {
    if (key == cursor.name) return Key(pc_keys::CursorKey(cursor.cursor, ctrl, alt));
  }
  // Anything else of more than one character names a key that types none
  // here (Shift, CapsLock, F12, "Dead"): the browser keeps it.
  if (key.size() != 1) return {};
  const char character = key[0];
  // Ctrl with Alt is how some systems type AltGr: the character is typed.
  if (ctrl == alt) return Key(pc_keys::Character(static_cast<unsigned char>(character)));
  // With Ctrl or Alt a letter names its key, whether Shift is held or not.
  const char base = character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a') : character;
  // Ctrl+Z and Ctrl+Y undo and redo, as in the window.
  if (ctrl && base == 'z') return {.action = KeyPress::Action::kUndo, .key = {}};
  if (ctrl && base == 'y') return {.action = KeyPress::Action::kRedo, .key = {}};
  return Key(alt ? pc_keys::WithAlt(base) : pc_keys::WithCtrl(base));
}

}  // namespace vexal::frontends
