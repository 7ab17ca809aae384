// The assembler include the build writes from TrapTable: every service
// under the name programs already use, with the second byte that calls it
// and its contract in full.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "service_include.h"
#include "services/service_numbers.h"
#include "services/trap_table.h"
#include "support/make_tool.h"

namespace vexal::make {
namespace {

// One service as the include gives it.
struct IncludedService {
  unsigned number = 0;
  std::string name;
  std::string in;
  std::string out;
  std::string ccr;
  std::string equ_name;
  // Starts one past the largest byte, so a value not yet read cannot pass for a real one: 0x00 is
  // in use, by NEXT_INPUT_CHAR.
  unsigned value = 0x100;
};

// Reads the services back: "| N Name", the "in:" and "out:" comments with
// their continuation lines under the text, then ".equ NAME, 0xXX".
std::vector<IncludedService> ParseInclude(const std::string& text) {
  constexpr std::string_view kIn = "|   in:  ";
  constexpr std::string_view kOut = "|   out: ";
  constexpr std::string_view kCcr = "|   ccr: ";
  // As long as the three labelled prefixes, nine characters, since continued text starts in the
  // same column as the text above it. An "in:" text of "a" with "b" on the next line is read back
  // as "a b", joined by one space, to compare with the table's unwrapped text.
  constexpr std::string_view kContinued = "|        ";
  constexpr std::string_view kEqu = "    .equ    ";
  std::vector<IncludedService> services;
  std::istringstream lines(text);
  std::string line;
  // The field of `current` that a continuation line would extend, or null when none is open. It
  // stays valid when `current` is assigned a fresh service, as the object is the same, but it is
  // cleared there so that text right under a heading joins no field.
  std::string* continued = nullptr;
  IncludedService current;
  while (std::getline(lines, line)) {
    if (line.starts_with(kIn)) {
      current.in = line.substr(kIn.size());
      continued = &current.in;
    } else if (line.starts_with(kOut)) {
      current.out = line.substr(kOut.size());
      continued = &current.out;
    } else if (line.starts_with(kCcr)) {
      current.ccr = line.substr(kCcr.size());
      continued = &current.ccr;
    } else if (line.starts_with(kContinued) && continued != nullptr) {
      *continued += " " + line.substr(kContinued.size());
    } else if (line.starts_with("| ") && line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[2]))) {
      // Drops the texts of the service before, so one without a "ccr:" comment reads as having an
      // empty one and not its predecessor's.
      current = IncludedService{};
      std::istringstream words(line.substr(2));
      words >> current.number >> current.name;
      continued = nullptr;
    } else if (line.starts_with(kEqu)) {
      // In "    .equ    QUIT, 0xED" the comma is at 16 and the prefix is 12 long, which leaves a
      // name of 4 characters; base 16 lets stoul take the "0x" and give 237.
      const std::size_t comma = line.find(", ");
      current.equ_name = line.substr(kEqu.size(), comma - kEqu.size());
      current.value = static_cast<unsigned>(std::stoul(line.substr(comma + 2), nullptr, 16));
      // A service is stored only at its .equ line, so a heading without one is lost and the tests'
      // count comes up short.
      services.push_back(current);
      continued = nullptr;
    } else {
      continued = nullptr;
    }
  }
  return services;
}

