// vexal-make game and check, run as an author runs them: the in-tree games
// built by the one command exactly as the build makes them, the mistakes
// of a source folder named at their file and line, and a table of damages
// to a game folder, each found by the check on a line of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "game_check.h"
#include "support/make_tool.h"
#include "support/temp_directory.h"

namespace vexal::make {
namespace {

using test::RunMake;
using test::TempDirectory;

// The file names of a built game folder. The tests build, compare and randomize by this list, so a
// name added here is at once expected of each build compared. The case of the letters matters:
// "vexal4" is also the name the random-file test looks for.
const char* const kGameFiles[] = {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4", "DISK1.PIX", "DISK2.PIX"};

// Reads a whole file as raw bytes. A file that cannot be opened yields an empty vector, the same
// result as a file of no bytes.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the file's whole content, so a shorter vector leaves no tail of the old bytes. The
// stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the caller lets the check read them.
void PutBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Runs the game command on each source folder and compares the result byte for byte with the
// folder the build made. Nothing that varies between runs, such as a time or a temporary path, may
// therefore get into the output files.
TEST(GameCommand, BuildsTheInTreeGamesAsTheBuildDoes) {
  struct Game {
    const char* source;
    const char* built;
  };
  for (const Game& game : {Game{VEXAL_GAMES_SOURCE_DIR "/hello", VEXAL_HELLO_GAME_DIR},
                           Game{VEXAL_GAMES_SOURCE_DIR "/demo", VEXAL_DEMO_GAME_DIR}}) {
    // A folder for each game, so that no file from the first game's out can stand in for one the
    // second failed to write.
    const TempDirectory dir;
    const test::MakeRun run = RunMake(dir, std::string("game ") + game.source + " -o out");
    ASSERT_EQ(run.status, 0) << game.source << ": " << run.err;
    for (const char* name : kGameFiles) {
      EXPECT_EQ(Bytes(dir.path() / "out" / name), Bytes(std::filesystem::path(game.built) / name))
          << game.source << ": " << name;
    }
    EXPECT_NE(dir.Read("out.txt").find("VEXAL1: "), std::string::npos);
  }
}

// Installed, vexal-make finds the game runtime in PREFIX/share/vexal/include
// beside PREFIX/bin; without it, the assembler's error comes with where it
// looked.
TEST(GameCommand, FindsTheRuntimeBesideAnInstalledVexalMake) {
  const TempDirectory dir;
  const std::filesystem::path bin = dir.path() / "prefix" / "bin";
  std::filesystem::create_directories(bin);
  // copy_file carries the permission bits over, so the copy can be executed.
  std::filesystem::copy_file(VEXAL_MAKE_BINARY, bin / "vexal-make");
  const std::string demo = VEXAL_GAMES_SOURCE_DIR "/demo";
  // Starts the copied binary from the temporary folder, so both runs use the same prefix. Any
  // ending but a normal exit gives -1, which matches neither of the expected statuses, 1 and 0.
  const auto run = [&](const std::string& out) {
    const std::string command = "cd '" + dir.path().string() + "' && prefix/bin/vexal-make game " + demo + " -o " +
                                out + " >out.txt 2>err.txt </dev/null";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  // This run must come before the share folder is made below: that folder is the only thing that
  // differs between the failing and the succeeding run.
  EXPECT_EQ(run("none"), 1);
  EXPECT_NE(dir.Read("err.txt").find("game_runtime.inc"), std::string::npos) << dir.Read("err.txt");
  EXPECT_NE(dir.Read("err.txt").find("note: the game runtime's includes were not found; looked in " +
                                     (dir.path() / "prefix" / "share" / "vexal" / "include").string()),
            std::string::npos)
      << dir.Read("err.txt");

  const std::filesystem::path share = dir.path() / "prefix" / "share" / "vexal" / "include";
  std::filesystem::create_directories(share);
  // copy_file takes regular files only and throws on a folder, so this loop relies on the include
  // folder being flat.
  for (const auto& entry : std::filesystem::directory_iterator(VEXAL_GAMES_SOURCE_DIR "/include")) {
    std::filesystem::copy_file(entry.path(), share / entry.path().filename());
  }
  ASSERT_EQ(run("out"), 0) << dir.Read("err.txt");
  for (const char* name : kGameFiles) {
    EXPECT_EQ(Bytes(dir.path() / "out" / name), Bytes(std::filesystem::path(VEXAL_DEMO_GAME_DIR) / name)) << name;
  }
}

// The runtime numbers its messages and the game gives their texts: the
// demo's sources with two of them taken out still build, with a warning
// that names both, and the whole demo builds without one.
TEST(GameCommand, RuntimeMessagesWithoutTextAreNamed) {
  const TempDirectory dir;
  std::filesystem::copy(VEXAL_GAMES_SOURCE_DIR "/demo", dir.path() / "src", std::filesystem::copy_options::recursive);
  // One prefix serves both checks, so the text that must be absent from the whole build is the
  // text that must be present after the removal.
  const std::string warning = "src/messages.txt: warning: the game runtime's messages ";
  test::MakeRun run = RunMake(dir, "game src -o whole");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find(warning), std::string::npos) << run.err;

  std::string messages = dir.Read("src/messages.txt");
  // These must match the demo's messages.txt to the letter, header and text together. If the
  // demo's wording changes, the assertion below stops the test before it can build with nothing
  // removed.
  for (const std::string taken : {"[1500]\n>{SP}\n", "[1513]\nFile name?{SP}\n"}) {
    const std::size_t at = messages.find(taken);
    ASSERT_NE(at, std::string::npos) << taken;
    messages.erase(at, taken.size());
  }
  dir.Write("src/messages.txt", messages + "[1513]\n");  // a header without text is no text
  // Builds into a folder of its own, so the check for VEXAL1 below cannot be met by the first
  // build's files. By now 1500 has no header at all and 1513 has a header alone; both must be
  // named, yet the status stays 0.
  run = RunMake(dir, "game src -o out");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(warning + "M_PROMPT (1500), M_FILE_NAME (1513) have no text"), std::string::npos)
      << run.err;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "out" / "VEXAL1"));
}

