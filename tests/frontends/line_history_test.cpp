// Where the lines typed on a terminal are kept between runs.
#include "line_history.h"

#include <gtest/gtest.h>

namespace vexal::frontends {
namespace {

// Feeds LineHistoryFile pairs of directory settings with a game name and compares the path it
// builds, or the absence of one. An absolute state directory wins, otherwise an absolute home is
// used, and without either, or without a game name, there is no file.
TEST(LineHistory, OneFilePerGameInTheStateDirectory) {
  // A null directory stands for an unset variable, and a file of nullopt means that no path may be
  // given.
  const struct {
    const char* xdg_state_home;
    const char* home;
    const char* game;
    std::optional<std::string> file;
  } cases[] = {
      {"/state", "/home/ann", "demo", "/state/vexal/demo.history"},
      {nullptr, "/home/ann", "demo", "/home/ann/.local/state/vexal/demo.history"},
      {"", "/home/ann", "demo", "/home/ann/.local/state/vexal/demo.history"},
      // A relative XDG_STATE_HOME is ignored, as the base directories say.
      {"state", "/home/ann", "demo", "/home/ann/.local/state/vexal/demo.history"},
      {nullptr, "home", "demo", std::nullopt},
      {nullptr, nullptr, "demo", std::nullopt},
      {"/state", "/home/ann", "", std::nullopt},
      {"/state", "/home/ann", "Gannet Rock", "/state/vexal/Gannet Rock.history"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.xdg_state_home ? c.xdg_state_home : "(unset)") << ", "
                                    << (c.home ? c.home : "(unset)") << ", " << c.game);
    const std::optional<std::filesystem::path> file = LineHistoryFile(c.xdg_state_home, c.home, c.game);
    // This has to stop the test on a mismatch, because the comparison below dereferences c.file
    // whenever a path came back.
    ASSERT_EQ(file.has_value(), c.file.has_value());
    if (file) {
      EXPECT_EQ(file->string(), *c.file);
    }
  }
}

}  // namespace
}  // namespace vexal::frontends
