/*
 * Exercises a test machine's DOS file calls against a real temporary folder on the host. The
 * fixture makes the folder, then a machine whose current directory it is; a test plants host
 * files, goes through dos() and looks at the host side again with directory.Read. Handles carry
 * the state between calls, since each open has its own file pointer and the table holds twenty
 * handles, five of them taken from the start. Failures come back as DosError values, while the end
 * of a process arrives as a thrown ProcessEnded. Opens that might wait on a FIFO run in a child
 * process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "machine/host_file.h"
#include "support/child_process.h"
#include "support/temp_directory.h"
#include "support/test_machine.h"

namespace vexal::machine {

using platform::CriticalErrorAction;
using platform::CriticalErrorReport;
using platform::Dos;
using platform::DosError;
using platform::EndCause;
using platform::FileHandle;
using platform::Links;
using platform::OpenMode;
using platform::ProcessEnded;
using platform::SeekOrigin;

namespace {

namespace fs = std::filesystem;

// Views the characters in place without copying, so the text has to outlive the call that uses the
// span, as a string literal does. A literal's terminating zero is not counted: Bytes("new") is 3
// bytes.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A new fixture is built for each test, so no handle or file pointer passes from one test to the
// next, and a number such as 5 for the first handle can be relied on.
class DosFilesTest : public ::testing::Test {
 protected:
  // Static because it runs while the members are still being built. The test of two machines calls
  // it again to point a second machine at the same folder.
  static MachineConfig Config(const std::filesystem::path& directory) {
    MachineConfig config;
    config.current_directory = directory;
    return config;
  }

  // A failed open is reported but does not end the test, and the value of the failed result is
  // returned all the same, so later complaints about the handle may be only a consequence. Links
  // are followed here; tests that refuse them call OpenFile directly.
  FileHandle Open(std::string_view name, OpenMode mode = OpenMode::kReadOnly) {
    const auto opened = dos().OpenFile(name, mode, Links::kFollow);
    EXPECT_TRUE(opened.ok()) << name << " error " << static_cast<int>(opened.error);
    return opened.value;
  }
  // Returns just the bytes the call counted, so a result shorter than count means the end of the
  // file was met. The '#' filler would show up in the result if the call counted bytes it had not
  // stored.
  std::string Read(FileHandle handle, std::size_t count) {
    std::vector<std::uint8_t> buffer(count, '#');
    const auto read = dos().ReadFile(handle, buffer);
    EXPECT_TRUE(read.ok());
    return std::string(buffer.begin(), buffer.begin() + read.value);
  }

  Dos& dos() { return t.machine.dos(); }

  // Must stay declared before the machine: members are built in this order, and the machine's
  // configuration needs the path. They are destroyed in reverse, so the machine goes before its
  // folder.
  test::TempDirectory directory;
  test::TestMachine t{Config(directory.path())};
};

TEST_F(DosFilesTest, ReadsAreShortAtTheEndOfTheFileAndLeaveTheRestOfTheBuffer) {
  directory.Write("VEXAL2", "0123456789");
  // The host name is in upper case, so this open also relies on names being matched without regard
  // to case.
  const FileHandle handle = Open("vexal2");
  EXPECT_EQ(handle, 5) << "the first handle after the five standard ones";
  std::vector<std::uint8_t> buffer(16, '#');
  const auto read = dos().ReadFile(handle, buffer);
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(read.value, 10);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "0123456789######");
  // The pointer now stands at 10, the end. Reading there succeeds with no bytes; the end of the
  // file is not an error.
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
  // The rows depend on their order, because each starts where the read of the row before stopped.
  // Offset 3 reads "de" and leaves 5; 1 further is 6, which reads "gh" and leaves 8; 4 back is 4.
  // The file is 10 long, so -1 from the end is 9, with one byte left to read, and 5 past it is 15.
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
  // Moves the pointer from 2 to 4, so that XY lands on the e and f.
  Read(handle, 2);
  EXPECT_EQ(dos().WriteFile(handle, Bytes("XY")).value, 2);
  dos().CloseFile(handle);
  EXPECT_EQ(directory.Read("DISK1.PIX"), "abcdXYghij");
}

TEST_F(DosFilesTest, APointerMovedBeforeTheStartWrapsAndFindsNothing) {
  directory.Write("F", "abc");
  const FileHandle handle = Open("F", OpenMode::kReadWrite);
  // The pointer is at 0, and one less wraps in 32 bits to 0xFFFFFFFF. The seek itself succeeds;
  // the odd position shows only when it is used, as an empty read or a refused write.
  const auto moved = dos().SeekFile(handle, SeekOrigin::kCurrent, -1);
  ASSERT_TRUE(moved.ok());
  EXPECT_EQ(moved.value, 0xFFFFFFFFu);
  EXPECT_EQ(Read(handle, 3), "");
  EXPECT_EQ(dos().WriteFile(handle, Bytes("z")).error, DosError::kAccessDenied);
}

TEST_F(DosFilesTest, CreateReplacesAFileAndWritingPastTheEndFillsWithZeros) {
  directory.Write("saves/GAME.GAM", "an old saved game");
  // Finds the existing file in spite of the different case and empties it. The 17 old characters
  // must be gone, or some of them would show behind the three new ones.
  const auto created = dos().CreateFile("SAVES\\game.gam");
  ASSERT_TRUE(created.ok());
  EXPECT_EQ(dos().WriteFile(created.value, Bytes("new")).value, 3);
  // The first write left the pointer at 3. Going on to 5 leaves offsets 3 and 4 unwritten, and the
  // one byte written at 5 makes the file six long with zeros in the gap.
  dos().SeekFile(created.value, SeekOrigin::kStart, 5);
  dos().WriteFile(created.value, Bytes("!"));
  EXPECT_EQ(dos().CloseFile(created.value), DosError::kNone);
  // The length is given because the text contains zeros, at which a string built from the bare
  // literal would end.
  EXPECT_EQ(directory.Read("saves/GAME.GAM"), std::string("new\0\0!", 6));
}

TEST_F(DosFilesTest, WritingNoBytesCutsOrExtendsTheFileAtThePointer) {
  directory.Write("F", "0123456789");
  const FileHandle handle = Open("F", OpenMode::kWriteOnly);
  dos().SeekFile(handle, SeekOrigin::kStart, 4);
  // An empty write stores nothing but sets the length of the file to the pointer: at 4 it cuts ten
  // bytes to four, and at 6 it extends those four to six with zeros. It still reports success with
  // a count of 0.
  const auto written = dos().WriteFile(handle, {});
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.value, 0);
  // Read from the host while the handle is open, so the new length has to reach the file with the
  // write and not first at the close.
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
  // DOS access codes 0 to 2 are reading, writing and both. 3 is none of these and gets an error of
  // its own, not the kAccessDenied of a call that the mode forbids.
  EXPECT_EQ(dos().OpenFile("F", static_cast<OpenMode>(3), Links::kFollow).error, DosError::kInvalidAccessCode);
  EXPECT_EQ(directory.Read("F"), "data");
}

TEST_F(DosFilesTest, OpenAndCreateFailTheDosWay) {
  std::filesystem::create_directories(directory.path() / "adir");
  // A missing last component is kFileNotFound, but a missing directory on the way to it is
  // kPathNotFound. A directory in the last place does exist and is no file, so opening and
  // creating both give kAccessDenied.
  EXPECT_EQ(dos().OpenFile("MISSING", OpenMode::kReadOnly, Links::kFollow).error, DosError::kFileNotFound);
  EXPECT_EQ(dos().OpenFile("NODIR\\F", OpenMode::kReadOnly, Links::kFollow).error, DosError::kPathNotFound);
  EXPECT_EQ(dos().OpenFile("ADIR", OpenMode::kReadOnly, Links::kFollow).error, DosError::kAccessDenied);
  EXPECT_EQ(dos().CreateFile("adir").error, DosError::kAccessDenied);
  EXPECT_EQ(dos().CreateFile("NODIR\\F").error, DosError::kPathNotFound);
}

// What a game's folder may hold beside its files: links (to a file, to
// nowhere, to a device), a FIFO, a directory. Only a regular file opens, a
// link only where the caller follows links and only for reading, and none
// of it makes a call wait.
TEST_F(DosFilesTest, OnlyRegularFilesOpenAndLinksOnlyWhereFollowed) {
  directory.Write("outside/secret", "the user's own file");
  fs::create_directories(directory.path() / "adir");
  // The link texts are relative, so the host follows them from the folder that holds the link.
  // Nothing makes outside/absent, so its link leads nowhere.
  fs::create_symlink("outside/secret", directory.path() / "TOFILE");
  fs::create_symlink("outside/absent", directory.path() / "dangling");  // matched as DANGLING
  fs::create_symlink("/dev/zero", directory.path() / "DEVICE");
  // On the host, opening a FIFO for reading normally waits until somebody opens it for writing,
  // which is the wait these rows must not run into.
  ASSERT_EQ(::mkfifo((directory.path() / "FIFO").c_str(), 0600), 0);
  struct Case {
    const char* name;
    OpenMode mode;
    Links links;
    DosError error;
  };
  // The dangling link shows what is looked at first: followed, its target is missing and the error
  // is kFileNotFound; refused, the link itself is the obstacle and the error is kAccessDenied.
  // DEVICE shows that following a link is not enough, since what it leads to must be a regular
  // file too.
  const Case cases[] = {
      {"TOFILE", OpenMode::kReadOnly, Links::kFollow, DosError::kNone},
      {"TOFILE", OpenMode::kReadOnly, Links::kRefuse, DosError::kAccessDenied},
      {"TOFILE", OpenMode::kReadWrite, Links::kFollow, DosError::kAccessDenied},  // never written through
      {"TOFILE", OpenMode::kWriteOnly, Links::kFollow, DosError::kAccessDenied},
      {"DANGLING", OpenMode::kReadOnly, Links::kFollow, DosError::kFileNotFound},
      {"DANGLING", OpenMode::kReadOnly, Links::kRefuse, DosError::kAccessDenied},
      {"DEVICE", OpenMode::kReadOnly, Links::kFollow, DosError::kAccessDenied},
      {"FIFO", OpenMode::kReadOnly, Links::kFollow, DosError::kAccessDenied},
      {"FIFO", OpenMode::kWriteOnly, Links::kRefuse, DosError::kAccessDenied},
      {"FIFO", OpenMode::kReadWrite, Links::kRefuse, DosError::kAccessDenied},
      {"ADIR", OpenMode::kReadOnly, Links::kFollow, DosError::kAccessDenied},
  };
  // In a child with an alarm: a FIFO that made the open wait would
  // otherwise hang the tests.
  for (const Case& c : cases) {
    // The verdict comes back as a number, since what changes in the child's memory stays there: 1
    // is an unexpected error code, 2 an open that succeeded but gave other content. The handles
    // opened in the child do not use up this process's table either.
    const int status = test::RunInChild(5, [&] {
      const auto opened = dos().OpenFile(c.name, c.mode, c.links);
      if (opened.error != c.error) return 1;
      if (opened.ok() && Read(opened.value, 64) != "the user's own file") return 2;
      return 0;
    });
    EXPECT_EQ(status, 0) << c.name << " mode " << static_cast<int>(c.mode) << " links " << static_cast<int>(c.links);
  }
  // Create never empties or makes anything through a name it does not own.
  for (const char* name : {"TOFILE", "dangling", "DEVICE", "FIFO", "ADIR"}) {
    EXPECT_EQ(test::RunInChild(5, [&] { return dos().CreateFile(name).error == DosError::kAccessDenied ? 0 : 1; }), 0)
        << name;
  }
  EXPECT_EQ(directory.Read("outside/secret"), "the user's own file");
  // symlink_status looks at the name itself without following it, so even a link left there would
  // count as something made.
  EXPECT_FALSE(fs::exists(fs::symlink_status(directory.path() / "outside/absent")));
}

TEST_F(DosFilesTest, RenameReplacesAFileButNeverALinkOrAnythingElse) {
  directory.Write("outside/secret", "the user's own file");
  fs::create_directories(directory.path() / "adir");
  fs::create_symlink("outside/secret", directory.path() / "link");
  fs::create_symlink("outside/absent", directory.path() / "dangling");
  ASSERT_EQ(::mkfifo((directory.path() / "fifo").c_str(), 0600), 0);
  directory.Write("NEW", "new");
  // The targets are spelled in upper case and the host entries in lower case, so each must first
  // be found by folding and then refused. A rename that missed them would succeed and create a
  // second entry beside the first.
  for (const char* target : {"LINK", "DANGLING", "FIFO", "ADIR"}) {
    EXPECT_EQ(dos().RenameFile("NEW", target), DosError::kAccessDenied) << target;
  }
  EXPECT_EQ(dos().RenameFile("link", "OTHER"), DosError::kAccessDenied) << "a link is not renamed as a file";
  EXPECT_EQ(directory.Read("outside/secret"), "the user's own file");
  // A host rename onto a link would replace the link and leave its target alone, so checking the
  // target's content is not enough; the links themselves must still be there.
  EXPECT_TRUE(fs::is_symlink(directory.path() / "link"));
  EXPECT_TRUE(fs::is_symlink(directory.path() / "dangling"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(directory.path() / "outside/absent")));
  EXPECT_EQ(directory.Read("NEW"), "new");

  directory.Write("old", "old");
  // OLD is matched to the host file "old", and that spelling is the one that stays. Afterwards one
  // file is left, with the content of NEW under the name old.
  EXPECT_EQ(dos().RenameFile("NEW", "OLD"), DosError::kNone);
  EXPECT_EQ(directory.Read("old"), "new") << "the existing file, in its own case, is replaced";
  EXPECT_FALSE(fs::exists(directory.path() / "NEW"));

  // Delete takes a link itself, never what it points at, and no directory.
  EXPECT_EQ(dos().DeleteFile("LINK"), DosError::kNone);
  EXPECT_EQ(directory.Read("outside/secret"), "the user's own file");
  EXPECT_EQ(dos().DeleteFile("ADIR"), DosError::kAccessDenied);
  EXPECT_TRUE(fs::is_directory(directory.path() / "adir"));
}

TEST_F(DosFilesTest, UniqueFilesHaveNewNamesAndNeverTakeOneThatIsHeld) {
  fs::create_directories(directory.path() / "saves");
  std::set<std::string> names;
  for (int i = 0; i < 20; ++i) {
    // Even rounds create in the current directory and odd ones in SAVES. The directory part comes
    // back in front of the new name as it was given, while the file lands in the host's lower-case
    // folder.
    const auto made = dos().CreateUniqueFile(i % 2 ? "SAVES\\" : "");
    ASSERT_TRUE(made.ok()) << i;
    const std::string prefix = i % 2 ? "SAVES\\" : "";
    // A search backwards from position 0 can match only at 0, so this asks whether the name starts
    // with the prefix. With the empty prefix it holds for any name.
    ASSERT_EQ(made.value.name.rfind(prefix, 0), 0u) << made.value.name;
    const std::string own = made.value.name.substr(prefix.size());
    EXPECT_TRUE(std::regex_match(own, std::regex("[0-9A-F]{8}\\.TMP"))) << own;
    // One set serves both folders, so a name may not come up twice in the twenty rounds even where
    // the folders differ.
    EXPECT_TRUE(names.insert(own).second) << own;
    EXPECT_EQ(dos().WriteFile(made.value.handle, Bytes("kept")).value, 4);
    EXPECT_EQ(dos().CommitFile(made.value.handle), DosError::kNone);
    EXPECT_EQ(dos().CloseFile(made.value.handle), DosError::kNone);
    EXPECT_EQ(directory.Read(fs::path(i % 2 ? "saves" : "") / own), "kept");
  }
  EXPECT_EQ(dos().CreateUniqueFile("NODIR\\").error, DosError::kPathNotFound);
  // 19 is the last handle of the table. It is not open here, as each round closed its own handle.
  EXPECT_EQ(dos().CommitFile(19), DosError::kInvalidHandle);
}

// The names DOS makes up cannot be planted in advance, so what a taken name
// does to the making of a new file is shown on the host files themselves:
// whatever holds the name stays as it was.
TEST(HostFileTest, ANewFileNeverTakesANameThatIsHeld) {
  test::TempDirectory directory;
  directory.Write("outside/secret", "the user's own file");
  directory.Write("mine", "a file of the user's");
  fs::create_symlink("outside/secret", directory.path() / "link");
  fs::create_symlink("outside/absent", directory.path() / "dangling");
  for (const char* name : {"mine", "link", "dangling"}) {
    // The dangling link counts as held although its target is missing. Creating through it would
    // make outside/absent, which the checks below rule out.
    EXPECT_EQ(HostFile::CreateNew(directory.path() / name).error, HostError::kExists) << name;
  }
  EXPECT_EQ(directory.Read("outside/secret"), "the user's own file");
  EXPECT_EQ(directory.Read("mine"), "a file of the user's");
  EXPECT_FALSE(fs::exists(fs::symlink_status(directory.path() / "outside/absent")));
  // The new file has the host's usual permissions: 0666 less the umask.
  const mode_t umask = ::umask(022);
  ::umask(umask);
  ASSERT_TRUE(HostFile::CreateNew(directory.path() / "fresh").ok());
  // With a umask of 022 this is 0666 & ~022, or 0644. The mask was read by setting another and
  // putting it back before the file was made.
  EXPECT_EQ(static_cast<mode_t>(fs::status(directory.path() / "fresh").permissions()), 0666 & ~umask);
}

// /proc/self/mem opens as a regular file and fails every read at offset 0
// with EIO: a disk that fails under an open file.
TEST_F(DosFilesTest, AReadTheHostFailsIsADiskErrorAndARetryOpensTheFileAfresh) {
  fs::create_symlink("/proc/self/mem", directory.path() / "GAME");
  std::vector<CriticalErrorReport> reports;
  std::vector<std::string> files;
  // The handler refers to this variable, so the loop further down changes the answer without
  // installing a new handler.
  CriticalErrorAction answer = CriticalErrorAction::kRetry;
  dos().SetCriticalErrorHandler([&](const CriticalErrorReport& report) {
    reports.push_back(report);
    files.emplace_back(report.file);
    // The disk is changed at the second prompt.
    if (reports.size() == 2) {
      // The first read fails and prompts, the retry fails and prompts again, and only now does the
      // name lead to a readable file. The third try can succeed only if a retry opens the name
      // again, because the file first opened is still /proc/self/mem.
      fs::remove(directory.path() / "GAME");
      directory.Write("GAME", "readable again");
    }
    return answer;
  });
  const FileHandle handle = Open("game");
  EXPECT_EQ(Read(handle, 64), "readable again");
  // Must stop the test on a mismatch, because the loop below indexes two reports.
  ASSERT_EQ(reports.size(), 2u);
  for (unsigned i = 0; i < 2; ++i) {
    EXPECT_TRUE(reports[i].IsDiskError());
    EXPECT_EQ(reports[i].device_flags, 0) << "reading";
    EXPECT_EQ(reports[i].error_code, CriticalErrorReport::kReadFault);
    EXPECT_EQ(reports[i].drive, 0);
    EXPECT_EQ(reports[i].attempt, i + 1);
    EXPECT_EQ(files[i], "game") << "the name it was opened by";
  }
  dos().CloseFile(handle);

  // Fail and ignore both fail the call; so does having no handler.
  fs::remove(directory.path() / "GAME");
  fs::create_symlink("/proc/self/mem", directory.path() / "GAME");
  std::vector<std::uint8_t> buffer(4);
  // Ignoring does not turn the failed read into a success. Either answer ends the call after one
  // prompt, without another try.
  for (const CriticalErrorAction action : {CriticalErrorAction::kFail, CriticalErrorAction::kIgnore}) {
    answer = action;
    reports.clear();
    const FileHandle failing = Open("GAME");
    EXPECT_EQ(dos().ReadFile(failing, buffer).error, DosError::kFailedByCriticalErrorHandler);
    EXPECT_EQ(reports.size(), 1u);
    dos().CloseFile(failing);
  }
  // Also lets go of the references to this test's local variables, which end before the fixture's
  // machine does.
  dos().SetCriticalErrorHandler({});
  const FileHandle unhandled = Open("GAME");
  EXPECT_EQ(dos().ReadFile(unhandled, buffer).error, DosError::kFailedByCriticalErrorHandler);
}

TEST_F(DosFilesTest, HandlesRunOutAtTwentyAndClosedOnesAreReused) {
  directory.Write("F", "x");
  std::vector<FileHandle> handles;
  // The standard handles are 0 to 4, so fifteen opens take 5 to 19 and fill the table. Opening one
  // file many times gives a separate handle each time.
  for (int i = 0; i < 15; ++i) handles.push_back(Open("F"));
  EXPECT_EQ(handles.back(), 19);
  EXPECT_EQ(dos().OpenFile("F", OpenMode::kReadOnly, Links::kFollow).error, DosError::kTooManyOpenFiles);
  // A free handle has to be looked for before the disk is touched, or the failed call would leave
  // an empty NEW behind.
  EXPECT_EQ(dos().CreateFile("NEW").error, DosError::kTooManyOpenFiles);
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "NEW")) << "nothing created without a handle";
  dos().CloseFile(handles[3]);
  // The table was full, so the slot just closed, handle 8, is the only one the open can get.
  EXPECT_EQ(Open("F"), handles[3]);
}

TEST_F(DosFilesTest, ClosedAndUnknownHandlesAreInvalid) {
  directory.Write("F", "x");
  const FileHandle handle = Open("F");
  dos().CloseFile(handle);
  std::vector<std::uint8_t> buffer(1);
  EXPECT_EQ(dos().CloseFile(handle), DosError::kInvalidHandle);
  EXPECT_EQ(dos().ReadFile(handle, buffer).error, DosError::kInvalidHandle);
  // 99 and 20 lie beyond the last handle, 19, while the closed handle above lies within the table.
  // Both kinds give the same error.
  EXPECT_EQ(dos().WriteFile(99, Bytes("x")).error, DosError::kInvalidHandle);
  EXPECT_EQ(dos().SeekFile(20, SeekOrigin::kStart, 0).error, DosError::kInvalidHandle);
}

TEST_F(DosFilesTest, EndProcessClosesTheFilesAndCarriesTheStatus) {
  const auto created = dos().CreateFile("OUT");
  dos().WriteFile(created.value, Bytes("flushed"));
  try {
    // Leaves by throwing, so the next line is reached only if it returned.
    dos().EndProcess(3);
    FAIL() << "EndProcess returned";
  } catch (const ProcessEnded& ended) {
    EXPECT_EQ(ended.exit_status(), 3);
    EXPECT_EQ(ended.cause(), EndCause::kEndProcess);
  }
  EXPECT_EQ(directory.Read("OUT"), "flushed");
  // The test never closed this handle itself, so its being invalid shows that ending the process
  // did.
  EXPECT_EQ(dos().CloseFile(created.value), DosError::kInvalidHandle);
}

TEST_F(DosFilesTest, FilesOfTwoMachinesAreApart) {
  directory.Write("F", "abc");
  test::TestMachine other{Config(directory.path())};
  const FileHandle mine = Open("F");
  Read(mine, 2);
  const auto theirs = other.machine.dos().OpenFile("F", OpenMode::kReadOnly, Links::kFollow);
  ASSERT_TRUE(theirs.ok());
  EXPECT_EQ(theirs.value, mine) << "each machine has its own handle table";
  std::vector<std::uint8_t> buffer(3);
  // The first machine has already read two of the three bytes. All 3 arrive here, so this pointer
  // started at 0, and the first machine then goes on at 2 with the "c" that is left.
  EXPECT_EQ(other.machine.dos().ReadFile(theirs.value, buffer).value, 3) << "and its own file pointers";
  EXPECT_EQ(Read(mine, 2), "c");
}

}  // namespace
}  // namespace vexal::machine
