// The player's command line: the DOS words go into the command tail as DOS
// would hand it over, a game's folder gives the picture paths whole, the
// drives take their directories, and the options take their values.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "player_options.h"

namespace vexal::frontends {
namespace {

// Parses argument lists written in place and checks what the resulting options derive from them:
// drive directories, the DOS command tail, picture paths, the window choice and the game's folder
// name. An empty error string marks a successful parse, so tests look at it before relying on the
// options, or expect it to be filled for bad input. The last test also passes the built tail
// through startup::ParseCommandTail, to show that the startup code reads back what was meant.
ParseResult Parse(std::vector<std::string_view> args) { return ParsePlayerOptions(args); }

using Drives = std::map<char, std::filesystem::path>;

TEST(PlayerOptions, DrivesTakeTheirDirectories) {
  struct Case {
    std::vector<std::string_view> args;
    Drives drives;
  };
  // Only the first equals sign splits a --drive value, so Z=x=y maps Z to "x=y". A repeated letter
  // keeps the later directory, as D does here. A picture path supplies A: only if it has a folder
  // part and no drive letter of its own.
  const Case cases[] = {
      {{}, {}},
      {{"--game", "g"}, {{'A', "g"}}},
      {{"--drive-a", "f", "--game", "g"}, {{'A', "f"}}},
      {{"--game", "g", "--drive", "a=f"}, {{'A', "f"}}},
      {{"--drive", "C=c dir", "--drive=d:=d,dir", "--drive", "D=later"}, {{'C', "c dir"}, {'D', "later"}}},
      {{"--drive", "Z=x=y"}, {{'Z', "x=y"}}},
      // Saved games take the last letter that no --drive takes.
      {{"--save-dir", "s"}, {{'Z', "s"}}},
      {{"--save-dir", "s", "--drive", "z=z"}, {{'Y', "s"}, {'Z', "z"}}},
      // Without --game, A: is the folder of picture path 1.
      {{"games/demo/DISK1.PIX"}, {{'A', "games/demo/"}}},
      {{"games\\demo\\disk1.pix", "other/DISK2.PIX", "/M"}, {{'A', "games/demo/"}}},
      {{"/abs/DISK1.PIX"}, {{'A', "/abs/"}}},
      {{"--drive-a", "f", "g/DISK1.PIX"}, {{'A', "f"}}},
      {{"DISK1.PIX"}, {}},
      {{"C:\\GAME\\DISK1.PIX", "--drive", "C=c"}, {{'C', "c"}}},
  };
  for (const Case& c : cases) {
    const ParseResult r = Parse(c.args);
    ASSERT_EQ(r.error, "") << testing::PrintToString(c.args);
    EXPECT_EQ(r.options.DriveDirectories(), c.drives) << testing::PrintToString(c.args);
  }
  EXPECT_EQ(Parse({"--save-dir", "s", "--drive", "z=z"}).options.SaveDrive(), 'Y');
  EXPECT_EQ(Parse({"--drive", "z=z"}).options.SaveDrive(), std::nullopt);

  // A value needs a single letter, then = or :=, then a directory that is not empty; each of these
  // breaks one of those rules.
  for (const std::string_view bad : {"", "C", "C=", "C:", "C:=", "=dir", "1=dir", "CD=dir", "C-dir"}) {
    EXPECT_NE(Parse({"--drive", bad}).error, "") << bad;
  }
  std::vector<std::string> all;
  // B to Z are taken here, which parses well by itself. Adding --save-dir must then fail although
  // A has no --drive, so A is not handed out for saved games.
  for (char drive = 'B'; drive <= 'Z'; ++drive) all.push_back(std::string("--drive=") + drive + "=x");
  // The views point into the strings of the other vector, so they are made only after it has
  // stopped growing.
  std::vector<std::string_view> args(all.begin(), all.end());
  EXPECT_EQ(Parse(args).error, "");
  args.push_back("--save-dir=s");
  EXPECT_NE(Parse(args).error, "");
}

TEST(PlayerOptions, WordsFormTheCommandTail) {
  // The tail starts with a blank even when there are no words, and each word follows after one
  // blank.
  EXPECT_EQ(Parse({}).options.CommandTail(), " ");
  EXPECT_EQ(Parse({"P1,P2,/M"}).options.CommandTail(), " P1,P2,/M");
  EXPECT_EQ(Parse({"C:\\G\\DISK1.PIX", "D:\\DISK2.PIX", "/M"}).options.CommandTail(),
            " C:\\G\\DISK1.PIX D:\\DISK2.PIX /M");
  EXPECT_EQ(Parse({"--game", "games/demo", "/M"}).options.CommandTail(), " /M");
  EXPECT_EQ(Parse({"--game=dir/", "--", "--odd"}).options.CommandTail(), " --odd");
  // Picture paths given as words stay in the tail; GamePicturePaths has a value only when a game
  // folder was named.
  EXPECT_EQ(Parse({"P1"}).options.GamePicturePaths(), std::nullopt);
}

TEST(PlayerOptions, AGameFolderGivesThePicturePathsWhole) {
  // The folder gets one slash at its end, not a second if it has one. Blanks and commas are kept,
  // which is why these paths travel apart from the tail, where they could not be told from
  // separators.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"games/demo", "games/demo/"},
      {"my games, old/gannet rock", "my games, old/gannet rock/"},
      {"dir/", "dir/"},
      {"/abs/dir", "/abs/dir/"},
      {"c:x", "./c:x/"},  // a folder, not drive C:
      {"c:", "./c:/"},
  };
  for (const auto& [game, dir] : cases) {
    const auto paths = Parse({"--game", game}).options.GamePicturePaths();
    ASSERT_TRUE(paths) << game;
    EXPECT_EQ(paths->path1, std::string(dir) + "DISK1.PIX") << game;
    EXPECT_EQ(paths->path2, std::string(dir) + "DISK2.PIX") << game;
  }
}

TEST(PlayerOptions, ValuesAndErrors) {
  // 65535 is the largest seed accepted and 65536 is refused below; a value may follow its option
  // as the next word or after an equals sign.
  const ParseResult ok = Parse({"--headless", "--seed", "65535", "--max-instructions=12", "--printer", "p.txt"});
  ASSERT_EQ(ok.error, "");
  EXPECT_TRUE(ok.options.headless);
  EXPECT_EQ(ok.options.seed, 65535);
  EXPECT_EQ(ok.options.max_instructions, 12u);
  EXPECT_EQ(ok.options.printer_file, "p.txt");
  for (const auto& bad : std::vector<std::vector<std::string_view>>{
           {"--seed", "65536"}, {"--seed", "x"}, {"--seed"}, {"--max-instructions", "1e3"}, {"--nope"},
           {"--game", ""}}) {
    EXPECT_NE(Parse(bad).error, "") << bad[0];
  }
}

TEST(PlayerOptions, TheWindowAndWhatKeepsARunHeadless) {
  const ParseResult window = Parse({"--scale", "3", "--fullscreen"});
  ASSERT_EQ(window.error, "");
  EXPECT_EQ(window.options.scale, 3);
  EXPECT_TRUE(window.options.fullscreen);
  EXPECT_TRUE(window.options.WantsWindow());
  // Each of these is enough to do without a window, and the last shows that --headless prevails
  // over a window option such as --scale.
  for (const auto& headless : std::vector<std::vector<std::string_view>>{
           {"--headless"}, {"--text"}, {"--keys", "k.txt"}, {"--scale=2", "--headless"}}) {
    const ParseResult r = Parse(headless);
    ASSERT_EQ(r.error, "") << headless[0];
    EXPECT_FALSE(r.options.WantsWindow()) << headless[0];
  }
  for (const std::string_view bad : {"0", "9", "-1", "2x", ""}) {
    EXPECT_NE(Parse({"--scale", bad}).error, "") << bad;
  }
  // Text for a person and events for a program are two ways to write the
  // same output: both at once were taken, the events winning silently.
  EXPECT_EQ(Parse({"--text", "--json"}).error, "--text and --json cannot be used together");
  EXPECT_EQ(Parse({"--json", "--keys", "k.txt"}).error, "");
}

TEST(PlayerOptions, DashHIsHelpAndOtherDashWordsArePicturePaths) {
  EXPECT_TRUE(Parse({"-h"}).options.help);
  EXPECT_TRUE(Parse({"a.pix", "-h"}).options.help);
  // After "--" a word is no longer read as an option, so -h is kept as a plain word and help stays
  // off.
  const ParseResult after_dashes = Parse({"--", "-h"});
  EXPECT_FALSE(after_dashes.options.help);
  EXPECT_EQ(after_dashes.options.words, std::vector<std::string>{"-h"});
  EXPECT_EQ(Parse({"-x"}).options.words, std::vector<std::string>{"-x"});
}

TEST(PlayerOptions, TheGamesFolderNameIsTheLastComponent) {
  // Trailing slashes and dot components are resolved before the last name is taken: games/demo/..
  // gives "games", not "..".
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"--game", "games/demo"}, "demo"},
      {{"--game", "games/demo/"}, "demo"},
      {{"--game", "/srv/rock/./"}, "rock"},
      {{"games/hello/DISK1.PIX"}, "hello"},
      {{"--game", "games/demo/.."}, "games"},
  };
  for (const auto& [args, name] : cases) {
    EXPECT_EQ(Parse(args).options.GameFolderName(), name) << testing::PrintToString(args);
  }
  // With no folder to go by, the name comes from the directory the program runs in.
  EXPECT_EQ(Parse({}).options.GameFolderName(), std::filesystem::current_path().filename().string());
}

