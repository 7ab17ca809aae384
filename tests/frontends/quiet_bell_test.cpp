// Standard output without the bell: every other byte passes, in order,
// however the stream hands them over.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "quiet_bell.h"

namespace vexal::frontends {
namespace {

TEST(QuietBell, TheBellIsLeftOutAndAllElsePasses) {
  const std::string cases[][2] = {
      {"\a", ""},
      {"<MORE>\a\b\b", "<MORE>\b\b"},
      {"\a\aab\a", "ab"},
      {std::string("x\0y\r\n", 5), std::string("x\0y\r\n", 5)},
  };
  for (const auto& [written, seen] : cases) {
    std::ostringstream whole_out;
    std::ostringstream byte_out;
    QuietBellBuffer whole_buffer(whole_out.rdbuf());
    QuietBellBuffer byte_buffer(byte_out.rdbuf());
    std::ostream whole(&whole_buffer);
    std::ostream bytes(&byte_buffer);
    whole << written << std::flush;
    for (const char c : written) bytes.put(c);
    EXPECT_EQ(whole_out.str(), seen);
    EXPECT_EQ(byte_out.str(), seen);
  }
}

}  // namespace
}  // namespace vexal::frontends
