// The keys game (keys_game.s) played through the player as a user plays it:
// key scripts in headless runs, checked on the printer transcript, and
// standard input in text mode. After every line the game shows what each
// word matched, [section:entry ...] per word, so the transcript shows the
// dictionary matcher at work as well as the line editor and the services.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/temp_directory.h"
#include "support/terminal_session.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

// One typed line and what the game wrote after it, up to its next prompt.
struct Exchange {
  std::string prompt;
  std::string typed;
  std::string reply;  // rows joined by single spaces, "<MORE>" prompts taken out
  int more_prompts = 0;
};

// The printer receives the drawn rows (a carriage return draws a blank in
// the last column, a scroll adds CR LF) and each typed line as one block
// ended by a carriage return.
std::vector<Exchange> Exchanges(std::string printer) {
  const std::string more = "<MORE>\b\b\b\b\b\b      \b\b\b\b\b\b";
  for (std::size_t at; (at = printer.find("\r\n")) != std::string::npos;) printer.replace(at, 2, " ");
  std::vector<Exchange> exchanges(1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = printer.find('\r', start);
    std::string segment = printer.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The segment is the reply to the last line, then the next prompt and
    // the line typed at it.
    std::size_t prompt_at = std::string::npos;
    std::string prompt;
    for (const std::string candidate : {"> ", "File name? ", "replace it? "}) {
      const std::size_t at = segment.rfind(candidate);
      if (at != std::string::npos && (prompt_at == std::string::npos || at > prompt_at)) {
        prompt_at = at;
        prompt = candidate;
      }
    }
    std::string reply = segment.substr(0, prompt_at);
    Exchange& last = exchanges.back();
    for (std::size_t at; (at = reply.find(more)) != std::string::npos; ++last.more_prompts) reply.erase(at, more.size());
    for (const char c : reply) {
      if (c != ' ' || (!last.reply.empty() && last.reply.back() != ' ')) last.reply += c;
    }
    while (!last.reply.empty() && last.reply.back() == ' ') last.reply.pop_back();
    if (end == std::string::npos) break;
    exchanges.push_back({prompt, prompt_at == std::string::npos ? "" : segment.substr(prompt_at + prompt.size()), "", 0});
    start = end + 1;
  }
  return exchanges;
}

struct Played {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<Exchange> exchanges;  // [0] is the opening text
};

class KeysGameTest : public ::testing::Test {
 protected:
  TempDirectory dir_;

  KeysGameTest() { fs::create_directories(dir_.path() / "saves"); }

