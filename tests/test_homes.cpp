// The player keeps saves, snapshots and line histories in the user's data
// and state folders unless told otherwise. Every test, and every program a
// test starts, keeps them in the build tree instead, however the tests are
// run: by ctest or by running vexal_tests itself. A test that is about those
// folders gives its program variables of its own.
#include <gtest/gtest.h>

#include <cstdlib>

namespace vexal::test {
namespace {

class TestHomes : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("XDG_DATA_HOME", VEXAL_TEST_HOMES "/data", 1);
    setenv("XDG_STATE_HOME", VEXAL_TEST_HOMES "/state", 1);
  }
};

// Registered before main runs the tests, as gtest_main allows.
[[maybe_unused]] ::testing::Environment* const kTestHomes = ::testing::AddGlobalTestEnvironment(new TestHomes);

}  // namespace
}  // namespace vexal::test
