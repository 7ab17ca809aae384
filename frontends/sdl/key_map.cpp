#include "key_map.h"

#include <array>
#include <string_view>

namespace vexal::frontends {
namespace {

using platform::BiosKey;

constexpr KeyPress Key(std::uint8_t ascii, std::uint8_t scan) {
  return {.action = KeyPress::Action::kBiosKey, .key = {ascii, scan}};
}
constexpr KeyPress Extended(std::uint8_t scan) { return Key(0, scan); }
constexpr KeyPress kNothing{};
constexpr KeyPress kBreak{.action = KeyPress::Action::kCtrlBreak, .key = {}};
constexpr KeyPress kFullscreen{.action = KeyPress::Action::kToggleFullscreen, .key = {}};

// The keys of a US keyboard, row by row, each run of keys with consecutive
// scan codes; the shifted characters share their key's code.
struct KeyRun {
  std::string_view characters;
  std::uint8_t first_scan;
};
constexpr std::array<KeyRun, 9> kUsKeyboard = {{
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

// The cursor keys: their scan code alone and with Ctrl (0 when Ctrl makes
// them type nothing).
struct CursorKey {
  SDL_Keycode key;
  SDL_Keycode keypad;  // the same key on the keypad, without Num Lock
  std::uint8_t scan;
  std::uint8_t ctrl_scan;
};
constexpr std::array<CursorKey, 10> kCursorKeys = {{
    {SDLK_UP, SDLK_KP_8, 0x48, 0},
    {SDLK_DOWN, SDLK_KP_2, 0x50, 0},
    {SDLK_LEFT, SDLK_KP_4, 0x4B, 0x73},
    {SDLK_RIGHT, SDLK_KP_6, 0x4D, 0x74},
    {SDLK_HOME, SDLK_KP_7, 0x47, 0x77},
    {SDLK_END, SDLK_KP_1, 0x4F, 0x75},
    {SDLK_PAGEUP, SDLK_KP_9, 0x49, 0x84},
    {SDLK_PAGEDOWN, SDLK_KP_3, 0x51, 0x76},
    {SDLK_INSERT, SDLK_KP_0, 0x52, 0},
    {SDLK_DELETE, SDLK_KP_PERIOD, 0x53, 0},
}};

constexpr std::uint8_t kF1Scan = 0x3B;
constexpr std::uint8_t kShiftF1Scan = 0x54;
constexpr std::uint8_t kCtrlF1Scan = 0x5E;
constexpr std::uint8_t kAltF1Scan = 0x68;
constexpr std::uint8_t kAlt1Scan = 0x78;  // Alt+1 to Alt+9, Alt+0, Alt+-, Alt+=

// A character key held with Ctrl: the control codes of a PC keyboard.
KeyPress WithCtrl(SDL_Keycode key) {
  if (key >= 'a' && key <= 'z') return Key(static_cast<std::uint8_t>(key - 'a' + 1), ScanOf(key));
  switch (key) {
    case '[': return Key(0x1B, ScanOf(key));
    case '\\': return Key(0x1C, ScanOf(key));
    case ']': return Key(0x1D, ScanOf(key));
    case '6': return Key(0x1E, ScanOf(key));
    case '-': return Key(0x1F, ScanOf(key));
    case '2': return Extended(ScanOf(key));
    case ' ': return Key(' ', ScanOf(key));
    default: return kNothing;
  }
}

KeyPress WithAlt(SDL_Keycode key) {
  if (key >= 'a' && key <= 'z') return Extended(ScanOf(key));
  if (key >= '1' && key <= '9') return Extended(static_cast<std::uint8_t>(kAlt1Scan + key - '1'));
  switch (key) {
    case '0': return Extended(kAlt1Scan + 9);
    case '-': return Extended(kAlt1Scan + 10);
    case '=': return Extended(kAlt1Scan + 11);
    default: return kNothing;
  }
}

}  // namespace

KeyPress TranslateKeyPress(SDL_Keycode key, std::uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return kFullscreen;
      return Key(ctrl ? 0x0A : 0x0D, 0x1C);
    case SDLK_F11: return kFullscreen;
    case SDLK_z: if (ctrl && !alt) return {.action = KeyPress::Action::kUndo, .key = {}}; break;
    case SDLK_y: if (ctrl && !alt) return {.action = KeyPress::Action::kRedo, .key = {}}; break;
    case SDLK_ESCAPE: return Key(0x1B, 0x01);
    case SDLK_BACKSPACE: return Key(ctrl ? 0x7F : 0x08, 0x0E);
    case SDLK_TAB: return shift ? Extended(0x0F) : Key(0x09, 0x0F);
    // Ctrl+Pause is Break; keyboards without a Pause key have it on Scroll Lock.
    case SDLK_PAUSE:
    case SDLK_SCROLLLOCK: return ctrl ? kBreak : kNothing;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    const std::uint8_t first = alt ? kAltF1Scan : ctrl ? kCtrlF1Scan : shift ? kShiftF1Scan : kF1Scan;
    return Extended(static_cast<std::uint8_t>(first + (key - SDLK_F1)));
  }
  const bool num_lock = (modifiers & KMOD_NUM) != 0;
  for (const CursorKey& cursor : kCursorKeys) {
    if (key != cursor.key && (key != cursor.keypad || num_lock)) continue;
    if (alt) return kNothing;
    if (!ctrl) return Extended(cursor.scan);
    return cursor.ctrl_scan != 0 ? Extended(cursor.ctrl_scan) : kNothing;
  }
  if (key < ' ' || key > '~') return kNothing;
  // Ctrl with Alt is how some systems type AltGr: the text input brings it.
  if (ctrl && alt) return kNothing;
  if (alt) return WithAlt(key);
  if (ctrl) return WithCtrl(key);
  return kNothing;
}

std::optional<BiosKey> TranslateCharacter(char32_t character) {
  if (character < ' ' || character > '~') return std::nullopt;
  return BiosKey{static_cast<std::uint8_t>(character), ScanOf(character)};
}

}  // namespace vexal::frontends