// Reads in binary, so line ends are compared as they were written. A file that cannot be opened
// gives an empty string, which the tests then see as different text or as no services.
std::string BuiltInclude() {
  std::ifstream file(VEXAL_SERVICE_INCLUDE, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(ServiceIncludeTest, TheBuiltIncludeIsTheOneTheTableMakesNow) {
  EXPECT_EQ(BuiltInclude(), ServiceInclude()) << VEXAL_SERVICE_INCLUDE;
}

TEST(ServiceIncludeTest, EachNameCallsItsServiceAndCarriesItsContract) {
  const std::vector<IncludedService> included = ParseInclude(BuiltInclude());
  // Ends the test on a mismatch, because the loop indexes `included` up to the table's count.
  ASSERT_EQ(included.size(), services::kServiceCount);
  for (unsigned n = 0; n < services::kServiceCount; ++n) {
    const IncludedService& service = included[n];
    const services::ServiceEntry& row = services::TrapTable[n];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(service.number, n);
    EXPECT_EQ(service.name, row.name);
    EXPECT_EQ(service.in, row.in);
    EXPECT_EQ(service.out, row.out);
    EXPECT_EQ(service.ccr, row.ccr);
    ASSERT_LE(service.value, 0xFFu) << "`service " << service.equ_name << "` would not be one word's second byte";
    // QUIT's 0xED makes 0xA0ED, which must decode to service 0; NEXT_INPUT_CHAR's 0x00 makes
    // 0xA000, which must decode to service 19.
    const auto opcode = static_cast<std::uint16_t>(0xA000 + service.value);
    EXPECT_TRUE(services::IsHostServiceOpcode(opcode));
    EXPECT_EQ(services::ServiceNumber(opcode), n) << service.equ_name;
  }
}

// The names programs are written with: a renamed service would break them.
TEST(ServiceIncludeTest, ProgramsKeepTheirNames) {
  struct Case {
    const char* name;
    unsigned value;
  };
  // Kept in order of service number, as the loop below compares by position. The values climb from
  // 0xED for service 0 to 0xFF for service 18, then wrap to 0x00 for service 19.
  const Case cases[] = {
      {"QUIT", 0xED},          {"RESTART", 0xEE},
      {"SET_PRINTER", 0xEF},   {"PICTURE_COMMAND", 0xF0},
      {"SKIP_STRINGS", 0xF1},  {"SCAN_OBJECTS_DOWN", 0xF2},
      {"PUT_CHAR", 0xF3},      {"SAVE_GAME", 0xF4},
      {"LOAD_GAME", 0xF5},     {"RANDOM_BELOW", 0xF6},
      {"RANDOM_BYTE", 0xF7},   {"PRINT_MESSAGE", 0xF8},
      {"FIND_REACHABLE_OBJECT", 0xF9}, {"SEARCH_OBJECT_FIELD", 0xFA},
      {"SKIP_WORDS", 0xFB},    {"SKIP_WORDS_AND_STRINGS", 0xFC},
      {"SET_OBJECT_TABLE", 0xFD}, {"OBJECT_ADDRESS", 0xFE},
      {"MATCH_WORDS", 0xFF},   {"NEXT_INPUT_CHAR", 0x00},
  };
  const std::vector<IncludedService> included = ParseInclude(BuiltInclude());
  ASSERT_EQ(included.size(), std::size(cases));
  for (std::size_t i = 0; i < included.size(); ++i) {
    EXPECT_EQ(included[i].equ_name, cases[i].name);
    EXPECT_EQ(included[i].value, cases[i].value) << cases[i].name;
  }
}

// A name that is not a service stops the assembly at the program's line
// (vexal-make game's tests run it), rather than leaving the linker an
// undefined symbol.
TEST(ServiceIncludeTest, TheServiceMacroEmitsTheALineWord) {
  EXPECT_NE(BuiltInclude().find("    .macro  service name\n"
                                "    .ifndef \\name\n"
                                "    .error  \"no host service is named \\name\"\n"
                                "    .endif\n"
                                "    .word   0xA000 + \\name\n"
                                "    .endm\n"),
            std::string::npos);
}

TEST(ServiceIncludeTest, VexalMakeWritesItWhereItIsTold) {
  const test::TempDirectory dir;
  EXPECT_EQ(test::RunMake(dir, "include -o out/include").status, 0);
  EXPECT_EQ(dir.Read("out/include/vexal.inc"), ServiceInclude());

  // A plain file stands where the directory should go: a failure of the work itself gives 1, while
  // the malformed command lines below give 2 and the usage line.
  dir.Write("file", "");
  EXPECT_EQ(test::RunMake(dir, "include -o file").status, 1);
  for (const char* args : {"include", "include -o", "include extra -o out", "include --title -o out"}) {
    const test::MakeRun r = test::RunMake(dir, args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("vexal-make include -o DIR"), std::string::npos) << args;
  }
  EXPECT_EQ(test::RunMake(dir, "include --help").status, 0);
}

}  // namespace
}  // namespace vexal::make