  int System(const std::string& command) {
    const int raw = std::system(("cd '" + dir_.path().string() + "' && " + command).c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // Types `script` into the game in a headless run.
  Played Play(const std::string& script, const std::string& options = "--seed 7") {
    dir_.Write("keys.txt", script);
    Played run;
    run.status = System(std::string(VEXAL_PLAYER_BINARY) + " --headless --game '" + VEXAL_KEYS_GAME_DIR +
                        "' --save-dir saves --keys keys.txt --printer printer.txt " + options +
                        " >out.txt 2>err.txt </dev/null");
    run.out = dir_.Read("out.txt");
    run.err = dir_.Read("err.txt");
    run.exchanges = Exchanges(dir_.Read("printer.txt"));
    return run;
  }

  // Plays as Play does, with the player allowed no file beyond 40 bytes, as
  // on a disk that is full: the printer and the standard error go through
  // pipes, which no such limit touches, and the signal of the limit is
  // ignored, so that a write beyond it only comes up short.
  Played PlayOnAFullDisk(const std::string& script) {
    dir_.Write("keys.txt", script);
    Played run;
    const int shell = System("{ { trap '' XFSZ; prlimit --fsize=40 " + std::string(VEXAL_PLAYER_BINARY) +
                             " --headless --game '" + VEXAL_KEYS_GAME_DIR +
                             "' --save-dir saves --keys keys.txt --printer /dev/fd/3 --seed 7 3>&1 >out.txt 2>&4"
                             " </dev/null; echo $? >status.txt; } | cat >printer.txt; } 4>&1 | cat >err.txt");
    EXPECT_EQ(shell, 0);
    run.status = std::stoi("0" + dir_.Read("status.txt"));
    run.out = dir_.Read("out.txt");
    run.err = dir_.Read("err.txt");
    run.exchanges = Exchanges(dir_.Read("printer.txt"));
    return run;
  }

  // Plays in text mode with `input` as standard input.
  Played PlayText(const std::string& input, const std::string& options = "") {
    dir_.Write("input.txt", input);
    Played run;
    run.status = System(std::string(VEXAL_PLAYER_BINARY) + " --text --game '" + VEXAL_KEYS_GAME_DIR +
                        "' --save-dir saves " + options + " <input.txt >out.txt 2>err.txt");
    run.out = dir_.Read("out.txt");
    run.err = dir_.Read("err.txt");
    return run;
  }

  std::string Save(const std::string& name) { return dir_.Read(fs::path("saves") / name); }
};

constexpr const char* kScriptEnded = "the key script has no more";

// Compares the lines typed and the replies, one by one.
void ExpectExchanges(const Played& run, const std::vector<std::pair<std::string, std::string>>& expected) {
  ASSERT_EQ(run.exchanges.size(), expected.size() + 1) << run.err;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const Exchange& e = run.exchanges[i + 1];
    EXPECT_EQ(e.typed, expected[i].first) << "line " << i + 1;
    EXPECT_EQ(e.reply, expected[i].second) << "line " << i + 1 << ": " << e.typed;
  }
}

TEST_F(KeysGameTest, AKeyScriptPlaysTheGameToItsEnd) {
  const Played run = Play(
      "look\n"
      "take coin\n"
      "take box\n"
      "down\n"
      "take key\n"
      "u\n"
      "pick up the lamp\n"
      "open box\n"
      "close box\n"
      "take coin\n"
      "look\n"
      "open box\n"
      "look\n"
      "get coin\n"
      "examine it\n"
      "d\n"
      "take key\n"
      "take gem\n"
      "inventory\n"
      "score\n"
      "open hatch\n"
      "look\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // The game ended it with the quit service; the last line was never typed.
  EXPECT_EQ(run.err.find(kScriptEnded), std::string::npos) << run.err;
  const std::string hall =
      "You are in a bare hall. Stairs lead down to the cellar; the red door is painted shut.";
  const std::string lit_cellar =
      "You are in the cellar, lit by your lamp. Stairs lead up; an iron door is rusted shut, and a hatch is set "
      "in the floor.";
  ExpectExchanges(
      run,
      {
          {"look", "[4:0] " + hall + " You see the wooden box here. You see the brass lamp here."},
          // The coin is object 1: with it shut in the box no object at or
          // below it can be reached, which the service says with Z clear
          // and D0 = 1, its own number.
          {"take coin", "[4:3] [7:2] You cannot reach the gold coin."},
          // The box has no link and a byte 6 of 0: it can be reached.
          {"take box", "[4:3] [7:1] The wooden box is fixed in place."},
          // In the dark the unseen key is left out of the list, and only
          // what glows is seen; the search for objects in the room finds
          // the last one, the gem, and stops there.
          {"down", "[5:0] You go down the stairs. You are in the cellar. It is too dark to see much. "
                   "You see the red gem here."},
          {"take key", "[4:3] [7:3] You see no iron key here."},
          {"u", "[5:1] You climb the stairs. " + hall + " You see the wooden box here. You see the brass lamp here."},
          {"pick up the lamp", "[4:1 +] [8:0] [7:0] You take the brass lamp."},
          {"open box", "[4:6] [7:1] You open the wooden box. Inside it you see the gold coin."},
          // Shut in again: the coin's link is not 0 and its byte 6 is 0.
          {"close box", "[4:15] [7:1] You close the wooden box."},
          {"take coin", "[4:3] [7:2] You cannot reach the gold coin."},
          {"look", "[4:0] " + hall + " You see the wooden box here."},
          {"open box", "[4:6] [7:1] You open the wooden box. Inside it you see the gold coin."},
          {"look", "[4:0] " + hall + " You see the wooden box here. You see the gold coin in the wooden box."},
          {"get coin", "[4:3] [7:2] You take the gold coin."},
          // "it" is the last object named with bit 15 set, which the
          // object-address service clears.
          {"examine it", "[4:7] [7:5] A gold coin, worth ten points."},
          {"d", "[5:0] You go down the stairs. " + lit_cellar + " You see the iron key here. You see the red gem here."},
          {"take key", "[4:3] [7:3] You take the iron key."},
          {"take gem", "[4:3] [7:4] You take the red gem."},
          {"inventory", "[4:5] You carry: gold coin, brass lamp, iron key, red gem."},
          // The box's points word is 0x8000 and the gem's 0x4005: only the
          // low 14 bits make a treasure.
          {"score", "[4:8] Treasures: red gem (5), gold coin (10). Score: 15 of 15."},
          {"open hatch", "[4:6] [6:3] You unlock the hatch with the iron key and climb down into the dark. "
                         "You escape with 15 of 15 points."},
      });
}

TEST_F(KeysGameTest, WordsMatchTheDictionary) {
  // Each line's first row: one group per word, its records as
  // section:entry, then 's (the byte after an apostrophe), - (the filter
  // dropped the last record) and + (a phrase moved A6 past its last word).
  const std::pair<const char*, const char*> cases[] = {
      {"pick up lamp", "[4:1 +] [7:0]"},  // the phrase wins over PICK and takes "up" with it
      {"pick", "[4:2]"},                  // the zero ending the line matches the underscore, "up" does not follow
      {"drop lamp", "[4:4] [7:0]"},
      {"pick up", "[4:1 +]"},               // the phrase at the end of the line
      {"PICK_UP the lamp", "[4:1] [8:0] [7:0]"},  // a typed underscore is a character, not a phrase
      {"Lamp's", "[7:0 's]"},
      {"lamps", "[]"},
      {"lam", "[]"},
      {"lantern", "[7:0]"},          // synonym section 11: table value 0x0007
      {"get", "[4:3]"},              // 0x0064
      {"put down lamp", "[4:4 +] [7:0]"},  // a phrase in the synonym section
      {"the a an at", "[8:0] [8:1] [8:2] [8:3]"},
      {"it", "[7:5]"},
      {"i", "[4:5]"},
      {"door", "[6:0 -]"},           // filtered by the room (1): the cellar's door, the last record, dropped
      {"stairs", "[6:2]"},           // a filter string with both rooms
      {"hatch", "[-]"},              // every record dropped
      {"d", "[5:0]"},
      {"door", "[6:1]"},             // in the cellar: the first record dropped, not the last
      {"hatch", "[6:3]"},
      {"down", "[5:0]"},             // the synonym "d" is only its start
  };
  std::string script;
  for (const auto& [typed, matched] : cases) script += std::string(typed) + "\n";
  const Played run = Play(script + "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(kScriptEnded), std::string::npos) << run.err;
  ASSERT_EQ(run.exchanges.size(), std::size(cases) + 2);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Exchange& e = run.exchanges[i + 1];
    EXPECT_EQ(e.typed, cases[i].first);
    const std::string matched = cases[i].second;
    EXPECT_EQ(e.reply.substr(0, e.reply.find(' ', matched.size())), matched) << e.typed << ": " << e.reply;
  }
  EXPECT_EQ(run.exchanges[6].reply, "[7:0 's] I don't understand that.");
  EXPECT_EQ(run.exchanges[7].reply, "[] I don't know the word \"lamps\".");
  EXPECT_EQ(run.exchanges[15].reply, "[6:0 -] I don't understand that.");
  EXPECT_EQ(run.exchanges[17].reply, "[-] You see no hatch here.");
  EXPECT_EQ(run.exchanges.back().typed, "");
  EXPECT_EQ(run.exchanges.back().reply, "Pardon?");  // no words at all
}

TEST_F(KeysGameTest, TheLineEditorMakesTheLineThatIsEntered) {
  // The printer gets each line as it was entered; the game's reply shows
  // that it received the same.
  const std::pair<const char*, const char*> cases[] = {
      {"tkae lamp{HOME}{RIGHT}{DEL}{RIGHT}k", "take lamp"},       // insert in the middle
      {"ok{LEFT}{LEFT}{LEFT}lo{END}{RIGHT}", "look"},             // Left stops at the start, Right at the end
      {"open lamp box{HOME}{DOWN}{CTRL-RIGHT}", "open box"},      // Down stops on the blank
      {"drop lamp box{UP}{CTRL-RIGHT}", "drop lamp"},             // Up stops on the blank before the last word
      {"take the lamp{CTRL-LEFT}", "take the"},                   // the word and the blank before it
      {"take the lamp{HOME}{CTRL-RIGHT}", " the lamp"},           // the word, up to the blank
      {"inventorx{BKSP}y{DEL}", "inventory"},
      {"look{HOME}{DEL}{DEL}{DEL}{DEL}{DEL}", ""},                // an empty line is not kept for recall
      {"garbage{ESC}", "inventory"},                              // Esc: the last line in place of the typed one
      {"{F3}", "inventory"},
      {"save", "save"},
      {"{ESC}", "save"},  // at the file-name prompt: recall works, but the name is plain input...
      {"{ESC}", "save"},  // ... and is not kept, so the command line is recalled again
      {"kept", "kept"},
      {"{ESC}", "save"},
  };
  std::string script;
  for (const auto& [keys, line] : cases) script += std::string(keys) + "\n";
  const Played run = Play(script);
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.exchanges.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(run.exchanges[i + 1].typed, cases[i].second) << cases[i].first;
  }
  EXPECT_EQ(run.exchanges[1].reply, "[4:3] [7:0] You take the brass lamp.");
  EXPECT_EQ(run.exchanges[6].reply, "[8:0] [7:0] I don't understand that.");
  EXPECT_EQ(run.exchanges[8].reply, "Pardon?");
  EXPECT_EQ(run.exchanges[9].reply, "[4:5] You carry nothing.");
  EXPECT_EQ(run.exchanges[12].prompt, "File name? ");
  EXPECT_EQ(run.exchanges[12].reply, "Saved as save.");
  EXPECT_EQ(run.exchanges[14].prompt, "File name? ");
  EXPECT_EQ(run.exchanges[14].reply, "Saved as kept.");
  EXPECT_EQ(run.exchanges[15].prompt, "> ");
  EXPECT_FALSE(Save("save.GAM").empty());
  EXPECT_FALSE(Save("kept.GAM").empty());
}

TEST_F(KeysGameTest, ALineHoldsAtMost191Characters) {
  std::string words;
  for (int i = 0; i < 37; ++i) words += "look ";  // 185 characters
  const Played run = Play(words + "zzzzzzzz\n" +                // two too many
                       words + "zzzzzzzz{BKSP}q\n" +         // a full line still takes Backspace
                       "{ESC}{BKSP}{BKSP}\n");                // and recalls whole
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.exchanges.size(), 4u);
  std::string matched;
  for (int i = 0; i < 37; ++i) matched += "[4:0] ";
  EXPECT_EQ(run.exchanges[1].typed, words + "zzzzzz");
  EXPECT_EQ(run.exchanges[1].reply, matched + "[] I don't know the word \"zzzzzz\".");
  EXPECT_EQ(run.exchanges[2].typed, words + "zzzzzq");
  EXPECT_EQ(run.exchanges[2].reply, matched + "[] I don't know the word \"zzzzzq\".");
  EXPECT_EQ(run.exchanges[3].typed, words + "zzzz");
}

