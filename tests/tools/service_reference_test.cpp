// The service reference of the authors' guide: the committed guide holds
// what the service table makes now, each service's example assembles, and
// `vexal-make reference --update` rewrites the marked section alone.
#include "service_reference.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "service_examples.h"
#include "service_include.h"
#include "services/trap_table.h"
#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

// A guide that cannot be opened reads as an empty string, so the caller sees a text without
// markers.
std::string Guide() {
  std::ifstream in(VEXAL_AUTHORING_GUIDE, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ServiceReference, TheGuideHoldsTheReferenceTheTableMakesNow) {
  const std::optional<std::string> committed = ReferenceIn(Guide());
  ASSERT_TRUE(committed) << VEXAL_AUTHORING_GUIDE << " has lost the lines that mark the service reference";
  EXPECT_EQ(*committed, ServiceReference())
      << "the service table and the guide have drifted apart: run "
         "`build/tools/make/vexal-make reference --update docs/authoring.md`";
}

TEST(ServiceReference, EachServiceHasItsSectionAndAnExampleThatAssembles) {
  const std::string reference = ServiceReference();
  const test::TempDirectory dir;
  // The example includes vexal.inc by its bare name, so the assembler is given the directory that
  // holds the built one.
  const std::string include_dir = std::filesystem::path(VEXAL_SERVICE_INCLUDE).parent_path().string();
  for (const services::ServiceEntry& entry : services::TrapTable) {
    SCOPED_TRACE(entry.name);
    // The space after the number keeps service 1 from matching the heading of service 10, and the
    // line end keeps a name from matching a longer one that starts with it.
    const std::string heading = "#### " + std::to_string(entry.number) + " " + std::string(entry.name) + "\n";
    const std::size_t at = reference.find(heading);
    ASSERT_NE(at, std::string::npos);
    const std::string_view example = kServiceExamples[entry.number];
    // Searches from the heading on, so an example printed only above its own heading does not
    // count.
    EXPECT_NE(reference.find(std::string(example), at), std::string::npos);
    const std::string call = "service " + AssemblerServiceName(entry.name);
    // The character after the name must end it: "service SKIP_WORDS_AND_STRINGS" does not count as
    // a call of SKIP_WORDS. Only the first match is looked at.
    const std::size_t called = example.find(call);
    EXPECT_TRUE(called != std::string_view::npos &&
                (example[called + call.size()] == ' ' || example[called + call.size()] == '\n'))
        << "the example does not call its own service";
    // The labels the assembler cannot leave to the linker: a difference.
    dir.Write("example.s", "    .include \"vexal.inc\"\n    .include \"game_macros.inc\"\n" + std::string(example) +
                               "state_start:\n    .space 4\nstate_end:\n");
    // Runs inside the temporary directory, so the source, object and error files are named
    // relative to it. The first -I finds vexal.inc and the second game_macros.inc.
    const std::string command = "cd '" + dir.path().string() + "' && m68k-linux-gnu-as -m68000 -I '" + include_dir +
                                "' -I '" VEXAL_GAMES_SOURCE_DIR "/include' -o example.o example.s 2>err.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << dir.Read("err.txt");
    // The assembler can warn and still exit with 0, so an example must also leave nothing on the
    // error stream.
    EXPECT_EQ(dir.Read("err.txt"), "");
  }
}

TEST(ServiceReference, UpdateRewritesTheMarkedSectionAlone) {
  const std::string before = "# Guide\n\ntext\n";
  const std::string after = "\n## Next\nmore\n";
  // Differs from `fresh` only between the markers, so comparing the two whole texts also proves
  // that the lines around the section and the markers themselves survive.
  const std::string stale = before + std::string(kReferenceBegin) + "old\n" + std::string(kReferenceEnd) + after;
  const std::string fresh = before + std::string(kReferenceBegin) + ServiceReference() + std::string(kReferenceEnd) + after;
  EXPECT_EQ(WithReference(stale), fresh);
  EXPECT_EQ(ReferenceIn(fresh), ServiceReference());
  EXPECT_EQ(WithReference("# Guide\n"), std::nullopt);
  // Both markers are there but the end comes first, which encloses no section and must be refused
  // like a text without markers.
  EXPECT_EQ(WithReference(std::string(kReferenceEnd) + std::string(kReferenceBegin)), std::nullopt);

  const test::TempDirectory dir;
  dir.Write("guide.md", stale);
  EXPECT_EQ(test::RunMake(dir, "reference --update guide.md").status, 0);
  EXPECT_EQ(dir.Read("guide.md"), fresh);
  // With no section to replace, the command must fail and leave the file as it was, not append a
  // reference or empty it.
  dir.Write("plain.md", before);
  EXPECT_EQ(test::RunMake(dir, "reference --update plain.md").status, 1);
  EXPECT_EQ(dir.Read("plain.md"), before);
  // Without --update the section goes to standard output with its markers, ready to be put into a
  // guide that has none.
  EXPECT_EQ(test::RunMake(dir, "reference").status, 0);
  EXPECT_EQ(dir.Read("out.txt"), std::string(kReferenceBegin) + ServiceReference() + std::string(kReferenceEnd));
}

}  // namespace
}  // namespace vexal::make
