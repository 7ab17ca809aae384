// Key scripts for headless runs. Each line of the script is typed and
// followed by Enter. Inside a line, {ESC}, {F3}, {F5} to {F9}, {LEFT},
// {RIGHT}, {UP}, {DOWN}, {HOME}, {END}, {DEL}, {BKSP}, {CTRL-LEFT},
// {CTRL-RIGHT} and {ENTER} type those keys, and {{ types a "{"; a line that
// ends with {NOENTER} is not followed by Enter. A line that is just {ANYKEY}
// answers one wait for any key (such as the "<MORE>" prompt); other such
// waits are answered at once without the script. A line that starts with a
// backslash is a player's command (see player_commands.h), and one that
// starts with two types the rest after the first.
#pragma once

#include <cstddef>
#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard_bios.h"

namespace vexal::frontends {

// Whether a character of a line typed in text types a key: printable ASCII
// does; control codes and bytes beyond ASCII type nothing.
constexpr bool TypesAKey(unsigned char character) { return character >= 32 && character <= 126; }

class KeyScript {
 public:
  struct Item {
    bool any_key = false;
    platform::BiosKey key;
    std::string command;  // a player's command, when not empty
  };

  // Empty error on success; otherwise where ("line 2, column 5: ") and what
  // is wrong.
  static std::optional<KeyScript> Parse(std::string_view text, std::string& error);

  bool empty() const { return items_.empty(); }
  // Types `line` as it stands, then Enter: what a person typed at a
  // terminal. Characters that no key types are left out.
  void AppendTypedLine(std::string_view line);
  // Types the keys of `keys` after those still to come.
  void Append(KeyScript keys) { items_.insert(items_.end(), keys.items_.begin(), keys.items_.end()); }
  // The next key for a line, skipping {ANYKEY} entries meant for waits that
  // did not come; none when the script is used up.
  std::optional<platform::BiosKey> TakeLineKey();
  // Whether TakeLineKey would give a key.
  bool HasLineKey() const {
    return std::any_of(items_.begin(), items_.end(), [](const Item& item) { return !item.any_key; });
  }
  // The next entry's player command, taken, if it is one (skipping {ANYKEY}
  // entries meant for waits that did not come).
  std::optional<std::string> TakeCommand();
  // Takes the next entry if it is {ANYKEY}.
  bool TakeAnyKey();

 private:
  std::deque<Item> items_;
};

}  // namespace vexal::frontends