TEST(PlayerOptions, TheWindowAddsTheMouseSwitchWhereNoneIsGiven) {
  // The switch has to come third, after two picture paths, so missing paths are filled with empty
  // words. With none given, the tail is a blank, an empty word, a blank, an empty word, a blank
  // and /M, hence three blanks. With --game the paths come from the folder and no filling is
  // needed.
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{}, "   /M"},
      {{"g/DISK1.PIX"}, " g/DISK1.PIX  /M"},
      {{"g/DISK1.PIX", "h/DISK2.PIX"}, " g/DISK1.PIX h/DISK2.PIX /M"},
      {{"a", "b", "/X"}, " a b /X"},  // the switch given stays
      {{"a", "b", "/M"}, " a b /M"},
      {{"--game", "g"}, " /M"},
      {{"--game", "g", "/m"}, " /m"},
      {{"--no-mouse"}, " "},
      {{"--no-mouse", "--game", "g"}, " "},
      {{"--no-mouse", "a", "b", "/M"}, " a b /M"},  // /M keeps its meaning
  };
  for (const auto& [args, tail] : cases) {
    ParseResult r = Parse(args);
    ASSERT_EQ(r.error, "") << testing::PrintToString(args);
    // This changes what CommandTail returns, so it has to run before the tail is read.
    r.options.AddMouseSwitch();
    EXPECT_EQ(r.options.CommandTail(), tail) << testing::PrintToString(args);
    const startup::CommandTail parsed =
        startup::ParseCommandTail(r.options.CommandTail(), r.options.GamePicturePaths());
    // The expected value is taken from the last letter of the tail: " a b /X" must leave the mouse
    // off, and " /m" must turn it on.
    EXPECT_EQ(parsed.mouse, tail.ends_with("M") || tail.ends_with("m")) << testing::PrintToString(args);
    // The picture paths are those given, the empty word standing for none.
    const std::string first = r.options.words.empty() ? "" : r.options.words[0];
    EXPECT_EQ(parsed.picture_path1, r.options.game_dir ? *r.options.game_dir + "/DISK1.PIX" : first)
        << testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace vexal::frontends
