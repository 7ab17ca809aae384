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
};

}  // namespace vexal::frontends
