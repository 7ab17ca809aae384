// What a key press on a real keyboard does, in any front end that has one.
#pragma once

#include "platform/keyboard_bios.h"

namespace vexal::frontends {

struct KeyPress {
  enum class Action {
    kNone,              // nothing, or a character that text input will bring
    kBiosKey,           // `key` goes to the BIOS
    kCtrlBreak,         // Ctrl-Break
    kToggleFullscreen,  // Alt+Enter, F11
    kUndo,              // Ctrl+Z: the player's \undo
    kRedo,              // Ctrl+Y: the player's \redo
  };
  Action action = Action::kNone;
  platform::BiosKey key;

  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

}  // namespace vexal::frontends