TEST_F(KeysGameTest, SavesLoadsAndRestartsRoundTrip) {
  const Played run = Play(
      "take lamp\n"
      "save\n"
      "one\n"
      "drop lamp\n"
      "down\n"
      "save\n"
      "two.dat\n"
      "load\n"
      "one\n"
      "inventory\n"
      "restart\n"
      "inventory\n"
      "load\n"
      "TWO\n"
      "look\n"
      "load\n"
      "missing\n"
      "save\n"
      "..\\up\n"
      "save\n"
      "\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string dark = "You are in the cellar. It is too dark to see much. You see the red gem here.";
  const std::string hall = "You are in a bare hall. Stairs lead down to the cellar; the red door is painted shut.";
  ExpectExchanges(run, {
                           {"take lamp", "[4:3] [7:0] You take the brass lamp."},
                           {"save", "[4:11]"},
                           {"one", "Saved as one."},
                           {"drop lamp", "[4:4] [7:0] You drop the brass lamp."},
                           {"down", "[5:0] You go down the stairs. " + dark},
                           {"save", "[4:11]"},
                           {"two.dat", "Saved as two."},
                           {"load", "[4:12]"},
                           {"one", "Loaded one, 88 bytes. " + hall + " You see the wooden box here."},
                           {"inventory", "[4:5] You carry: brass lamp."},
                           {"restart", "[4:13] Starting again. " + run.exchanges[0].reply},
                           {"inventory", "[4:5] You carry nothing."},
                           {"load", "[4:12]"},
                           {"TWO", "Loaded TWO, 88 bytes. " + dark},
                           {"look", "[4:0] " + dark},
                           {"load", "[4:12]"},
                           {"missing", "Load failed."},
                           {"save", "[4:11]"},
                           {"..\\up", "Save failed."},  // a name that leaves the save directory
                           {"save", "[4:11]"},
                           {"", "No name, nothing done."},
                       });
  // A save is the block the game names: its 6 object records, the room and
  // the pronoun. The lamp, object 3, is carried in one and in the hall in two.
  const std::string one = Save("one.GAM");
  const std::string two = Save("two.GAM");
  ASSERT_EQ(one.size(), 88u);
  ASSERT_EQ(two.size(), 88u);
  EXPECT_EQ(static_cast<std::uint8_t>(one[3 * 14]), 0xFF);
  EXPECT_EQ(two[3 * 14], 1);
  EXPECT_EQ(one[84], 1);  // the room
  EXPECT_EQ(two[84], 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "saves"), {}), 2) << "one.GAM and two.GAM only";
}

