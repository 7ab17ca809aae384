// What ends a run that nothing else handled: one line and the player's own
// failure status, whatever was thrown.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>

#include "last_resort.h"

namespace vexal::frontends {
namespace {

// Passes callables to RunWithLastResort together with a string stream, then checks the returned
// status and the exact text in the stream. Throwing callables must give kFailedStatus and one
// line, even for a value that is no std::exception, while a callable that returns must keep its
// own status and leave the stream empty.
TEST(LastResort, AnythingThrownBecomesOneLineAndTheFailedStatus) {
  struct Case {
    void (*thrower)();
    std::string line;
  };
  const Case cases[] = {
      {[] { throw std::bad_alloc(); }, "vexal: out of memory\n"},
      {[] { throw std::runtime_error("disk on fire"); }, "vexal: disk on fire\n"},
      {[] { throw std::filesystem::filesystem_error("cannot", std::make_error_code(std::errc::io_error)); },
       std::string("vexal: ") +
           std::filesystem::filesystem_error("cannot", std::make_error_code(std::errc::io_error)).what() + "\n"},
      {[] { throw 42; }, "vexal: the run failed for an unknown reason\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream err;
    // The return 0 is not reached, but it gives the lambda an int result, so kFailedStatus can
    // only come from the handling of the throw.
    EXPECT_EQ(RunWithLastResort([&] { c.thrower(); return 0; }, err), kFailedStatus);
    EXPECT_EQ(err.str(), c.line);
  }
}

TEST(LastResort, ARunThatEndsByItselfKeepsItsStatus) {
  std::ostringstream err;
  EXPECT_EQ(RunWithLastResort([] { return 3; }, err), 3);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace vexal::frontends
