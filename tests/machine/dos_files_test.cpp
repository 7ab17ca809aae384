#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_directory.h"
#include "support/test_machine.h"

namespace vexal::machine {

using platform::Dos;
using platform::DosError;
using platform::EndCause;
using platform::FileHandle;
using platform::OpenMode;
using platform::ProcessEnded;
using platform::SeekOrigin;

namespace {

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

class DosFilesTest : public ::testing::Test {
 protected:
  static MachineConfig Config(const std::filesystem::path& directory) {
    MachineConfig config;
    config.current_directory = directory;
    return config;
  }

  FileHandle Open(std::string_view name, OpenMode mode = OpenMode::kReadOnly) {
    const auto opened = dos().OpenFile(name, mode);
    EXPECT_TRUE(opened.ok()) << name << " error " << static_cast<int>(opened.error);
    return opened.value;
  }
  std::string Read(FileHandle handle, std::size_t count) {
    std::vector<std::uint8_t> buffer(count, '#');
    const auto read = dos().ReadFile(handle, buffer);
    EXPECT_TRUE(read.ok());
    return std::string(buffer.begin(), buffer.begin() + read.value);
  }

  Dos& dos() { return t.machine.dos(); }

  test::TempDirectory directory;
  test::TestMachine t{Config(directory.path())};
};

TEST_F(DosFilesTest, ReadsAreShortAtTheEndOfTheFileAndLeaveTheRestOfTheBuffer) {
  directory.Write("VEXAL2", "0123456789");
  const FileHandle handle = Open("vexal2");
  EXPECT_EQ(handle, 5) << "the first handle after the five standard ones";
  std::vector<std::uint8_t> buffer(16, '#');
  const auto read = dos().ReadFile(handle, buffer);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value, 10);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "0123456789######");
  EXPECT_EQ(Read(handle, 4), "");
  EXPECT_EQ(dos().CloseFile(handle), DosError::kNone);
}

TEST_F(DosFilesTest, SeekMovesTheOnePointerFromEachOrigin) {
  directory.Write("DISK1.PIX", "abcdefghij");
  const FileHandle handle = Open("DISK1.PIX", OpenMode::kReadWrite);
  struct Case {
    SeekOrigin origin;
    std::int32_t offset;
    std::uint32_t position;
    std::string next_two;
  };
  const Case cases[] = {
      {SeekOrigin::kStart, 3, 3, "de"},
      {SeekOrigin::kCurrent, 1, 6, "gh"},    // from 5, after the read
      {SeekOrigin::kCurrent, -4, 4, "ef"},
      {SeekOrigin::kEnd, -1, 9, "j"},
      {SeekOrigin::kEnd, 5, 15, ""},         // past the end: nothing to read
  };
  for (const Case& c : cases) {
    const auto moved = dos().SeekFile(handle, c.origin, c.offset);
    ASSERT_TRUE(moved.ok());
    EXPECT_EQ(moved.value, c.position);
    EXPECT_EQ(Read(handle, 2), c.next_two) << "at " << c.position;
  }
  // Writing goes where reading left the pointer.
  dos().SeekFile(handle, SeekOrigin::kStart, 2);
  Read(handle, 2);
  EXPECT_EQ(dos().WriteFile(handle, Bytes("XY")).value, 2);
  dos().CloseFile(handle);
  EXPECT_EQ(directory.Read("DISK1.PIX"), "abcdXYghij");
}

TEST_F(DosFilesTest, APointerMovedBeforeTheStartWrapsAndFindsNothing) {
  directory.Write("F", "abc");
  const FileHandle handle = Open("F", OpenMode::kReadWrite);
  const auto moved = dos().SeekFile(handle, SeekOrigin::kCurrent, -1);
  ASSERT_TRUE(moved.ok());
  EXPECT_EQ(moved.value, 0xFFFFFFFFu);
  EXPECT_EQ(Read(handle, 3), "");
  EXPECT_EQ(dos().WriteFile(handle, Bytes("z")).error, DosError::kAccessDenied);
}

TEST_F(DosFilesTest, CreateReplacesAFileAndWritingPastTheEndFillsWithZeros) {
  directory.Write("saves/GAME.GAM", "an old saved game");
  const auto created = dos().CreateFile("SAVES\\game.gam");
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(dos().WriteFile(created.value, Bytes("new")).value, 3);
  dos().SeekFile(created.value, SeekOrigin::kStart, 5);
  dos().WriteFile(created.value, Bytes("!"));
  EXPECT_EQ(dos().CloseFile(created.value), DosError::kNone);
  EXPECT_EQ(directory.Read("saves/GAME.GAM"), std::string("new\0\0!", 6));
}

