// The --json session between the front end and a driving program: which
// command answers which wait, and the events as they are written.
#include "json_session.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "bounded_line.h"

namespace vexal::frontends {
namespace {

constexpr platform::BiosKey kEnter{0x0D, 0x1C};

struct Session {
  std::istringstream in;
  std::ostringstream out;
  JsonSession json{in, out};
  explicit Session(const std::string& commands) : in(commands) {}
  // The events written since the last call.
  std::string Events() {
    std::string events = out.str();
    out.str("");
    return events;
  }
};

TEST(JsonSession, EachWaitTakesTheCommandThatAnswersIt) {
  Session s(R"({"type":"key","key":"x"})" "\n"
            R"({"type":"line","text":"look"})" "\n"
            "\n"
            R"({"type":"key","key":"F3"})" "\n"
            R"({"type":"key","key":"F99"})" "\n"
            R"({"type":"command","name":"undo"})" "\n"
            "]\n");
  // A key answers a wait for a key with itself.
  EXPECT_EQ(s.json.ReadKey(), (platform::BiosKey{'x', 0}));
  EXPECT_EQ(s.Events(), "{\"type\":\"wait\",\"for\":\"key\"}\n");
  // A line answers it with Enter and is kept for the wait for a line.
  EXPECT_EQ(s.json.ReadKey(), kEnter);
  EXPECT_EQ(s.json.ReadKey(), kEnter);
  std::optional<TypedInput> typed = s.json.ReadLine("> ");
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->line, "look");
  EXPECT_FALSE(typed->keys.has_value());
  EXPECT_EQ(s.Events(), "{\"type\":\"wait\",\"for\":\"key\"}\n{\"type\":\"wait\",\"for\":\"key\"}\n"
                        "{\"type\":\"wait\",\"for\":\"line\",\"prompt\":\"> \"}\n");
  // At a wait for a line a key is typed into it; a name that is no key is
  // told and skipped, and the blank line passed over.
  typed = s.json.ReadLine("> ");
  ASSERT_TRUE(typed.has_value() && typed->keys.has_value());
  EXPECT_EQ(typed->keys->TakeLineKey(), (platform::BiosKey{0, 0x3D}));
  EXPECT_FALSE(typed->keys->TakeLineKey().has_value()) << "no Enter after the key";
  typed = s.json.ReadLine("> ");
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->line, "\\undo");
  EXPECT_EQ(s.Events(),
            "{\"type\":\"wait\",\"for\":\"line\",\"prompt\":\"> \"}\n"
            "{\"type\":\"wait\",\"for\":\"line\",\"prompt\":\"> \"}\n"
            "{\"type\":\"error\",\"message\":\"no key is called \\\"F99\\\"\",\"input\":"
            "\"{\\\"type\\\":\\\"key\\\",\\\"key\\\":\\\"F99\\\"}\"}\n");
  // The end of the input, after a line that is no command.
  EXPECT_FALSE(s.json.ReadLine("> ").has_value());
  EXPECT_FALSE(s.json.ReadKey().has_value());
  EXPECT_EQ(s.Events(),
            "{\"type\":\"wait\",\"for\":\"line\",\"prompt\":\"> \"}\n"
            "{\"type\":\"error\",\"message\":\"not JSON\",\"input\":\"]\"}\n"
            "{\"type\":\"wait\",\"for\":\"key\"}\n");
}

// A line that need never end (a binary file piped in) is read only as far
// as any command reaches: the error event echoes that much, and the next
// command is taken.
TEST(JsonSession, ALineLongerThanAnyCommandIsCutAndSkipped) {
  Session s(std::string(kLongestInputLine * 4, 'x') + "\n" R"({"type":"line","text":"look"})" "\n");
  const std::optional<TypedInput> typed = s.json.ReadLine("> ");
  ASSERT_TRUE(typed.has_value());
  EXPECT_EQ(typed->line, "look");
  EXPECT_EQ(s.Events(), "{\"type\":\"wait\",\"for\":\"line\",\"prompt\":\"> \"}\n"
                        "{\"type\":\"error\",\"message\":\"not JSON\",\"input\":\"" +
                            std::string(kLongestInputLine, 'x') + "\"}\n");
}

TEST(JsonSession, WritesEachEventOnALineOfItsOwn) {
  Session s("");
  s.json.Row("You are in a \"hall\".");
  s.json.Status("HALL   SCORE 0");
  using Change = pictures::PictureReport::Change;
  s.json.Picture({.change = Change::kShown, .picture = 7, .window_rows = 154});
  s.json.Picture({.change = Change::kResized, .picture = 7, .window_rows = 76});
  s.json.Picture({.change = Change::kHidden, .picture = 7, .window_rows = 0});
  s.json.End(130);
  EXPECT_EQ(s.Events(),
            "{\"type\":\"row\",\"text\":\"You are in a \\\"hall\\\".\"}\n"
            "{\"type\":\"status\",\"text\":\"HALL   SCORE 0\"}\n"
            "{\"type\":\"picture\",\"change\":\"shown\",\"picture\":7,\"window_rows\":154}\n"
            "{\"type\":\"picture\",\"change\":\"resized\",\"picture\":7,\"window_rows\":76}\n"
            "{\"type\":\"picture\",\"change\":\"hidden\",\"picture\":7,\"window_rows\":0}\n"
            "{\"type\":\"end\",\"status\":130}\n");
  // Bytes that are not UTF-8 in a bad line still make an event that is JSON.
  Session bad("\xff\xfe\n");
  EXPECT_FALSE(bad.json.ReadLine("").has_value());
  EXPECT_NE(bad.Events().find("{\"type\":\"error\",\"message\":\"not JSON\",\"input\":\"\xEF\xBF\xBD\xEF\xBF\xBD\"}"),
            std::string::npos);
}

}  // namespace
}  // namespace vexal::frontends
