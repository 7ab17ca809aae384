// The command-line programs as a user runs them: their output, their
// messages and their exit statuses.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/game_folder.h"
#include "support/temp_directory.h"
#include "support/terminal_session.h"
#include "support/test_program.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;
  std::string out;
  std::string err;
};

class ProgramsTest : public ::testing::Test {
 protected:
  TempDirectory dir_;

  Result Run(const std::string& command) {
    const std::string full = "cd '" + dir_.path().string() + "' && " + command + " >out.txt 2>err.txt </dev/null";
    const int raw = std::system(full.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = dir_.Read("out.txt");
    result.err = dir_.Read("err.txt");
    return result;
  }

  std::string WriteImage(const std::string& name, const std::string& bytes) {
    return dir_.Write(name, bytes).string();
  }
};

TEST_F(ProgramsTest, VmPrintsTheFinalStateInFourLines) {
  const TestProgram program("vm_cli");
  WriteImage("prog.bin", std::string(program.image().begin(), program.image().end()));
  const Result r = Run(std::string(VEXAL_VM_BINARY) + " prog.bin");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string expected_start =
      "D0=12345678 D1=00000000 D2=00000000 D3=FFFFFFFF D4=00000000 D5=00000000 D6=00000000 D7=00000000\n"
      "A0=00000000 A1=00000000 A2=00000000 A3=00000000 A4=00000000 A5=00000000 A6=00000000 A7=0000FFEF\n"
      "PC=004A CCR=00 INSNS=3\n"
      "MEM=";
  ASSERT_EQ(r.out.substr(0, expected_start.size()), expected_start);
  EXPECT_EQ(r.out.size(), expected_start.size() + 9);
  EXPECT_EQ(r.out.find_first_not_of("0123456789ABCDEF", expected_start.size()), r.out.size() - 1);
}

TEST_F(ProgramsTest, VmExitStatusTellsHowTheRunEnded) {
  struct Case {
    const char* name;
    std::string image;
    const char* options;
    int status;
    const char* message;  // expected on standard error
  };
  const Case cases[] = {
      {"quit", "\xAF\xED", "", 0, ""},
      {"abort", "\x30\x3D", "", 1, "Dubious moth, exec aborted."},
      {"limit", "\x60\xFE", "--max-instructions 1000", 3, ""},
      {"service", "\xA0\xF8", "", 4, "11 (PrintMessage)"},
      {"fish", "\xA0\x01", "", 5, "Frivolous fish detected."},
  };
  for (const Case& c : cases) {
    WriteImage(std::string(c.name) + ".bin", c.image);
    const Result r = Run(std::string(VEXAL_VM_BINARY) + " " + c.name + ".bin " + c.options);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.out.find("MEM="), std::string::npos) << c.name;
  }
  const Result limit = Run(std::string(VEXAL_VM_BINARY) + " limit.bin --max-instructions 1000");
  EXPECT_NE(limit.out.find("INSNS=1000\n"), std::string::npos);
}