// The smallest source folder: a program of one service call, one message and no pictures.txt,
// which is thus optional, while main.s and messages.txt are not.
TEST(GameCommand, AGameWithoutPicturesGetsAnIndexOfNone) {
  const TempDirectory dir;
  dir.Write("src/main.s", "    .include \"vexal.inc\"\n    service QUIT\n");
  dir.Write("src/messages.txt", "[0]\nHello.\n");
  ASSERT_EQ(RunMake(dir, "game src -o out").status, 0) << dir.Read("err.txt");
  // The program is a single 16-bit word, high byte first, and VEXAL1 holds it with no header
  // before it.
  EXPECT_EQ(Bytes(dir.path() / "out" / "VEXAL1"), (std::vector<std::uint8_t>{0xA0, 0xED}));
  // The index is two halves of 128 bytes, one for each disk, with 32 entries of four bytes: 2 * 32
  // * 4 = 256. An entry of 0xFF bytes means the picture is not on that disk.
  EXPECT_EQ(Bytes(dir.path() / "out" / "vexal4"), std::vector<std::uint8_t>(256, 0xFF));
  EXPECT_TRUE(Bytes(dir.path() / "out" / "DISK1.PIX").empty());
}

TEST(GameCommand, MistakesAreNamedAtTheirFileAndLine) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, std::string>> files;  // in src/
    // Passed on to RunMake as a NAME=value setting; empty for the cases that need no change.
    std::string environment;
    const char* says;
  };
  // A valid program, so that a case using it has just the mistake it is about. It assembles to 2
  // bytes: with .space 65471 added it is 65473, one over the limit, which is the 65536 bytes of a
  // 16-bit address space less the 0x40 (64) below the load address.
  const std::string program = "    .include \"vexal.inc\"\n    service QUIT\n";
  const std::string messages = "[0]\nHello.\n";
  // Line numbers in the expected text count from 1 and include blank lines: bogus stands after an
  // include and an empty line, so it is reported at main.s:3. The two cases with the same
  // undefined label look for different parts of one error output, the source line and the object's
  // name.
  const Case cases[] = {
      {"an assembler error passes through",
       {{"main.s", "    .include \"vexal.inc\"\n\n    bogus %d0\n"}, {"messages.txt", messages}},
       "", "src/main.s:3: Error:"},
      {"a label used and defined nowhere",
       {{"main.s", "    .include \"vexal.inc\"\n    bsr     nowhere\n    service QUIT\n"}, {"messages.txt", messages}},
       "", "src/main.s:2: undefined reference to `nowhere'"},
      {"a link error names the object after its source",
       {{"main.s", "    .include \"vexal.inc\"\n    bsr     nowhere\n    service QUIT\n"}, {"messages.txt", messages}},
       "", "m68k-linux-gnu-ld: ./main.o:"},
      {"an unknown service name",
       {{"main.s", "    .include \"vexal.inc\"\n    service NO_SUCH\n"}, {"messages.txt", messages}},
       "", "Error: no host service is named NO_SUCH"},
      {"a message source refused",
       {{"main.s", program}, {"messages.txt", "[0]\nHello.\n[1]\n{NOPE}\n"}},
       "", "src/messages.txt:4: "},
      {"a manifest refused",
       {{"main.s", program}, {"messages.txt", messages}, {"pictures.txt", "\n40 1 window x.png\n"}},
       "", "src/pictures.txt:2: "},
      {"an image missing",
       {{"main.s", program}, {"messages.txt", messages}, {"pictures.txt", "0 1 window x.png\n"}},
       "", "src/pictures.txt:1: picture 0 (x.png)"},
      {"no messages", {{"main.s", program}}, "", "src/messages.txt"},
      {"no program", {{"messages.txt", messages}}, "", "src: no program"},
      {"a program over 65,472 bytes",
       {{"main.s", program + "    .space 65471\n"}, {"messages.txt", messages}},
       "", "the program is 65473 bytes; VEXAL1 is loaded at 0x40 and holds at most 65472"},
      {"no assembler on PATH",
       {{"main.s", program}, {"messages.txt", messages}},
       "PATH=/nonexistent", "comes with Debian's binutils-m68k-linux-gnu"},
      // Once an abort: the temporary folder's place was asked for with a throw.
      {"a TMPDIR that is not there",
       {{"main.s", program}, {"messages.txt", messages}},
       "TMPDIR=/nonexistent", "vexal-make: cannot make a temporary folder: /nonexistent: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const TempDirectory dir;
    for (const auto& [name, text] : c.files) dir.Write(std::filesystem::path("src") / name, text);
    const test::MakeRun run = RunMake(dir, "game src -o out", c.environment);
    // Status 1 is for a source that cannot be built; a wrong command line gives 2, as checked
    // after the loop.
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.what << ": " << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out")) << c.what << ": a failed build wrote files";
  }
  // This folder is empty, so src does not exist, yet leaving out -o must give 2, the status of a
  // wrong command line, and not 1.
  const TempDirectory dir;
  EXPECT_EQ(RunMake(dir, "game").status, 2);
  EXPECT_EQ(RunMake(dir, "game src").status, 2);
  EXPECT_EQ(RunMake(dir, "game --help").status, 0);
}

