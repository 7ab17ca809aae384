/*
 * Checks how ResolveDosName turns a DOS name into a host path or a DosError. Two temporary folders
 * with names in mixed case serve as the current directory and as drive A. The configuration is
 * handed over on each call, so a test can change the drives or add files and simply resolve again.
 * NameUse decides whether a missing last component is an error or the name of a new file.
 */
#include "machine/dos_paths.h"

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace vexal::machine {
namespace {

namespace fs = std::filesystem;
using namespace std::literals;

class DosPathsTest : public ::testing::Test {
 protected:
  DosPathsTest() {
    game.Write("Vexal1", "program");
    game.Write("pics/Disk1.PIX", "pictures");
    game.Write("Saves/old.gam", "saved");
    floppy.Write("DISK2.PIX", "floppy");
    floppy.Write("sub/Deep.txt", "deep");
    config.current_directory = game.path();
    // The key is the upper-case letter, though names may give the drive in either case.
    config.drive_directories['A'] = floppy.path();
  }

  platform::DosResult<fs::path> Resolve(std::string_view name, NameUse use = NameUse::kExisting) {
    return ResolveDosName(name, config, use);
  }

  test::TempDirectory game;
  test::TempDirectory floppy;
  MachineConfig config;
};

TEST_F(DosPathsTest, NamesResolveWithoutRegardToCaseComponentByComponent) {
  struct Case {
    std::string_view name;
    fs::path expected;  // relative to the game directory
  };
  // Expected paths carry the host's spelling, not the one asked for. The last row needs the sv
  // suffix: it keeps the zero and the text after it in the view, so the resolver itself has to end
  // the name at the zero.
  const Case cases[] = {
      {"VEXAL1", "Vexal1"},
      {"vexal1", "Vexal1"},
      {"PICS\\DISK1.PIX", "pics/Disk1.PIX"},
      {"Pics/disk1.pix", "pics/Disk1.PIX"},
      {"saves\\OLD.GAM", "Saves/old.gam"},
      {".\\pics\\..\\Vexal1", "Vexal1"},
      {"VEXAL1\0garbage after the terminator"sv, "Vexal1"},
  };
  for (const Case& c : cases) {
    const auto resolved = Resolve(c.name);
    ASSERT_TRUE(resolved.ok()) << c.name << " error " << static_cast<int>(resolved.error);
    EXPECT_EQ(resolved.value, game.path() / c.expected) << c.name;
  }
}

TEST_F(DosPathsTest, AnExactSpellingWinsOverAFoldedOne) {
  // Now two files differ only in case, which needs a host file system that tells them apart. For
  // disk1.pix both match, and DISK1.PIX comes first because upper-case letters sort before
  // lower-case ones.
  game.Write("pics/DISK1.PIX", "upper");
  EXPECT_EQ(Resolve("pics\\Disk1.PIX").value, game.path() / "pics/Disk1.PIX");
  EXPECT_EQ(Resolve("pics\\DISK1.PIX").value, game.path() / "pics/DISK1.PIX");
  // No exact spelling: the first folded match in sorted order.
  EXPECT_EQ(Resolve("pics\\disk1.pix").value, game.path() / "pics/DISK1.PIX");
}

TEST_F(DosPathsTest, DriveLettersMapToTheirDirectories) {
  struct Case {
    std::string_view name;
    fs::path expected;  // relative to the floppy directory
  };
  const Case cases[] = {
      {"A:\\DISK2.PIX", "DISK2.PIX"},
      {"a:\\disk2.pix", "DISK2.PIX"},
      {"A:DISK2.PIX", "DISK2.PIX"},  // the drive's current directory is its root
      {"A:/SUB/deep.TXT", "sub/Deep.txt"},
  };
  for (const Case& c : cases) {
    const auto resolved = Resolve(c.name);
    ASSERT_TRUE(resolved.ok()) << c.name;
    EXPECT_EQ(resolved.value, floppy.path() / c.expected) << c.name;
  }
}

TEST_F(DosPathsTest, DriveADefaultsToTheCurrentDirectoryOtherDrivesToNothing) {
  // Without an entry, A falls back to the current directory, so the file is found in game. C has
  // no such fallback and fails until it is given a directory.
  config.drive_directories.clear();
  EXPECT_EQ(Resolve("A:\\VEXAL1").value, game.path() / "Vexal1");
  EXPECT_EQ(Resolve("C:\\VEXAL1").error, platform::DosError::kPathNotFound);
  config.drive_directories['C'] = floppy.path();
  EXPECT_EQ(Resolve("c:DISK2.PIX").value, floppy.path() / "DISK2.PIX");
}

TEST_F(DosPathsTest, ARootedNameStartsAtTheHostRoot) {
  // Holds host slashes and no drive letter, and its last component differs in case from the file,
  // so folding has to work on rooted names as well.
  const std::string absolute = (game.path() / "VEXAL1").string();
  const auto resolved = Resolve(absolute);
  ASSERT_TRUE(resolved.ok()) << absolute;
  EXPECT_EQ(resolved.value, game.path() / "Vexal1");
}

TEST_F(DosPathsTest, MissingPiecesGiveDosErrors) {
  struct Case {
    std::string_view name;
    NameUse use;
    platform::DosError error;
  };
  // The error depends on which component is missing: the last gives kFileNotFound, an earlier one
  // kPathNotFound. kCreate excuses only the last, so a new file in NODIR still fails.
  const Case cases[] = {
      {"NOFILE", NameUse::kExisting, platform::DosError::kFileNotFound},
      {"", NameUse::kExisting, platform::DosError::kFileNotFound},
      {"NODIR\\VEXAL1", NameUse::kExisting, platform::DosError::kPathNotFound},
      {"NODIR\\NEW.GAM", NameUse::kCreate, platform::DosError::kPathNotFound},
      {"VEXAL1\\X", NameUse::kExisting, platform::DosError::kPathNotFound},  // a file is no directory
      {"A:\\..\\x", NameUse::kExisting, platform::DosError::kPathNotFound},  // nothing above a drive's root
      {"A:\\NOFILE", NameUse::kExisting, platform::DosError::kFileNotFound},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.name, c.use).error, c.error) << c.name;
}

TEST_F(DosPathsTest, ANewFileKeepsItsSpellingInTheResolvedDirectory) {
  // SAVES is matched to the host's Saves and takes its spelling. Game1.GAM matches nothing, so it
  // is kept as given.
  const auto resolved = Resolve("SAVES\\Game1.GAM", NameUse::kCreate);
  ASSERT_TRUE(resolved.ok());
  EXPECT_EQ(resolved.value, game.path() / "Saves" / "Game1.GAM");
  // An existing file found for a create is the one to replace.
  EXPECT_EQ(Resolve("SAVES\\OLD.GAM", NameUse::kCreate).value, game.path() / "Saves" / "old.gam");
}

}  // namespace
}  // namespace vexal::machine