TEST_F(ProgramsTest, VmRefusesWhatItCannotLoad) {
  WriteImage("big.bin", std::string(65473, '\0'));
  WriteImage("fits.bin", "\xA0\xED" + std::string(65470, '\0'));
  WriteImage("empty.bin", "");
  fs::create_directory(dir_.path() / "folder");
  // A directory once aborted the tool, and an empty image ran its zeros for
  // ever: the timeout tells a hang from a refusal.
  for (const std::string& args :
       {std::string("big.bin"), std::string("missing.bin"), std::string(""), std::string("fits.bin --bogus"),
        std::string("fits.bin --max-instructions x"), std::string("folder"), std::string("empty.bin")}) {
    const Result r = Run("timeout 20 " + std::string(VEXAL_VM_BINARY) + " " + args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_EQ(r.out, "") << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
  EXPECT_EQ(Run(std::string(VEXAL_VM_BINARY) + " folder").err, "vexal-vm: cannot load folder: it is a directory, not a file\n");
  EXPECT_EQ(Run(std::string(VEXAL_VM_BINARY) + " empty.bin").err,
            "vexal-vm: cannot load empty.bin: it is empty: there is no program\n");
#if !defined(__SANITIZE_ADDRESS__)
  // A device that never ends is read only to the limit; under a bound on
  // memory, since reading it to its end once took all there was.
  const Result endless = Run("ulimit -v 1000000; " + std::string(VEXAL_VM_BINARY) + " /dev/zero");
  EXPECT_EQ(endless.status, 2);
  EXPECT_EQ(endless.err, "vexal-vm: cannot load /dev/zero: it holds more than 65472 bytes\n");
#endif
  EXPECT_EQ(Run(std::string(VEXAL_VM_BINARY) + " fits.bin").status, 0);
}

TEST_F(ProgramsTest, VmTraceShowsEachInstructionBeforeItRuns) {
  WriteImage("two.bin", std::string("\x70\x05\xA0\xED", 4));
  const Result r = Run(std::string(VEXAL_VM_BINARY) + " two.bin --trace");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.rfind("PC=0040 OP=7005 D0=00000000", 0), 0u) << r.err;
  const std::size_t second = r.err.find("\nPC=0042 OP=A0ED D0=00000005");
  ASSERT_NE(second, std::string::npos) << r.err;
  EXPECT_NE(r.err.find("A7=0000FFEF CCR=00", second), std::string::npos);
}

TEST_F(ProgramsTest, PlayerNamesTheMissingGameFile) {
  const Result r = Run(std::string(VEXAL_PLAYER_BINARY) + " --headless");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "Input file absent/corrupt.\r\r");
  EXPECT_NE(r.err.find("vexal4"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(dir_.path().filename().string()), std::string::npos) << r.err;
}

// Game and picture files that would stop a player that trusted them: a FIFO
// that nothing writes, and a file the disk fails to read (/proc/self/mem
// fails every read at offset 0 with EIO). Each run is bounded, so that a
// player that waits fails the test instead of hanging it.
TEST_F(ProgramsTest, PlayerEndsOnGameAndPictureFilesItCannotRead) {
  const TestProgram program("vm_cli");
  struct Case {
    const char* what;
    const char* file;
    bool fifo;  // else a link to /proc/self/mem
    int status;
    const char* out;
    const char* err;  // expected on standard error
  };
  const Case cases[] = {
      // --game checks its game files before anything starts.
      {"a FIFO as VEXAL3", "VEXAL3", true, 2, "", "VEXAL3: it is not a regular file"},
      {"a failing disk under VEXAL3", "VEXAL3", false, 1, "", "VEXAL3 (read fault"},
      {"a FIFO as the title's picture file", "DISK1.PIX", true, 1, "", "cannot open a picture file for picture 30"},
      {"a failing disk under the title's picture file", "DISK1.PIX", false, 1, "", "DISK1.PIX (read fault"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_.path() / "game");
    dir_.Write("game/VEXAL1", std::string(program.image().begin(), program.image().end()));
    for (const char* name : {"VEXAL2", "VEXAL3"}) dir_.Write(std::string("game/") + name, "");
    std::string index(256, '\xFF');  // no pictures, or the title on disk 1 at offset 0
    if (std::string(c.file) == "DISK1.PIX") index.replace(4 * 30, 4, std::string(4, '\0'));
    dir_.Write("game/vexal4", index);
    const fs::path file = dir_.path() / "game" / c.file;
    fs::remove(file);
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else {
      fs::create_symlink("/proc/self/mem", file);
    }
    const Result r = Run("timeout -s KILL 20 " + std::string(VEXAL_PLAYER_BINARY) + " --headless --game game");
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err;
    EXPECT_EQ(r.out, c.out) << c.what;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << c.what << ": " << r.err;
  }
}

TEST_F(ProgramsTest, PlayerRunsAGameFolderToItsEnd) {
  WriteGameFolder(dir_, "game", "vm_cli");  // no messages, no pictures
  const Result r = Run(std::string(VEXAL_PLAYER_BINARY) + " --headless --game game --seed 7");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Run(std::string(VEXAL_PLAYER_BINARY) + " --headless game/disk1.pix").status, 0);

  const Result shot = Run(std::string(VEXAL_PLAYER_BINARY) + " --headless --game game --screenshot shot.png");
  EXPECT_EQ(shot.status, 0) << shot.err;
  const std::string png = dir_.Read("shot.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x5E", 8));  // 640 x 350
}