TEST(GameCheck, ThePlayableGamesPass) {
  for (const char* game : {VEXAL_HELLO_GAME_DIR, VEXAL_DEMO_GAME_DIR}) {
    // Compared with an empty vector instead of asking empty(), so that a failure prints the lines
    // the check reported.
    EXPECT_EQ(CheckGame(game), std::vector<std::string>{}) << game;
    const TempDirectory dir;
    EXPECT_EQ(RunMake(dir, std::string("check ") + game).status, 0) << game;
  }
}

// A damage done to a copy of the demo's game folder, and what the check
// must say about it.
struct Damage {
  const char* what;
  // Gets the copied game folder and may change, remove or replace files in it.
  std::function<void(const std::filesystem::path&)> apply;
  const char* line;  // a line of the report holds this
};

// Reads the file, lets the callback edit the bytes in memory and writes them all back, so a damage
// can shorten or lengthen the file as easily as alter a byte.
void Change(const std::filesystem::path& file, const std::function<void(std::vector<std::uint8_t>&)>& change) {
  std::vector<std::uint8_t> bytes = Bytes(file);
  change(bytes);
  PutBytes(file, bytes);
}

TEST(GameCheck, DamagedCopiesFailWithTheRightLine) {
  // VEXAL2 is a 256-byte tree, then a two-byte start for each of 1552 messages: 256 + 2 * 1552 =
  // 3360. Cut to 1000 bytes it keeps (1000 - 256) / 2 = 372 starts, messages 0 to 371, so 372 is
  // the first without one. In vexal4, byte 2 of an entry counts 65,536s: 0x10 there puts picture
  // 2's record at 1,048,576 or beyond, hence "starts at byte 1,".
  const Damage damages[] = {
      {"VEXAL1 missing", [](auto& d) { std::filesystem::remove(d / "VEXAL1"); }, "/VEXAL1: missing"},
      {"VEXAL3 missing", [](auto& d) { std::filesystem::remove(d / "VEXAL3"); }, "/VEXAL3: missing"},
      {"VEXAL1 too long", [](auto& d) { Change(d / "VEXAL1", [](auto& b) { b.resize(65473); }); },
       "/VEXAL1: 65,473 bytes, over its limit of 65,472"},
      {"VEXAL3 too long", [](auto& d) { Change(d / "VEXAL3", [](auto& b) { b.resize(61697); }); },
       "/VEXAL3: 61,697 bytes, over its limit of 61,696"},
      {"vexal4 too long", [](auto& d) { Change(d / "vexal4", [](auto& b) { b.push_back(0); }); },
       "/vexal4: 257 bytes, over its limit of 256"},
      {"vexal4 cut short", [](auto& d) { Change(d / "vexal4", [](auto& b) { b.resize(100); }); },
       "/vexal4: 100 bytes, not 256"},
      {"VEXAL2 cut short", [](auto& d) { Change(d / "VEXAL2", [](auto& b) { b.resize(1000); }); },
       "/VEXAL2: 1,000 bytes, not 3,360: messages 372 to 1551 have no start"},
      {"a message starts beyond the text",
       [](auto& d) { Change(d / "VEXAL2", [](auto& b) { b[256 + 2 * 3] = 0x7F; }); },
       "/VEXAL2: message 3: start beyond the end of VEXAL3"},
      {"the text cut in half",
       [](auto& d) { Change(d / "VEXAL3", [](auto& b) { b.resize(b.size() / 2); }); },
       "does not decode: its bits run out before its end code"},
      {"a tree that loops",
       [](auto& d) {
         // The zero branches fill the first 128 bytes and the one branches the next 128. Both of
         // node 0's must lead back to it; with only one changed, a bit of the other kind would
         // leave the loop.
         Change(d / "VEXAL2", [](auto& b) {
           b[0] = 0;        // node 0's zero branch back to node 0
           b[128] = 0;      // and its one branch
         });
       },
       "does not decode: the tree walks 128 steps without a character"},
      {"a record beyond its picture file",
       [](auto& d) { Change(d / "vexal4", [](auto& b) { b[4 * 2 + 2] = 0x10; }); },
       "/vexal4: picture 2 on disk 1: its record starts at byte 1,"},
      {"a picture file cut short",
       [](auto& d) { Change(d / "DISK2.PIX", [](auto& b) { b.resize(b.size() - 500); }); },
       "/vexal4: picture 30 on disk 2: its bit stream runs"},
      {"a record's length word damaged",
       [](auto& d) {
         Change(d / "DISK1.PIX", [](auto& b) {
           // Picture 0's record opens the file: a byte with the tree's length, the tree itself,
           // then the length word. The word's place thus depends on the first byte and has to be
           // worked out from it.
           const std::size_t tree = b[0];
           b[1 + tree] = 0x7F;  // M: far more symbols than the bit stream holds
         });
       },
       "/vexal4: picture 0 on disk 1: its bit stream"},
      {"a picture file missing", [](auto& d) { std::filesystem::remove(d / "DISK2.PIX"); },
       "/DISK2.PIX: missing, and the index puts pictures on disk 2: 5, 6, 7, 8, 9, 30"},
      // /proc/self/mem fails every read at offset 0 with EIO, as a failing
      // disk does: the check names the file and goes on.
      {"a picture file the disk fails to read",
       [](auto& d) {
         // create_symlink fails if the name is taken, so the real file has to go first.
         std::filesystem::remove(d / "DISK2.PIX");
         std::filesystem::create_symlink("/proc/self/mem", d / "DISK2.PIX");
       },
       "/DISK2.PIX: cannot be read, and the index puts pictures on disk 2: 5, 6, 7, 8, 9, 30"},
      {"no title",
       [](auto& d) {
         // Byte 3 of the entry set to 0xFF takes a picture off that disk. Both halves of the index
         // are changed, as the title may be found on either disk.
         Change(d / "vexal4", [](auto& b) {
           b[4 * 30 + 3] = 0xFF;
           b[128 + 4 * 30 + 3] = 0xFF;
         });
       },
       "/vexal4: no title picture: picture 30 is on neither disk"},
  };
  for (const Damage& damage : damages) {
    const TempDirectory dir;
    const std::filesystem::path game = dir.path() / "game";
    // Without the recursive option this makes the folder and copies the files directly in it. The
    // copy is fresh for each damage, so damages do not add up and the built demo stays whole.
    std::filesystem::copy(VEXAL_DEMO_GAME_DIR, game);
    damage.apply(game);
    const std::vector<std::string> lines = CheckGame(game);
    bool found = false;
    for (const std::string& line : lines) {
      // One damage may cause several findings, so any line may hold the expected text. A finding
      // must not contain a line break, or the report would no longer have one line for each.
      found = found || line.find(damage.line) != std::string::npos;
      EXPECT_EQ(line.find('\n'), std::string::npos) << damage.what;
    }
    std::string report;
    for (const std::string& line : lines) report += line + "\n";
    EXPECT_TRUE(found) << damage.what << ": no line holds \"" << damage.line << "\" in\n" << report;
    // The command gets the same full path as CheckGame did, since the lines name files by path and
    // its output must equal the joined lines exactly.
    EXPECT_EQ(RunMake(dir, "check " + game.string()).status, 1) << damage.what;
    EXPECT_EQ(dir.Read("out.txt"), report) << damage.what;
  }
}

