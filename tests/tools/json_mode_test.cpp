// --json on the demo game: its walkthrough sent as commands, with bad lines
// among them, and every event checked against the schema of docs/json.md.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_directory.h"

namespace vexal::test {
namespace {

using Json = nlohmann::json;

// The members each event has, by its type, and nothing else.
void ExpectSchema(const Json& event) {
  ASSERT_TRUE(event.is_object()) << event;
  ASSERT_TRUE(event.contains("type") && event["type"].is_string()) << event;
  const std::string type = event["type"];
  std::vector<std::string> members;
  for (const auto& [name, value] : event.items()) members.push_back(name);
  std::sort(members.begin(), members.end());
  const auto expect_members = [&](std::vector<std::string> expected) {
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(members, expected) << event;
  };
  if (type == "row" || type == "status") {
    expect_members({"type", "text"});
    EXPECT_TRUE(event["text"].is_string());
    EXPECT_LE(event["text"].get<std::string>().size(), 80u) << event;
  } else if (type == "wait") {
    if (event["for"] == "line") {
      expect_members({"type", "for", "prompt"});
      EXPECT_TRUE(event["prompt"].is_string());
    } else {
      EXPECT_EQ(event["for"], "key");
      expect_members({"type", "for"});
    }
  } else if (type == "picture") {
    expect_members({"type", "change", "picture", "window_rows"});
    EXPECT_TRUE(event["change"] == "shown" || event["change"] == "hidden" || event["change"] == "resized") << event;
    EXPECT_TRUE(event["picture"].is_number_unsigned() && event["picture"] <= 31) << event;
    EXPECT_TRUE(event["window_rows"].is_number_unsigned() && event["window_rows"] <= 350) << event;
    EXPECT_EQ(event["change"] == "hidden", event["window_rows"] == 0) << event;
  } else if (type == "error") {
    expect_members({"type", "message", "input"});
  } else if (type == "end") {
    expect_members({"type", "status"});
  } else {
    ADD_FAILURE() << "an event of unknown type: " << event;
  }
}

TEST(JsonMode, TheWalkthroughPlaysThroughJsonCommandsAndEvents) {
  TempDirectory dir;
  std::ifstream walkthrough(std::string(VEXAL_DEMO_SOURCE_DIR) + "/walkthrough.keys");
  std::string commands;
  // The title waits for a key; the "<MORE>" of the opening is answered by
  // the first line, which is kept for the prompt.
  commands += R"({"type":"key","key":"x"})" "\n";
  int lines = 0;
  for (std::string line; std::getline(walkthrough, line); ++lines) {
    commands += Json{{"type", "line"}, {"text", line}}.dump() + "\n";
    // Three bad lines and a blank one, among the others.
    if (lines == 3) commands += "take the hook\n{\"type\":\"line\"}\n\n{\"type\":\"key\",\"key\":\"F99\"}\n";
  }
  dir.Write("commands.txt", commands);
  const std::string command = "cd '" + dir.path().string() + "' && " + VEXAL_PLAYER_BINARY + " --json --game '" +
                              VEXAL_DEMO_GAME_DIR + "' --save-dir . --seed 1 <commands.txt >events.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0) << dir.Read("err.txt");
  EXPECT_EQ(dir.Read("err.txt"), "");

  std::vector<Json> events;
  std::istringstream stream(dir.Read("events.txt"));
  for (std::string line; std::getline(stream, line);) {
    const Json event = Json::parse(line, nullptr, false);
    ASSERT_FALSE(event.is_discarded()) << "not JSON: " << line;
    ExpectSchema(event);
    events.push_back(event);
  }
  ASSERT_FALSE(events.empty());
  // The end comes last, once, with the game's exit status.
  EXPECT_EQ(events.back(), (Json{{"type", "end"}, {"status", 0}}));

  std::string text;  // the rows, joined by blanks
  std::vector<Json> pictures;
  std::vector<std::string> errors;
  std::string last_status;
  int line_waits = 0;
  int key_waits = 0;
  for (const Json& event : events) {
    if (event["type"] == "row") text += event["text"].get<std::string>() + " ";
    if (event["type"] == "status") {
      EXPECT_NE(event["text"], last_status) << "a status line that did not change";
      last_status = event["text"];
    }
    if (event["type"] == "picture") pictures.push_back(event);
    if (event["type"] == "error") errors.push_back(event["input"].get<std::string>() + ": " + event["message"].get<std::string>());
    if (event["type"] == "wait") ++(event["for"] == "line" ? line_waits : key_waits);
  }
  // Every line of the walkthrough was asked for; the game's QUIT ends the
  // run before it asks again. The title and the "<MORE>" prompts asked for
  // keys.
  EXPECT_EQ(line_waits, lines);
  EXPECT_GE(key_waits, 2);
  EXPECT_EQ(errors, (std::vector<std::string>{"take the hook: not JSON", "{\"type\":\"line\"}: no \"text\"",
                                              "{\"type\":\"key\",\"key\":\"F99\"}: no key is called \"F99\""}));
  EXPECT_NE(text.find("*** THE END *** You have scored 100 out of 100 points, in 31 moves."), std::string::npos)
      << text;
  EXPECT_NE(last_status.find("SCORE 100"), std::string::npos) << last_status;
  // The jetty (picture 0) rolls open first; GRAPHICS hides the window and
  // brings the picture back; TITLE shows picture 30 in it and opens it full.
  ASSERT_FALSE(pictures.empty());
  EXPECT_EQ(pictures.front(), (Json{{"type", "picture"}, {"change", "shown"}, {"picture", 0}, {"window_rows", 154}}));
  const auto hidden = std::find_if(pictures.begin(), pictures.end(), [](const Json& e) { return e["change"] == "hidden"; });
  ASSERT_NE(hidden, pictures.end()) << Json(pictures);
  ASSERT_NE(hidden + 1, pictures.end());
  EXPECT_EQ(hidden[1]["change"], "shown");
  const auto title = std::find_if(pictures.begin(), pictures.end(), [](const Json& e) { return e["picture"] == 30; });
  ASSERT_NE(title, pictures.end()) << Json(pictures);
  ASSERT_NE(title + 1, pictures.end());
  EXPECT_EQ(title[0]["change"], "shown");
  EXPECT_EQ(title[1], (Json{{"type", "picture"}, {"change", "resized"}, {"picture", 30}, {"window_rows", 266}}));
}

// A run stopped by a signal while it waits for a command still ends with
// its end event, and the status a shell reports.
TEST(JsonMode, ARunStoppedBySigtermEndsWithItsEndEvent) {
  TempDirectory dir;
  // The input is a FIFO that the player itself holds open for writing, so
  // nothing comes and it never ends: the player waits at the title until
  // SIGTERM comes two seconds later.
  const std::string command = "cd '" + dir.path().string() + "' && mkfifo input && timeout -s TERM 2 " +
                              VEXAL_PLAYER_BINARY + " --json --game '" + VEXAL_DEMO_GAME_DIR +
                              "' --save-dir . 0<>input >events.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 124) << "timeout's status: it sent the signal";
  EXPECT_EQ(dir.Read("err.txt"), "vexal: stopped by SIGTERM\n");
  const std::string events = dir.Read("events.txt");
  EXPECT_TRUE(events.ends_with("{\"type\":\"wait\",\"for\":\"key\"}\n{\"type\":\"end\",\"status\":143}\n")) << events;
}

}  // namespace
}  // namespace vexal::test
