// The text mirror's characters (see platform/text_mirror.h) put together
// into rows, for a screen reader: each row of the main text as the game
// completes it, without trailing blanks, and the status line whenever a
// new one differs from the last.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vexal::frontends {

class TextRows {
 public:
  std::function<void(std::string_view)> on_row;
  std::function<void(std::string_view)> on_status;

  void CharacterDrawn(std::uint8_t code, bool status_line);
  // The status line last given, which a snapshot keeps (ReadContext).
  const std::string& last_status() const { return last_status_; }
  // The machine has been put back at a line read: the row it had begun is
  // dropped, and `status`, the status line then, given when it differs.
  void Restored(std::string_view status);

 private:
  struct Row {
    std::string cells;
    std::size_t cursor = 0;
  };
  void Complete(bool status_line);

  Row main_;
  Row status_;
  std::string last_status_;
};

}  // namespace vexal::frontends
