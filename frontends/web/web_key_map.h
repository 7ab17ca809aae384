// The browser's keys as a PC keyboard gives them to the BIOS. A browser
// names each key press by what it types (KeyboardEvent.key: "a", "A",
// "Enter", "F5", "ArrowLeft"), with the layout and Num Lock already
// applied, so one translation covers characters and the keys that type
// none. It is a pure function, built and tested natively as well.
#pragma once

#include <string_view>

#include "key_press.h"

namespace vexal::frontends {

struct DomModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// What the key press named `key` does. kNone leaves the key to the browser.
KeyPress TranslateDomKey(std::string_view key, DomModifiers modifiers);

}  // namespace vexal::frontends
