// The player's command line: the DOS words go into the command tail as DOS
// would hand it over, and the options take their values.
#include <gtest/gtest.h>

#include "player_options.h"

namespace vexal::frontends {
namespace {

ParseResult Parse(std::vector<std::string_view> args) { return ParsePlayerOptions(args); }

TEST(PlayerOptions, WordsFormTheCommandTail) {
  EXPECT_EQ(Parse({}).options.CommandTail(), " ");
  EXPECT_EQ(Parse({"P1,P2,/M"}).options.CommandTail(), " P1,P2,/M");
  EXPECT_EQ(Parse({"C:\\G\\DISK1.PIX", "D:\\DISK2.PIX", "/M"}).options.CommandTail(),
            " C:\\G\\DISK1.PIX D:\\DISK2.PIX /M");
  EXPECT_EQ(Parse({"--game", "games/demo", "/M"}).options.CommandTail(),
            " games/demo/DISK1.PIX games/demo/DISK2.PIX /M");
  EXPECT_EQ(Parse({"--game=dir/", "--", "--odd"}).options.CommandTail(), " dir/DISK1.PIX dir/DISK2.PIX --odd");
}

TEST(PlayerOptions, ValuesAndErrors) {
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
  for (const auto& headless : std::vector<std::vector<std::string_view>>{
           {"--headless"}, {"--text"}, {"--keys", "k.txt"}, {"--scale=2", "--headless"}}) {
    const ParseResult r = Parse(headless);
    ASSERT_EQ(r.error, "") << headless[0];
    EXPECT_FALSE(r.options.WantsWindow()) << headless[0];
  }
  for (const std::string_view bad : {"0", "9", "-1", "2x", ""}) {
    EXPECT_NE(Parse({"--scale", bad}).error, "") << bad;
  }
}

}  // namespace
}  // namespace vexal::frontends
