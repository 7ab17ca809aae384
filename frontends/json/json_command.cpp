/*
 * Checks one line of JSON from a driving program and turns it into a command, or into a text
 * saying what is wrong with it. TypedLineOf then writes a command in the backslash form that
 * SplitTypedLine takes apart.
 */
#include "json_command.h"

#include <nlohmann/json.hpp>

namespace vexal::frontends {
namespace {

using Json = nlohmann::json;

// The string member `name` of `object`; null, with `error` saying why, when
// there is none.
const std::string* StringMember(const Json& object, const char* name, std::string& error) {
  const auto found = object.find(name);
  if (found == object.end()) {
    error = std::string("no \"") + name + "\"";
    return nullptr;
  }
  if (!found->is_string()) {
    error = std::string("\"") + name + "\" is not a string";
    return nullptr;
  }
  // Points into `object`, so it is valid only as long as that value lives.
  return found->get_ptr<const std::string*>();
}

}  // namespace

std::variant<JsonCommand, std::string> ParseJsonCommand(std::string_view line) {
  // With exceptions off, bad input comes back as a discarded value.
  const Json parsed = Json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return "not JSON";
  if (!parsed.is_object()) return "not a JSON object";
  std::string error;
  const std::string* type = StringMember(parsed, "type", error);
  if (type == nullptr) return error;
  struct Form {
    std::string_view type;
    const char* member;
    JsonCommand::Kind kind;
  };
  constexpr Form kForms[] = {
      {"line", "text", JsonCommand::Kind::kLine},
      {"key", "key", JsonCommand::Kind::kKey},
      {"command", "name", JsonCommand::Kind::kPlayerCommand},
  };
  for (const Form& form : kForms) {
    if (*type != form.type) continue;
    const std::string* value = StringMember(parsed, form.member, error);
    if (value == nullptr) return error;
    if (value->find_first_of("\r\n") != std::string::npos) return std::string("\"") + form.member + "\" holds a line end";
    // An empty line is allowed, as it stands for Enter alone.
    if (form.kind != JsonCommand::Kind::kLine && value->empty()) return std::string("\"") + form.member + "\" is empty";
    return JsonCommand{.kind = form.kind, .text = *value};
  }
  return "unknown type \"" + *type + "\" (line, key or command)";
}

// A leading backslash marks a player's command, so text that starts with one gets a second:
// "\look" becomes "\\look" and reaches the game as "\look".
std::string TypedLineOf(const JsonCommand& command) {
  if (command.kind == JsonCommand::Kind::kPlayerCommand) return "\\" + command.text;
  if (command.text.starts_with('\\')) return "\\" + command.text;
  return command.text;
}

}  // namespace vexal::frontends
