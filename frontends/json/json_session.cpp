/*
 * Answers the game's waits for a line or a key from a stream of JSON commands, and reports what
 * the player does as JSON events. A wait is announced before any command is read, so the driving
 * program knows when to send. Both waits draw on NextCommand, which holds back key commands that
 * press nothing, and they share kept_, where a key wait leaves a command for the next line wait.
 * When the commands run out, the wait returns nullopt.
 */
#include "json_session.h"

#include <nlohmann/json.hpp>

#include "bounded_line.h"

namespace vexal::frontends {
namespace {

// Events keep their members in the order written, "type" first.
using Json = nlohmann::ordered_json;

// Bytes that are not UTF-8 (in a bad command echoed back) are replaced, so
// that every event is JSON whatever came in.
void Send(std::ostream& out, const Json& event) {
  // An indent of -1 keeps the whole event on one line, since the newline is what separates events
  // for the reader.
  out << event.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
}

// The key script that presses the key a key command names, without Enter.
std::string KeyScriptText(const std::string& key) {
  // A lone brace would open a key name, so it is doubled; "F3" becomes "{F3}{NOENTER}" and "a"
  // becomes "a{NOENTER}".
  if (key == "{") return "{{{NOENTER}";
  if (key.size() == 1) return key + "{NOENTER}";
  return "{" + key + "}{NOENTER}";
}

}  // namespace

std::optional<JsonCommand> JsonSession::NextCommand() {
  for (std::string line; ReadBoundedLine(commands_, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    auto parsed = ParseJsonCommand(line);
    std::string error;
    if (auto* command = std::get_if<JsonCommand>(&parsed)) {
      // The keys are only tried here and parsed again by the caller; ReadKey relies on this check
      // when it dereferences KeysOf.
      if (command->kind != JsonCommand::Kind::kKey || KeysOf(*command)) return std::move(*command);
      error = "no key is called \"" + command->text + "\"";
    } else {
      error = std::get<std::string>(parsed);
    }
    Send(events_, Json{{"type", "error"}, {"message", error}, {"input", line}});
  }
  return std::nullopt;
}

std::optional<KeyScript> JsonSession::KeysOf(const JsonCommand& command) {
  std::string error;
  std::optional<KeyScript> keys = KeyScript::Parse(KeyScriptText(command.text), error);
  if (!keys || keys->empty()) return std::nullopt;
  return keys;
}

std::optional<TypedInput> JsonSession::ReadLine(std::string_view prompt) {
  Send(events_, Json{{"type", "wait"}, {"for", "line"}, {"prompt", std::string(prompt)}});
  // The exchange empties kept_, which a move alone would not, so the command is given once. It is
  // never a key, as ReadKey keeps only the other kinds.
  std::optional<JsonCommand> command = std::exchange(kept_, std::nullopt);
  if (!command) command = NextCommand();
  if (!command) return std::nullopt;
  if (command->kind != JsonCommand::Kind::kKey) return TypedInput{.line = TypedLineOf(*command), .keys = std::nullopt};
  return TypedInput{.line = "", .keys = KeysOf(*command)};
}

std::optional<platform::BiosKey> JsonSession::ReadKey() {
  constexpr platform::BiosKey kEnter{0x0D, 0x1C};
  Send(events_, Json{{"type", "wait"}, {"for", "key"}});
  // kept_ stays set, so each further key wait before the next ReadLine also gets Enter without
  // reading input.
  if (kept_) return kEnter;
  std::optional<JsonCommand> command = NextCommand();
  if (!command) return std::nullopt;
  if (command->kind != JsonCommand::Kind::kKey) {
    kept_ = std::move(command);
    return kEnter;
  }
  return KeysOf(*command)->TakeLineKey();
}

void JsonSession::Row(std::string_view text) { Send(events_, Json{{"type", "row"}, {"text", std::string(text)}}); }

void JsonSession::Status(std::string_view text) {
  Send(events_, Json{{"type", "status"}, {"text", std::string(text)}});
}

void JsonSession::Picture(const pictures::PictureReport& report) {
  using Change = pictures::PictureReport::Change;
  const char* change = report.change == Change::kShown    ? "shown"
                       : report.change == Change::kHidden ? "hidden"
                                                          : "resized";
  Send(events_, Json{{"type", "picture"},
                     {"change", change},
                     {"picture", report.picture},
                     {"window_rows", report.window_rows}});
}

void JsonSession::End(int status) { Send(events_, Json{{"type", "end"}, {"status", status}}); }

}  // namespace vexal::frontends
