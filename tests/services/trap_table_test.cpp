// TrapTable's rows: the checks that keep them one row per service, and what
// those checks cannot see.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string_view>

#include "services/trap_table.h"

namespace vexal::services {
namespace {

constexpr ServiceEntry Row(unsigned number, std::string_view name, std::string_view in = "none") {
  return {number, name, QuitService, in, "none", "none"};
}

// The checks TrapTable is held to refuse a table with a gap, a number twice
// or out of order, a name twice, a name the assembler names cannot be made
// from, and a missing contract.
static_assert(NumberedInOrder(std::array{Row(0, "Quit"), Row(1, "Restart"), Row(2, "SetPrinter")}));
static_assert(!NumberedInOrder(std::array{Row(0, "Quit"), Row(2, "SetPrinter")}));
static_assert(!NumberedInOrder(std::array{Row(0, "Quit"), Row(0, "Restart")}));
static_assert(!NumberedInOrder(std::array{Row(1, "Restart"), Row(0, "Quit")}));
static_assert(NamedAndDescribed(std::array{Row(0, "Quit"), Row(1, "NextInputChar")}));
static_assert(!NamedAndDescribed(std::array{Row(0, "Quit"), Row(1, "Quit")}));
static_assert(!NamedAndDescribed(std::array{Row(0, "quit")}));
static_assert(!NamedAndDescribed(std::array{Row(0, "Next_Input")}));
static_assert(!NamedAndDescribed(std::array{Row(0, "")}));
static_assert(!NamedAndDescribed(std::array{Row(0, "Quit", "")}));

// A row copied from its neighbour with the name changed would still pass
// the checks above but run the neighbour's service.
TEST(TrapTableTest, EachServiceHasARoutineOfItsOwn) {
  std::set<ServiceRoutine*> routines;
  for (const ServiceEntry& entry : TrapTable) {
    EXPECT_TRUE(routines.insert(&entry.routine).second) << entry.name << " shares its routine";
  }
}

}  // namespace
}  // namespace vexal::services
