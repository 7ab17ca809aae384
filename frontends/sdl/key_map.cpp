/*
 * Turns SDL key presses into window actions or BIOS keys, and typed characters into BIOS keys. A
 * press is tried against the single keys first, then the function keys, the cursor table and last
 * the printable keys held with Ctrl or Alt; the first match wins. A plain letter gives nothing as
 * a press, since its text input brings it and it would otherwise be typed twice.
 */
#include "key_map.h"

#include <array>

#include "pc_keys.h"

namespace vexal::frontends {
namespace {

using platform::BiosKey;

KeyPress Key(BiosKey key) { return {.action = KeyPress::Action::kBiosKey, .key = key}; }
// A combination without a BIOS code becomes the same empty press as kNothing.
KeyPress Key(std::optional<BiosKey> key) { return key ? Key(*key) : KeyPress{}; }
constexpr KeyPress kNothing{};
constexpr KeyPress kBreak{.action = KeyPress::Action::kCtrlBreak, .key = {}};
constexpr KeyPress kFullscreen{.action = KeyPress::Action::kToggleFullscreen, .key = {}};

// The cursor keys, also on the keypad without Num Lock.
struct CursorKey {
  SDL_Keycode key;
  SDL_Keycode keypad;
  pc_keys::Cursor cursor;
};
constexpr std::array<CursorKey, 10> kCursorKeys = {{
    {SDLK_UP, SDLK_KP_8, pc_keys::Cursor::kUp},
    {SDLK_DOWN, SDLK_KP_2, pc_keys::Cursor::kDown},
    {SDLK_LEFT, SDLK_KP_4, pc_keys::Cursor::kLeft},
    {SDLK_RIGHT, SDLK_KP_6, pc_keys::Cursor::kRight},
    {SDLK_HOME, SDLK_KP_7, pc_keys::Cursor::kHome},
    {SDLK_END, SDLK_KP_1, pc_keys::Cursor::kEnd},
    {SDLK_PAGEUP, SDLK_KP_9, pc_keys::Cursor::kPageUp},
    {SDLK_PAGEDOWN, SDLK_KP_3, pc_keys::Cursor::kPageDown},
    {SDLK_INSERT, SDLK_KP_0, pc_keys::Cursor::kInsert},
    {SDLK_DELETE, SDLK_KP_PERIOD, pc_keys::Cursor::kDelete},
}};

}  // namespace

KeyPress TranslateKeyPress(SDL_Keycode key, std::uint16_t modifiers) {
  const bool shift = (modifiers & KMOD_SHIFT) != 0;
  const bool ctrl = (modifiers & KMOD_CTRL) != 0;
  const bool alt = (modifiers & KMOD_ALT) != 0;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (alt) return kFullscreen;
      return Key(pc_keys::Enter(ctrl));
    case SDLK_F11: return kFullscreen;
    // Plain Z leaves the switch and ends as nothing, while Alt+Z goes on to WithAlt.
    case SDLK_z: if (ctrl && !alt) return {.action = KeyPress::Action::kUndo, .key = {}}; break;
    case SDLK_y: if (ctrl && !alt) return {.action = KeyPress::Action::kRedo, .key = {}}; break;
    case SDLK_ESCAPE: return Key(pc_keys::kEscape);
    case SDLK_BACKSPACE: return Key(pc_keys::Backspace(ctrl));
    case SDLK_TAB: return Key(shift ? pc_keys::kShiftTab : pc_keys::kTab);
    // Ctrl+Pause is Break; keyboards without a Pause key have it on Scroll Lock.
    case SDLK_PAUSE:
    case SDLK_SCROLLLOCK: return ctrl ? kBreak : kNothing;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) {
    // Counts from 1, so F3 gives 3.
    return Key(pc_keys::FunctionKey(static_cast<int>(key - SDLK_F1) + 1, shift, ctrl, alt));
  }
  const bool num_lock = (modifiers & KMOD_NUM) != 0;
  for (const CursorKey& cursor : kCursorKeys) {
    // With Num Lock on, keypad 8 matches no entry and falls through to nothing, leaving its digit
    // to the text input. Delete must be matched here, as its code, 127, lies above '~' and the
    // range check below would drop it.
    if (key != cursor.key && (key != cursor.keypad || num_lock)) continue;
    return Key(pc_keys::CursorKey(cursor.cursor, ctrl, alt));
  }
  if (key < ' ' || key > '~') return kNothing;
  // Ctrl with Alt is how some systems type AltGr: the text input brings it.
  if (ctrl && alt) return kNothing;
  if (alt) return Key(pc_keys::WithAlt(static_cast<char>(key)));
  if (ctrl) return Key(pc_keys::WithCtrl(static_cast<char>(key)));
  return kNothing;
}

std::optional<BiosKey> TranslateCharacter(char32_t character) { return pc_keys::Character(character); }

}  // namespace vexal::frontends
