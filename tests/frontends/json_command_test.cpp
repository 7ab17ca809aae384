// The commands of --json: what each line of input is taken for, and the
// line a terminal would have typed for it.
#include "json_command.h"

#include <gtest/gtest.h>

namespace vexal::frontends {
namespace {

using Kind = JsonCommand::Kind;

TEST(JsonCommand, EachLineIsACommandOrSaysWhyNot) {
  const struct {
    const char* line;
    std::optional<Kind> kind;  // none: refused
    const char* text_or_error;
    const char* typed;  // the line typed for it
  } cases[] = {
      {R"({"type":"line","text":"take the lamp"})", Kind::kLine, "take the lamp", "take the lamp"},
      {R"({"text":"","type":"line"})", Kind::kLine, "", ""},
      {R"( {"type": "line", "text": "look", "id": 7} )", Kind::kLine, "look", "look"},
      // A game line that starts with a backslash reaches the game as it is.
      {R"({"type":"line","text":"\\look"})", Kind::kLine, "\\look", "\\\\look"},
      {R"({"type":"key","key":"F3"})", Kind::kKey, "F3", "F3"},
      {R"({"type":"key","key":"y"})", Kind::kKey, "y", "y"},
      {R"({"type":"command","name":"undo"})", Kind::kPlayerCommand, "undo", "\\undo"},
      {"look", std::nullopt, "not JSON", ""},
      {R"({"type":"line","text":"look")", std::nullopt, "not JSON", ""},
      {R"(["line","look"])", std::nullopt, "not a JSON object", ""},
      {R"({"text":"look"})", std::nullopt, "no \"type\"", ""},
      {R"({"type":7})", std::nullopt, "\"type\" is not a string", ""},
      {R"({"type":"say","text":"hi"})", std::nullopt, "unknown type \"say\" (line, key or command)", ""},
      {R"({"type":"line"})", std::nullopt, "no \"text\"", ""},
      {R"({"type":"line","text":["look"]})", std::nullopt, "\"text\" is not a string", ""},
      {R"({"type":"line","text":"look\nnorth"})", std::nullopt, "\"text\" holds a line end", ""},
      {R"({"type":"key","key":""})", std::nullopt, "\"key\" is empty", ""},
      {R"({"type":"command"})", std::nullopt, "no \"name\"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseJsonCommand(c.line);
    if (!c.kind) {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      EXPECT_EQ(std::get<std::string>(parsed), c.text_or_error);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<JsonCommand>(parsed)) << std::get<std::string>(parsed);
    const JsonCommand& command = std::get<JsonCommand>(parsed);
    EXPECT_EQ(command.kind, *c.kind);
    EXPECT_EQ(command.text, c.text_or_error);
    if (command.kind != Kind::kKey) {
      EXPECT_EQ(TypedLineOf(command), c.typed);
    }
  }
}

}  // namespace
}  // namespace vexal::frontends