TEST_F(DosFilesTest, WritingNoBytesCutsOrExtendsTheFileAtThePointer) {
  directory.Write("F", "0123456789");
  const FileHandle handle = Open("F", OpenMode::kWriteOnly);
  dos().SeekFile(handle, SeekOrigin::kStart, 4);
  const auto written = dos().WriteFile(handle, {});
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.value, 0);
  EXPECT_EQ(directory.Read("F"), "0123");
  dos().SeekFile(handle, SeekOrigin::kStart, 6);
  dos().WriteFile(handle, {});
  EXPECT_EQ(directory.Read("F"), std::string("0123\0\0", 6));
}

TEST_F(DosFilesTest, AccessModesAreEnforced) {
  directory.Write("F", "data");
  const FileHandle reader = Open("F", OpenMode::kReadOnly);
  EXPECT_EQ(dos().WriteFile(reader, Bytes("x")).error, DosError::kAccessDenied);
  const FileHandle writer = Open("F", OpenMode::kWriteOnly);
  std::vector<std::uint8_t> buffer(4);
  EXPECT_EQ(dos().ReadFile(writer, buffer).error, DosError::kAccessDenied);
  EXPECT_EQ(dos().OpenFile("F", static_cast<OpenMode>(3)).error, DosError::kInvalidAccessCode);
  EXPECT_EQ(directory.Read("F"), "data");
}

TEST_F(DosFilesTest, OpenAndCreateFailTheDosWay) {
  std::filesystem::create_directories(directory.path() / "adir");
  EXPECT_EQ(dos().OpenFile("MISSING", OpenMode::kReadOnly).error, DosError::kFileNotFound);
  EXPECT_EQ(dos().OpenFile("NODIR\\F", OpenMode::kReadOnly).error, DosError::kPathNotFound);
  EXPECT_EQ(dos().OpenFile("ADIR", OpenMode::kReadOnly).error, DosError::kAccessDenied);
  EXPECT_EQ(dos().CreateFile("adir").error, DosError::kAccessDenied);
  EXPECT_EQ(dos().CreateFile("NODIR\\F").error, DosError::kPathNotFound);
}

TEST_F(DosFilesTest, HandlesRunOutAtTwentyAndClosedOnesAreReused) {
  directory.Write("F", "x");
  std::vector<FileHandle> handles;
  for (int i = 0; i < 15; ++i) handles.push_back(Open("F"));
  EXPECT_EQ(handles.back(), 19);
  EXPECT_EQ(dos().OpenFile("F", OpenMode::kReadOnly).error, DosError::kTooManyOpenFiles);
  EXPECT_EQ(dos().CreateFile("NEW").error, DosError::kTooManyOpenFiles);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "NEW")) << "nothing created without a handle";
  dos().CloseFile(handles[3]);
  EXPECT_EQ(Open("F"), handles[3]);
}

TEST_F(DosFilesTest, ClosedAndUnknownHandlesAreInvalid) {
  directory.Write("F", "x");
  const FileHandle handle = Open("F");
  dos().CloseFile(handle);
  std::vector<std::uint8_t> buffer(1);
  EXPECT_EQ(dos().CloseFile(handle), DosError::kInvalidHandle);
  EXPECT_EQ(dos().ReadFile(handle, buffer).error, DosError::kInvalidHandle);
  EXPECT_EQ(dos().WriteFile(99, Bytes("x")).error, DosError::kInvalidHandle);
  EXPECT_EQ(dos().SeekFile(20, SeekOrigin::kStart, 0).error, DosError::kInvalidHandle);
}

TEST_F(DosFilesTest, EndProcessClosesTheFilesAndCarriesTheStatus) {
  const auto created = dos().CreateFile("OUT");
  dos().WriteFile(created.value, Bytes("flushed"));
  try {
    dos().EndProcess(3);
    FAIL() << "EndProcess returned";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.exit_status(), 3);
    EXPECT_EQ(ended.cause(), EndCause::kEndProcess);
  }
  EXPECT_EQ(directory.Read("OUT"), "flushed");
  EXPECT_EQ(dos().CloseFile(created.value), DosError::kInvalidHandle);
}

TEST_F(DosFilesTest, FilesOfTwoMachinesAreApart) {
  directory.Write("F", "abc");
  test::TestMachine other{Config(directory.path())};
  const FileHandle mine = Open("F");
  Read(mine, 2);
  const auto theirs = other.machine.dos().OpenFile("F", OpenMode::kReadOnly);
  ASSERT_TRUE(theirs.ok());
  EXPECT_EQ(theirs.value, mine) << "each machine has its own handle table";
  std::vector<std::uint8_t> buffer(3);
  EXPECT_EQ(other.machine.dos().ReadFile(theirs.value, buffer).value, 3) << "and its own file pointers";
  EXPECT_EQ(Read(mine, 2), "c");
}

}  // namespace
}  // namespace vexal::machine