TEST_F(ProgramsTest, PlayerWithoutADisplaySaysSoAndRunsHeadless) {
  const TestProgram program("vm_cli");
  dir_.Write("game/VEXAL1", std::string(program.image().begin(), program.image().end()));
  for (const char* name : {"VEXAL2", "VEXAL3"}) dir_.Write(std::string("game/") + name, "");
  dir_.Write("game/vexal4", std::string(256, '\xFF'));  // no pictures
  // A display that no server serves (one left over from an earlier
  // session) is as none: SDL's fallback that shows nothing is not taken, so
  // the run does not wait for ever in a window nobody sees.
  const std::string unserved = ":" + std::to_string(900 + getpid() % 90);
  const std::pair<std::string, std::string> cases[] = {
      {"", "vexal: no window (no display: neither DISPLAY nor WAYLAND_DISPLAY is set); running headless"},
      {"DISPLAY=" + unserved, "vexal: no window (cannot open display " + unserved + "); running headless"},
  };
  for (const auto& [display, line] : cases) {
    const Result r = Run("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + display + " timeout 60 " +
                         VEXAL_PLAYER_BINARY + " --game game --seed 7");
    EXPECT_EQ(r.status, 0) << display << ": " << r.err;
    EXPECT_EQ(r.out, "") << display;
    // One line first; the rest is the headless run's (the title that the
    // game has not got).
    EXPECT_TRUE(r.err.starts_with(line + "\n")) << display << ": " << r.err;
    EXPECT_EQ(r.err.find("window", line.size()), std::string::npos) << r.err;
  }
}