TEST_F(KeysGameTest, AFailedSaveKeepsThePreviousOne) {
  const Played first = Play("take lamp\nsave\ngame\n");
  ASSERT_EQ(first.exchanges.back().reply, "Saved as game.");
  const std::string saved = Save("game.GAM");
  ASSERT_EQ(saved.size(), 88u);
  dir_.Write("victim", "the user's own file");

  struct Injection {
    const char* name;
    const char* save_as;  // the name typed at the save; the load is of "game"
    void (*make)(const fs::path& saves);
    const char* stays;  // what the failed save leaves as it found it, in saves/
    bool full_disk;     // the player may write no file beyond 40 bytes
    std::string told;   // on the standard error
  };
  const Injection injections[] = {
      {"a full disk", "game", [](const fs::path&) {}, nullptr, true,
       "vexal: cannot save in saves: " + std::generic_category().message(EFBIG) + "\n"},
      {"a name that cannot be created", "other",
       [](const fs::path& saves) { fs::create_directory(saves / "other.GAM"); }, "other.GAM", false,
       "vexal: cannot save saves/other.GAM: it is not a regular file\n"},
      {"a link at the save's name", "other",
       [](const fs::path& saves) { fs::create_symlink("../victim", saves / "other.GAM"); }, "other.GAM", false,
       "vexal: cannot save saves/other.GAM: it is not a regular file\n"},
  };
  for (const Injection& injection : injections) {
    const fs::path saves = dir_.path() / "saves";
    injection.make(saves);
    // Over the save that is there, the game asks first, and is told yes.
    const bool replaces = std::string(injection.save_as) == "game";
    const std::string script = std::string("inventory\nsave\n") + injection.save_as + (replaces ? "\ny" : "") +
                               "\nload\ngame\ninventory\n";
    const Played run = injection.full_disk ? PlayOnAFullDisk(script) : Play(script);
    EXPECT_EQ(run.status, 0) << injection.name << ": " << run.err;
    std::vector<std::pair<std::string, std::string>> exchanges{{"inventory", "[4:5] You carry nothing."},
                                                              {"save", "[4:11]"}};
    if (replaces) {
      exchanges.push_back({injection.save_as, "Game is saved already;"});
      exchanges.push_back({"y", "Save failed."});
    } else {
      exchanges.push_back({injection.save_as, "Save failed."});
    }
    exchanges.push_back({"load", "[4:12]"});
    exchanges.push_back({"game", "Loaded game, 88 bytes. You are in a bare hall. Stairs lead down to the cellar; "
                                "the red door is painted shut. You see the wooden box here."});
    exchanges.push_back({"inventory", "[4:5] You carry: brass lamp."});
    ExpectExchanges(run, exchanges);
    EXPECT_EQ(Save("game.GAM"), saved) << injection.name;
    // Said once, among the player's other notes.
    EXPECT_NE(run.err.find(injection.told), std::string::npos) << injection.name << ": " << run.err;
    EXPECT_EQ(run.err.find("cannot save"), run.err.rfind("cannot save")) << injection.name << ": " << run.err;
    EXPECT_EQ(dir_.Read("victim"), "the user's own file") << injection.name;
    // No temporary is left behind: only the save and what was planted.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(saves)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{"game.GAM"};
    if (injection.stays) expected.insert(expected.end(), injection.stays);
    EXPECT_EQ(left, expected) << injection.name;
    if (injection.stays) {
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(saves / injection.stays)),
                std::string(injection.name).find("link") != std::string::npos)
          << injection.name;
      fs::remove(saves / injection.stays);
    }
  }
}

