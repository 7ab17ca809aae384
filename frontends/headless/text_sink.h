// Where text-only play writes the game's text: the rows of the main text
// as they are completed, and the status line when it changes.
#pragma once

#include <string_view>

namespace vexal::frontends {

class TextSink {
 public:
  virtual ~TextSink() = default;

  // A completed row of the main text, without its trailing blanks; of
  // several blank rows in a row only the first comes.
  virtual void Row(std::string_view text) = 0;
  // The status line, each time it is drawn differently from the last time.
  virtual void Status(std::string_view text) = 0;
  // A line or more from the player itself, not the game (an answer to a
  // player's command, "[undone: take lamp]"): by default each line as a
  // row.
  virtual void Note(std::string_view text) {
    while (!text.empty()) {
      const std::size_t end = text.find('\n');
      Row(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
  }
};

}  // namespace vexal::frontends