// A player on a terminal without a display plays there in text.
TEST_F(ProgramsTest, PlayerWithoutADisplayPlaysInTextOnATerminal) {
  const TestProgram program("echo_game");
  dir_.Write("game/VEXAL1", std::string(program.image().begin(), program.image().end()));
  for (const char* name : {"VEXAL2", "VEXAL3"}) dir_.Write(std::string("game/") + name, "");
  dir_.Write("game/vexal4", std::string(256, '\xFF'));  // no pictures
  // A line, then, once the game has answered, the end of the input as a
  // terminal gives it (Ctrl-D at the prompt: typed ahead, while the line
  // editor does not hold the terminal, the terminal would take it for
  // itself).
  int typed = 0;
  const TerminalRun run = RunOnATerminal(
      dir_.path(), {VEXAL_PLAYER_BINARY, "--game", "game"},
      // The lines typed are kept there, and the snapshot to resume from.
      {{"XDG_STATE_HOME", (dir_.path() / "state").string()}, {"XDG_DATA_HOME", (dir_.path() / "data").string()}},
      {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, [&](const std::string& seen) -> Typing {
        if (typed == 0) {
          ++typed;
          return "go\n";
        }
        if (typed == 1 && seen.find(">g>o>") != std::string::npos) {
          ++typed;
          return {"\x04", true};
        }
        return "";
      });
  const std::string& seen = run.seen;
  ASSERT_TRUE(run.ended) << seen;
  EXPECT_EQ(run.status, 0) << seen;
  EXPECT_NE(seen.find("; playing in text on this terminal\r\n"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Pondering..."), std::string::npos) << seen;
  EXPECT_NE(seen.find(">g>o>"), std::string::npos) << seen;
  EXPECT_NE(seen.find("end of input"), std::string::npos) << seen;
}

// Ctrl-D at a terminal leaves a snapshot; the next run there asks whether
// to go on from it, and Enter says yes.
TEST_F(ProgramsTest, PlayerAtATerminalOffersToResume) {
  const TestProgram program("echo_game");
  dir_.Write("game/VEXAL1", std::string(program.image().begin(), program.image().end()));
  for (const char* name : {"VEXAL2", "VEXAL3"}) dir_.Write(std::string("game/") + name, "");
  dir_.Write("game/vexal4", std::string(256, '\xFF'));
  // A run on a terminal typing the keys of each step once the terminal has
  // shown the step's text.
  const auto play = [&](const std::vector<std::string>& options,
                        const std::vector<std::pair<std::string, Typing>>& steps, int status = 0) {
    std::vector<std::string> argv{VEXAL_PLAYER_BINARY, "--game", "game"};
    argv.insert(argv.end(), options.begin(), options.end());
    std::size_t step = 0;
    const TerminalRun run = RunOnATerminal(
        dir_.path(), argv,
        {{"XDG_STATE_HOME", (dir_.path() / "state").string()}, {"XDG_DATA_HOME", (dir_.path() / "data").string()}},
        {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, [&](const std::string& seen) -> Typing {
          if (step < steps.size() && seen.find(steps[step].first) != std::string::npos) return steps[step++].second;
          return "";
        });
    EXPECT_TRUE(run.ended) << run.seen;
    EXPECT_EQ(run.status, status) << run.seen;
    EXPECT_EQ(step, steps.size()) << run.seen;
    return run.seen;
  };
  const Typing end_of_input{"\x04", true};
  const std::string first = play({}, {{"", "go\n"}, {">g>o>", end_of_input}});
  EXPECT_EQ(first.find("Resume where you left off?"), std::string::npos) << first;
  ASSERT_TRUE(fs::exists(dir_.path() / "data/vexal/game/resume.vexal-snapshot"));

  const std::string resumed =
      play({}, {{"Resume where you left off? (Y/n) ", "\n"}, {"[resumed where you left off]", "ab\n"},
                {">b>", end_of_input}});
  // Without start-up again: no "Pondering...", and the game goes on (a
  // new line's first letter a capital, as after the first line).
  EXPECT_EQ(resumed.find("Pondering..."), std::string::npos) << resumed;
  EXPECT_NE(resumed.find(">A>b>"), std::string::npos) << resumed;

  const std::string declined =
      play({}, {{"Resume where you left off? (Y/n) ", "n\n"}, {"Pondering...", "go\n"}, {">g>o>", end_of_input}});
  EXPECT_NE(declined.find("Pondering..."), std::string::npos) << declined;
  const std::string told = play({"--no-resume"}, {{"", "go\n"}, {">g>o>", end_of_input}});
  EXPECT_EQ(told.find("Resume where you left off?"), std::string::npos) << told;
  EXPECT_NE(told.find("Pondering..."), std::string::npos) << told;

  // Ctrl-C at the question stops the player before anything starts (it
  // once resumed first); Ctrl-D there is a yes, and what follows is on a
  // line of its own.
  const std::string snapshot = dir_.Read("data/vexal/game/resume.vexal-snapshot");
  const std::string interrupted = play({}, {{"Resume where you left off? (Y/n) ", "\x03"}}, 130);
  EXPECT_EQ(interrupted.find("[resumed"), std::string::npos) << interrupted;
  EXPECT_NE(interrupted.find("vexal: stopped by Ctrl-C (SIGINT)"), std::string::npos) << interrupted;
  EXPECT_EQ(dir_.Read("data/vexal/game/resume.vexal-snapshot"), snapshot);
  const std::string ended =
      play({}, {{"Resume where you left off? (Y/n) ", "\x04"}, {"[resumed where you left off]", end_of_input}});
  EXPECT_NE(ended.find("(Y/n) \r\n[resumed where you left off]"), std::string::npos) << ended;
}

TEST_F(ProgramsTest, PlayerTypesAKeyScriptAndEndsWhenItRunsOut) {
  WriteGameFolder(dir_, "game", "echo_game");  // no messages, no pictures
  dir_.Write("keys.txt", "look\nxy{BKSP}z\n{ESC}{NOENTER}\n");
  const Result r = Run(std::string(VEXAL_PLAYER_BINARY) +
                       " --headless --game game --keys keys.txt --printer printer.txt --screenshot shot.png");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("key script"), std::string::npos) << r.err;
  // Each line goes to the printer as typed, carriage return included; then
  // the game writes it back. The last line is recalled and never entered.
  const std::string printer = dir_.Read("printer.txt");
  EXPECT_EQ(printer.find("look\r"), 0u) << printer;
  EXPECT_NE(printer.find(">l>o>o>k> xz\r"), std::string::npos) << printer;
  EXPECT_NE(dir_.Read("shot.png").find("PNG"), std::string::npos);

  dir_.Write("bad.txt", "{NOPE}\n");
  const Result bad = Run(std::string(VEXAL_PLAYER_BINARY) + " --headless --game game --keys bad.txt");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "vexal: bad.txt: line 1, column 1: unknown key {NOPE}\n");
}

TEST_F(ProgramsTest, TextModePlaysFromStandardInput) {
  WriteGameFolder(dir_, "game", "echo_game");  // no messages, no pictures
  dir_.Write("input.txt", "go\nrun\n");
  const std::string command = "cd '" + dir_.path().string() + "' && " + VEXAL_PLAYER_BINARY +
                              " --text --game game <input.txt >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  // Rows as the game completes them; the lines read are echoed, since the
  // input is not a terminal.
  EXPECT_EQ(dir_.Read("out.txt"), "Pondering...\n\ngo\n>g>o>\nrun\n>R>u>n>\n\n");
  EXPECT_NE(dir_.Read("err.txt").find("end of input"), std::string::npos);

  // A character no key types (here UTF-8) is left out of the line, which is
  // still typed.
  dir_.Write("input.txt", "ok\xC3\xA9\n");
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(dir_.Read("out.txt").find(">o>k>"), std::string::npos) << dir_.Read("out.txt");
}

// Text mode shows what the screen shows: the codes a game writes that the
// screen draws as blanks reach the terminal as blanks, never as commands to
// it. The printer gets the bytes as they were drawn.
TEST_F(ProgramsTest, TextModeShowsAGamesControlCodesAsTheBlanksTheyDraw) {
  WriteGameFolder(dir_, "game", "control_codes_game");  // no messages, no pictures
  const Result r = Run(std::string(VEXAL_PLAYER_BINARY) + " --text --game game --printer printer.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char c : r.out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte == '\n' || (byte >= 32 && byte <= 122)) << "byte " << int{byte} << " in " << r.out;
  }
  EXPECT_NE(r.out.find("[status] ROOM ]0; OWNED \n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Hi [2J [31mred ]0; title   2Jend\n"), std::string::npos) << r.out;
  // The game's bytes as drawn, on paper: the 7 bits the console keeps, and
  // the space it puts after a semicolon.
  EXPECT_NE(dir_.Read("printer.txt").find("Hi\x1B[2J\x1B[31mred\x1B]0; title\x07\x7F\x1B" "2Jend"),
            std::string::npos);
}

// A printer file that cannot be written (here a full disk) is a printer
// failure for the game, which goes on without printer; the player names the
// file and the reason, once.
TEST_F(ProgramsTest, APrinterFileThatCannotBeWrittenIsNamedOnce) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteGameFolder(dir_, "game", "control_codes_game");  // no messages, no pictures
  const Result r = Run(std::string(VEXAL_PLAYER_BINARY) + " --text --game game --printer /dev/full");
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string line = "vexal: cannot write the printer file /dev/full (No space left on device)";
  const std::size_t at = r.err.find(line);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\n', at), r.err.find("; the transcript stops here\n", at) + 27) << "one line";
  EXPECT_NE(r.out.find("2Jend"), std::string::npos) << "the game goes on: " << r.out;
}

TEST_F(ProgramsTest, PlayerRefusesABadCommandLine) {
  const std::pair<const char*, const char*> refusals[] = {
      {"--bogus", "unknown option '--bogus'"},
      {"--seed 70000", "--seed needs a number from 0 to 65535, not '70000'"},
      {"--seed", "--seed needs a value"},
      {"--max-instructions -1", "--max-instructions needs a whole number, not '-1'"},
      {"--game", "--game needs a value"},
  };
  for (const auto& [args, error] : refusals) {
    const Result r = Run(std::string(VEXAL_PLAYER_BINARY) + " " + args);
    EXPECT_EQ(r.status, 2) << args;
    // One line and a pointer to the help, not the whole usage.
    EXPECT_EQ(r.err, std::string("vexal: ") + error + "\ntry 'vexal --help'\n") << args;
    EXPECT_EQ(r.out, "") << args;
  }
  for (const char* args : {"--help", "-h", "--headless -h"}) {
    const Result help = Run(std::string(VEXAL_PLAYER_BINARY) + " " + args);
    EXPECT_EQ(help.status, 0) << args;
    EXPECT_TRUE(help.out.starts_with("usage: vexal")) << args;
    EXPECT_NE(help.out.find("--max-instructions"), std::string::npos) << args;
    EXPECT_EQ(help.err, "") << args;
  }
}

}  // namespace
}  // namespace vexal::test
