#include "plain_text.h"

#include <string>

#include "bounded_line.h"

namespace vexal::frontends {

std::optional<TypedInput> PlainLineSource::ReadLine(std::string_view prompt) {
  out_ << prompt << std::flush;
  std::string line;
  if (!ReadBoundedLine(in_, line)) {
    // The output ends on a line of its own, after the prompt that went
    // unanswered.
    out_ << '\n' << std::flush;
    return std::nullopt;
  }
  const bool ended = !in_.eof();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (echo_input_) {
    // The line as the game gets it: what it typed, and no control code
    // that would command the terminal (a clear, a title).
    for (const char c : line) {
      if (TypesAKey(static_cast<unsigned char>(c))) out_ << c;
    }
    out_ << '\n' << std::flush;
  } else if (!ended) {
    // A terminal's cursor still stands after what was typed (Ctrl-D ended
    // it): the game's reply starts on the next line, as after Enter.
    out_ << '\n' << std::flush;
  }
  return TypedInput{.line = std::move(line), .keys = std::nullopt};
}

void PlainTextSink::Row(std::string_view text) { out_ << text << '\n' << std::flush; }

void PlainTextSink::Status(std::string_view text) { out_ << "[status] " << text << '\n' << std::flush; }

}  // namespace vexal::frontends