// The attack, the DOS way: the player started in the game's folder,
// which is then the save directory, and a link planted where a save's
// temporary file used to go. The save is made, and nothing is written
// through the link.
TEST_F(KeysGameTest, ALinkPlantedInTheGameFolderIsNeverWrittenThrough) {
  const fs::path game = dir_.path() / "game";
  fs::create_directories(game);
  for (const auto& entry : fs::directory_iterator(VEXAL_KEYS_GAME_DIR)) {
    fs::copy_file(entry.path(), game / entry.path().filename());
  }
  dir_.Write("victim", "the user's own file");
  fs::create_symlink("../victim", game / "evil.$$$");
  dir_.Write("game/game.$$$", "a file of the user's that has the old temporary's name");
  dir_.Write("keys.txt", "take lamp\nsave\nevil\nsave\ngame\n");
  const int status = System("cd game && " + std::string(VEXAL_PLAYER_BINARY) +
                            " --headless --keys ../keys.txt --printer ../printer.txt --seed 7 --save-dir ."
                            " DISK1.PIX DISK2.PIX >../out.txt 2>../err.txt </dev/null");
  EXPECT_EQ(status, 0) << dir_.Read("err.txt");
  const std::vector<Exchange> exchanges = Exchanges(dir_.Read("printer.txt"));
  ASSERT_EQ(exchanges.size(), 6u) << dir_.Read("printer.txt");
  EXPECT_EQ(exchanges[3].reply, "Saved as evil.");
  EXPECT_EQ(exchanges[5].reply, "Saved as game.");
  EXPECT_EQ(dir_.Read("victim"), "the user's own file");
  EXPECT_EQ(fs::read_symlink(game / "evil.$$$"), "../victim");
  EXPECT_EQ(dir_.Read("game/game.$$$"), "a file of the user's that has the old temporary's name");
  EXPECT_EQ(dir_.Read("game/evil.GAM").size(), 88u);
  EXPECT_EQ(dir_.Read("game/game.GAM"), dir_.Read("game/evil.GAM"));
}

