// Whole files from paths a user names: what is there, whole; anything else
// refused in words, with nothing thrown and the memory bounded.
#include "files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_directory.h"

namespace vexal::files {
namespace {

using test::TempDirectory;

TEST(WholeFile, ReadsAFileUpToItsLimitAndRefusesMore) {
  const TempDirectory dir;
  const std::string contents = std::string("\x00\xFF", 2) + std::string(40000, 'x');
  dir.Write("file", contents);
  dir.Write("empty", "");
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(dir.path() / "file", contents.size(), bytes), "");
  EXPECT_EQ(bytes, contents);
  EXPECT_EQ(ReadWholeFile(dir.path() / "empty", 0, bytes), "");
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(ReadWholeFile(dir.path() / "file", contents.size() - 1, bytes),
            "it holds more than " + std::to_string(contents.size() - 1) + " bytes");
  EXPECT_EQ(bytes, contents.substr(0, contents.size() - 1));
}

TEST(WholeFile, RefusesWhatIsNoFileInWords) {
  const TempDirectory dir;
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {dir.path().string(), "it is a directory, not a file"},
      {(dir.path() / "missing").string(), "No such file or directory"},
      // A device that never ends is read only to the limit.
      {"/dev/zero", "it holds more than 1000 bytes"},
      // A file whose reading fails at once.
      {"/proc/self/mem", "Input/output error"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(c.path, 1000, bytes), c.why) << c.path;
    EXPECT_LE(bytes.size(), 1000u) << c.path;
  }
}

}  // namespace
}  // namespace vexal::files
