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

}  // namespace
}  // namespace vexal::frontends