TEST_F(KeysGameTest, RandomNumbersFollowTheSeed) {
  // One step: t = 257 s + 41; the output is t's two bytes exclusive-ored;
  // RandomBelow takes the output modulo its range.
  const Played zero = Play("random\nrandom\n", "--seed 0");
  ASSERT_EQ(zero.exchanges.size(), 3u) << zero.err;
  EXPECT_EQ(zero.exchanges[1].reply, "[4:9] Below ten 1; bytes 29 29 29; below one 0.");
  EXPECT_EQ(zero.exchanges[2].reply, zero.exchanges[1].reply) << "seed 0 stays 0";

  // Seed 1: 0x2B (43, so 3 below ten), 0x28, 0x2E, 0x25, 0x2C, then 0x6C
  // (108, so 8), 0x33, 0x4C, 0x8A, 0xD5. A restart does not reseed.
  const Played one = Play("random\nrestart\nrandom\n", "--seed 1");
  ASSERT_EQ(one.exchanges.size(), 4u) << one.err;
  EXPECT_EQ(one.exchanges[1].reply, "[4:9] Below ten 3; bytes 28 2E 25; below one 0.");
  EXPECT_EQ(one.exchanges[3].reply, "[4:9] Below ten 8; bytes 33 4C 8A; below one 0.");
}

