// The window's keys as a PC keyboard gives them to the BIOS: the ASCII byte
// and the scan code of a US keyboard. Characters come from SDL's text input,
// so that the player's own layout decides what a key types; the keys that
// type no character (Enter, the cursor and function keys, and every key
// held with Ctrl or Alt) come from the key presses. Both translations are
// pure functions.
#pragma once

#include <SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "key_press.h"
#include "platform/keyboard_bios.h"

namespace vexal::frontends {

// `modifiers` as SDL reports them (KMOD_SHIFT, KMOD_CTRL, KMOD_ALT, KMOD_NUM).
KeyPress TranslateKeyPress(SDL_Keycode key, std::uint16_t modifiers);

// A character of text input: printable ASCII with the scan code of the US
// key that types it; none for anything else.
std::optional<platform::BiosKey> TranslateCharacter(char32_t character);

}  // namespace vexal::frontends
