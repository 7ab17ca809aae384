// --json's session on any input: lines read as the commands of waits for
// keys and for lines, in turn as the first byte's bits say. Every event
// written is one JSON object on a line of its own, and every line of input
// that is not blank is either a command, taken by exactly one wait, or an
// error event; nothing ends the session before the end of the input.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "check.h"
#include "json_session.h"

namespace {

using vexal::frontends::JsonSession;
using vexal::fuzz::Check;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t turns = data[0];
  const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
  std::istringstream in(input);
  std::ostringstream out;
  JsonSession session(in, out);
  std::size_t lines = 0;  // lines that are not blank
  std::istringstream counted(input);
  for (std::string line; std::getline(counted, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) ++lines;
  }
  std::size_t taken = 0;        // commands taken by a wait for a line
  std::size_t key_answers = 0;  // waits for a key answered
  // A kept line answers every wait for a key with Enter until a wait for a
  // line takes it; with one wait for a line in eight turns at the least,
  // every line has been read within these turns.
  for (std::size_t turn = 0; turn < 8 * (lines + 2); ++turn) {
    if (turns >> (turn % 8) & 1) {
      if (!session.ReadKey()) break;
      ++key_answers;
    } else {
      const auto typed = session.ReadLine("> ");
      if (!typed) break;
      ++taken;
      Check(typed->line.find_first_of("\r\n") == std::string::npos, "a typed line holds no line end");
      Check(!typed->keys || !typed->keys->empty(), "a key command presses a key");
    }
  }
  // Each wait takes at most one line that is a command: the input is read
  // to its end unless the turns ran out first.
  Check(in.eof() || turns == 0xFF, "the session reads to the end of the input");

  std::size_t errors = 0;
  std::istringstream events(out.str());
  for (std::string line; std::getline(events, line);) {
    const auto event = nlohmann::json::parse(line, nullptr, false);
    Check(!event.is_discarded() && event.is_object(), "each event is a JSON object");
    Check(event.contains("type") && event["type"].is_string(), "each event has a type");
    const std::string type = event["type"];
    Check(type == "wait" || type == "error", "a session alone writes waits and errors");
    if (type == "error") ++errors;
  }
  // Each line is an error, or taken by a wait for a line, or by a wait for
  // a key (which answers with Enter, without taking one, while a line is
  // kept for the wait for a line).
  Check(errors + taken <= lines, "no line is both a command and an error, or taken twice");
  Check(errors + taken + key_answers >= lines, "every line is a command or an error");
  return 0;
}