TEST_F(KeysGameTest, TheMorePromptWaitsForAKey) {
  // The listing is 40 rows and its matches row one more: "<MORE>" comes
  // before the 23rd.
  const Played run = Play("words\n{ANYKEY}\nlook\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.exchanges.size(), 3u);
  const Exchange& words = run.exchanges[1];
  EXPECT_EQ(words.more_prompts, 1);
  EXPECT_EQ(words.reply.rfind("[4:10] 4:0 Look 4:1 Pick up 4:2 Pick 4:3 Take", 0), 0u) << words.reply;
  EXPECT_NE(words.reply.find("4:14 Quit 4:15 Close 5:0 Down 5:1 Up 6:0 Door 6:1 Door"), std::string::npos) << words.reply;
  EXPECT_NE(words.reply.find("11:5 Lantern = 7:0 11:6 D = 5:0 11:7 U = 5:1"), std::string::npos) << words.reply;
  EXPECT_EQ(run.exchanges[2].typed, "look");
  // Its bell is for a terminal: standard output here is a file.
  EXPECT_EQ(run.out.find('\a'), std::string::npos);
}

TEST_F(KeysGameTest, TextModePlaysInATerminal) {
  const Played run = PlayText("take lamp\ndown\nsave\nt1\nwords\nquit\nlook\n");
  EXPECT_EQ(run.status, 0) << run.err;
  // Rows as on the screen: no blank row after a typed line, the status line
  // when it changes (the room's name is string 0 or 1 of a string list, the
  // score from column 70), no "<MORE>".
  const std::string expected_start =
      "[status] HALL                                                                  SCORE 0\n"
      "> take lamp\n"
      "[4:3] [7:0]\n"
      "You take the brass lamp.\n"
      "> down\n"
      "[5:0]\n"
      "You go down the stairs.\n"
      "You are in the cellar, lit by your lamp. Stairs lead up; an iron door is rusted\n"
      "shut, and a hatch is set in the floor.\n"
      "You see the iron key here.\n"
      "You see the red gem here.\n"
      "[status] CELLAR                                                                SCORE 0\n"
      "> save\n"
      "[4:11]\n"
      "File name? t1\n"
      "Saved as t1.\n"
      "> words\n"
      "[4:10]\n"
      "4:0 Look\n";
  const std::size_t start = run.out.find("[status]");
  ASSERT_NE(start, std::string::npos) << run.out;
  EXPECT_EQ(run.out.substr(start, expected_start.size()), expected_start);
  const std::string expected_end =
      "11:7 U = 5:1\n"
      "> quit\n"
      "[4:14]\n"
      "Goodbye.\n";
  ASSERT_GE(run.out.size(), expected_end.size());
  EXPECT_EQ(run.out.substr(run.out.size() - expected_end.size()), expected_end) << run.out;
  EXPECT_EQ(run.out.find("MORE"), std::string::npos);
  EXPECT_EQ(run.out.find('\a'), std::string::npos) << "the bell of <MORE>";
  EXPECT_EQ(Save("t1.GAM").size(), 88u);

  // Keys from a key script come first; the edited line shows as it stands
  // on the screen.
  dir_.Write("keys.txt", "tkae lamp{HOME}{RIGHT}{DEL}{RIGHT}k\n");
  const Played keyed = PlayText("inventory\n", "--keys keys.txt");
  EXPECT_EQ(keyed.status, 0) << keyed.err;
  EXPECT_NE(keyed.out.find("> take lamp\n[4:3] [7:0]\nYou take the brass lamp.\n> inventory\n[4:5]\n"
                           "You carry: brass lamp.\n> \n"),
            std::string::npos)
      << keyed.out;
}

// Output into a pipe whose reader has gone (`| head`) ends the run as
// SIGTERM does: one line that says so, the status a shell gives for the
// signal, and the other outputs written (the screenshot, the snapshot kept
// with --autosave), where the signal once ended the process silently with
// neither. The output is more than the pipe holds, so the player is still
// writing when the reader goes.
TEST_F(KeysGameTest, TextModeEndsCleanlyWhenWhatReadsItsOutputEnds) {
  std::string lines;
  for (int i = 0; i < 700; ++i) lines += "look\n";
  dir_.Write("lines.txt", lines);
  const std::string command = "cd '" + dir_.path().string() + "' && { timeout 120 " + VEXAL_PLAYER_BINARY +
                              " --text --game " + VEXAL_KEYS_GAME_DIR +
                              " --no-resume --autosave --save-dir saves --screenshot shot.png <lines.txt 2>err.txt;"
                              " echo $? >status.txt; } | head -c 2000 >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(dir_.Read("status.txt"), "141\n");
  const std::string err = dir_.Read("err.txt");
  EXPECT_TRUE(err.ends_with("\nvexal: stopped by SIGPIPE: what read the output has ended\n")) << err;
  EXPECT_TRUE(fs::exists(dir_.path() / "shot.png"));
  EXPECT_TRUE(fs::exists(dir_.path() / "saves/resume.vexal-snapshot"));
}

// Piped input read line by line: a last line without its end is played
// like the others, and wherever the input ends, the run ends cleanly with
// the output on a line of its own.
TEST_F(KeysGameTest, TextModeEndsCleanlyWhereverTheInputEnds) {
  const std::string taken = "> take lamp\n[4:3] [7:0]\nYou take the brass lamp.\n> \n";
  const struct {
    const char* input;
    std::string ending;
  } cases[] = {
      {"", "HALL                                                                  SCORE 0\n> \n"},
      {"take lamp\n", taken},
      {"take lamp", taken},
      {"take lamp\r\n", taken},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.input << '"');
    const Played run = PlayText(c.input);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.ends_with("\nvexal: end of input\n")) << run.err;
    ASSERT_GE(run.out.size(), c.ending.size()) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - c.ending.size()), c.ending) << run.out;
  }
}