// Files of random bytes and sizes: the check ends, within the files, and
// finds something to say.
TEST(GameCheck, RandomFilesAreReportedNotFollowed) {
  // A fixed seed, with the generator's numbers used directly and not through a distribution, whose
  // results differ between standard libraries: a failing round can be repeated.
  std::mt19937 random(14);
  for (int round = 0; round < 8; ++round) {
    const TempDirectory dir;
    for (const char* name : kGameFiles) {
      // Sizes run from 0 to 5999, so an empty file is possible too.
      std::vector<std::uint8_t> bytes(random() % 6000);
      for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(random());
      // An index that points into the picture files, so that records are decoded.
      if (std::string(name) == "vexal4") {
        // Gives the index its exact size whatever length was drawn, so that it is not reported for
        // its length alone.
        bytes.resize(256);
        // With bytes 2 and 3 zero, each of the 64 entries counts as present and starts below
        // 65,536. Left random, byte 2 alone would put nearly all of them far past files of under
        // 6000 bytes.
        for (std::size_t at = 0; at < 256; at += 4) {
          bytes[at + 2] = 0;
          bytes[at + 3] = 0;
        }
      }
      PutBytes(dir.path() / name, bytes);
    }
    EXPECT_FALSE(CheckGame(dir.path()).empty()) << round;
  }
}

}  // namespace
}  // namespace vexal::make
