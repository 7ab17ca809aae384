// --json: the player driven by another program through line-delimited JSON
// (docs/json.md). Events go out on one stream, one JSON object a line and
// flushed at once: the rows of text, the status line, each wait for a line
// or a key, what the picture window does, errors in the commands, and the
// end of the run. Commands come in on the other: a line, a key, a player
// command. A line that is no command is told as an error and skipped.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "json_command.h"
#include "line_source.h"
#include "pictures/picture_window.h"
#include "text_sink.h"

namespace vexal::frontends {

class JsonSession final : public LineSource, public TextSink {
 public:
  JsonSession(std::istream& commands, std::ostream& events) : commands_(commands), events_(events) {}

  // LineSource: a "wait" event, then the next command. At a wait for a key,
  // a line or a player command answers the wait with Enter and is kept for
  // the wait for a line that follows, so that a program may send the lines
  // alone.
  std::optional<TypedInput> ReadLine(std::string_view prompt) override;
  std::optional<platform::BiosKey> ReadKey() override;

  // TextSink
  void Row(std::string_view text) override;
  void Status(std::string_view text) override;

  void Picture(const pictures::PictureReport& report);
  // The run has ended with exit status `status`.
  void End(int status);

 private:
  // The next command on the input, with an "error" event for each line
  // that is none (a key command included that names no key); none at the
  // end of the input.
  std::optional<JsonCommand> NextCommand();
  // The keys a key command presses; none for a name that is no key.
  static std::optional<KeyScript> KeysOf(const JsonCommand& command);

  std::istream& commands_;
  std::ostream& events_;
  std::optional<JsonCommand> kept_;  // a line sent at a wait for a key
};

}  // namespace vexal::frontends