#if VEXAL_HAVE_LIBEDIT
// On a terminal the lines are edited as in a shell: the Emacs keys, Up
// through the lines typed before, Ctrl-R to search them; Ctrl-D on an empty
// line ends the run. The lines are kept for the next run of the game. Each
// line is typed once the game has asked for it and its line editor reads
// the terminal key by key.
TEST_F(KeysGameTest, TextModeOnATerminalEditsLinesWithHistory) {
  // Plays a run on a terminal, typing each of `typed` at a prompt; the
  // lines the game got, from the printer.
  const auto play = [&](const std::vector<std::string>& typed) {
    std::size_t sent = 0;
    const TerminalRun run = RunOnATerminal(
        dir_.path(),
        {VEXAL_PLAYER_BINARY, "--text", "--game", VEXAL_KEYS_GAME_DIR, "--save-dir", "saves", "--printer",
         "printer.txt", "--no-resume"},
        {{"XDG_STATE_HOME", (dir_.path() / "state").string()}}, {}, [&](const std::string& seen) -> Typing {
          // A prompt at the start of a line: the line editor's redraws of
          // the line being edited start with a bare carriage return.
          std::size_t asked = 0;
          for (std::size_t at = 0; (at = seen.find("\r\n> ", at)) != std::string::npos; at += 4) ++asked;
          // Each line waits until the line editor holds the terminal: typed
          // while the terminal still edits lines itself, the keys would be
          // taken as a line of plain characters.
          if (sent < typed.size() && asked > sent) return Typing(typed[sent++], true);
          return {};
        });
    const std::string& seen = run.seen;
    EXPECT_TRUE(run.ended) << "the player missed a key: " << seen;
    EXPECT_EQ(run.status, 0) << seen;
    EXPECT_EQ(sent, typed.size()) << seen;
    EXPECT_NE(seen.find("end of input"), std::string::npos) << seen;
    const std::vector<Exchange> exchanges = Exchanges(dir_.Read("printer.txt"));
    std::vector<std::string> lines;
    for (std::size_t i = 1; i < exchanges.size(); ++i) lines.push_back(exchanges[i].typed);
    return lines;
  };
  EXPECT_EQ(play({
                "look\r",
                "ake lamp\x01t\x05\r",  // Ctrl-A to the start, Ctrl-E to the end
                "\x1b[A\x1b[A\r",       // Up twice: "look"
                "\x12tak\r",             // Ctrl-R "tak": "take lamp"
                "\x04",
            }),
            (std::vector<std::string>{"look", "take lamp", "look", "take lamp"}));
  EXPECT_NE(dir_.Read("state/vexal/keys.history").find("take"), std::string::npos);
  // The next run starts with the lines of this one.
  EXPECT_EQ(play({"\x1b[A\x1b[A\r", "\x04"}), (std::vector<std::string>{"look"}));
}

// Stopped with Ctrl-Z in the middle of a line and brought back with `fg`,
// the player sets the terminal for editing again (the shell had set it for
// itself) and redraws the line, which goes on where it was: the editing
// keys work again, where they were once taken as plain characters.
TEST_F(KeysGameTest, TextModeOnATerminalGoesOnAfterCtrlZ) {
  int step = 0;
  const TerminalRun run = RunOnATerminal(
      dir_.path(),
      {VEXAL_PLAYER_BINARY, "--text", "--game", VEXAL_KEYS_GAME_DIR, "--save-dir", "saves", "--printer",
       "printer.txt", "--no-resume"},
      {{"XDG_STATE_HOME", (dir_.path() / "state").string()}}, {}, [&](const std::string& seen) -> Typing {
        if (step == 0 && seen.find("\r\n> ") != std::string::npos) return {(++step, "ake lam"), true};
        if (step == 1 && seen.find("ake lam") != std::string::npos) return {(++step, "p\x01t\r"), true, true};
        if (step == 2 && seen.find("take lamp") != std::string::npos &&
            seen.find("\r\n> ", seen.find("take lamp")) != std::string::npos) {
          return {(++step, "\x04"), true};
        }
        return {};
      });
  EXPECT_TRUE(run.ended) << "the player missed a key: " << run.seen;
  EXPECT_EQ(run.status, 0) << run.seen;
  EXPECT_EQ(step, 3) << run.seen;
  const std::vector<Exchange> exchanges = Exchanges(dir_.Read("printer.txt"));
  ASSERT_EQ(exchanges.size(), 2u) << dir_.Read("printer.txt");
  EXPECT_EQ(exchanges[1].typed, "take lamp");
}
#endif

TEST_F(KeysGameTest, PointerKeysAndTheMenuFromAKeyScript) {
  // F7 moves the keyboard pointer from its start (600, 280) up to the bar,
  // over the fourth column; F9 opens it, two F8s go to "Printer", F9 takes
  // it. The typed "look" comes back on the next line.
  std::string line = "look";
  for (int i = 0; i < 22; ++i) line += "{F7}";
  line += "{F9}{F8}{F8}{F9}{NOENTER}";
  const Played run = Play(line + "\n\n");
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.exchanges.size(), 3u) << run.err;
  EXPECT_EQ(run.exchanges[1].typed, "Printer");
  EXPECT_EQ(run.exchanges[2].typed, "look");
}


}  // namespace
}  // namespace vexal::test
