// Snapshots of the whole machine through the player, as a user meets them:
// a run cut anywhere in the demo's walkthrough and resumed in a new process
// goes on byte for byte as the run that never stopped; undo and redo from a
// terminal and a key script; a snapshot that cannot serve is refused in one
// line and the game starts afresh; and where saves go by default.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "startup/snapshot.h"
#include "support/temp_directory.h"

namespace vexal::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kResumeFile = "resume.vexal-snapshot";

class SnapshotPlayerTest : public ::testing::Test {
 protected:
  struct Run {
    int status = -1;
    std::string out;
    std::string err;
  };

  // The player in the temporary directory, its data folder there too, on
  // the demo game with the seed fixed; `environment` goes before it.
  Run Play(const std::string& args, const std::string& environment = "", const std::string& input = "/dev/null") {
    const std::string command = "cd '" + dir_.path().string() + "' && XDG_DATA_HOME='" +
                                (dir_.path() / "data").string() + "' " + environment + " " + VEXAL_PLAYER_BINARY +
                                " --game '" + VEXAL_DEMO_GAME_DIR + "' --seed 5 " + args +
                                " >out.txt 2>err.txt <'" + input + "'";
    const int raw = std::system(command.c_str());
    Run run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = dir_.Read("out.txt");
    run.err = dir_.Read("err.txt");
    return run;
  }

  // The walkthrough's lines, from `first` (0-based) up to `end`; with
  // `waits`, a WAIT (whose reply is one of three, at random) after each
  // line whose number is in it.
  std::string Walkthrough(std::size_t first, std::size_t end = SIZE_MAX, const std::vector<std::size_t>& waits = {}) {
    std::ifstream in(std::string(VEXAL_DEMO_SOURCE_DIR) + "/walkthrough.keys");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
      if (std::find(waits.begin(), waits.end(), lines.size()) != waits.end()) lines.push_back("wait");
    }
    std::string keys;
    for (std::size_t i = first; i < std::min(end, lines.size()); ++i) keys += lines[i] + "\n";
    return keys;
  }

  std::vector<std::string> Screens(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_.path() / folder)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> screens;
    for (const fs::path& file : files) screens.push_back(dir_.Read(fs::relative(file, dir_.path())));
    return screens;
  }

  fs::path ResumePath() { return dir_.path() / "data" / "vexal" / "demo" / kResumeFile; }

  TempDirectory dir_;
};

TEST_F(SnapshotPlayerTest, AWalkthroughCutAnywhereAndResumedGoesOnAsIfNeverStopped) {
  // A random reply just after each cut: the generator goes on as it was.
  const std::vector<std::size_t> waits = {1, 19, 43};
  dir_.Write("all.keys", Walkthrough(0, SIZE_MAX, waits));
  const Run whole = Play("--headless --keys all.keys --printer whole.txt --screenshots whole");
  ASSERT_EQ(whole.status, 0) << whole.err;
  const std::string transcript = dir_.Read("whole.txt");
  const std::vector<std::string> screens = Screens("whole");
  ASSERT_GT(screens.size(), 40u);

  // At the first command, after a save and a restore, and near the end.
  for (const std::size_t cut : {1u, 20u, 45u}) {
    SCOPED_TRACE("cut after line " + std::to_string(cut));
    fs::remove_all(dir_.path() / "data");
    fs::remove_all(dir_.path() / "first");
    fs::remove_all(dir_.path() / "second");
    dir_.Write("first.keys", Walkthrough(0, cut, waits));
    dir_.Write("second.keys", Walkthrough(cut, SIZE_MAX, waits));
    const Run first = Play("--headless --keys first.keys --printer first.txt --screenshots first --autosave");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_TRUE(fs::exists(ResumePath()));
    const Run second = Play("--headless --keys second.keys --printer second.txt --screenshots second --resume");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "[resumed where you left off]\n");

    EXPECT_TRUE(dir_.Read("first.txt") + dir_.Read("second.txt") == transcript)
        << "the transcripts put together are not the whole run's";
    // The wait the first run ended at is the second's first.
    const std::vector<std::string> before = Screens("first");
    const std::vector<std::string> after = Screens("second");
    ASSERT_EQ(before.size() + after.size(), screens.size() + 1);
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(before[i] == screens[i]) << "first run's screen " << i;
    for (std::size_t i = 0; i < after.size(); ++i) {
      EXPECT_TRUE(after[i] == screens[before.size() - 1 + i]) << "second run's screen " << i;
    }
    // The game's own end spends the snapshot.
    EXPECT_FALSE(fs::exists(ResumePath()));
  }
}

TEST_F(SnapshotPlayerTest, ASnapshotThatCannotServeIsRefusedInOneLineAndTheGameStartsAfresh) {
  dir_.Write("first.keys", Walkthrough(0, 3));
  dir_.Write("second.keys", Walkthrough(3, 8));
  ASSERT_EQ(Play("--headless --keys second.keys --printer fresh.txt --screenshot fresh.png").status, 0);
  ASSERT_EQ(Play("--headless --keys first.keys --autosave").status, 0);
  const std::string good = dir_.Read(fs::relative(ResumePath(), dir_.path()));
  ASSERT_GT(good.size(), 100000u);

  // A snapshot of another game: the keys game's, under the demo's name.
  const fs::path other_data = dir_.path() / "other";
  const std::string other_game = "cd '" + dir_.path().string() +
                                 "' && printf 'look\\n' > other.keys && XDG_DATA_HOME='" +
                                 other_data.string() + "' " + VEXAL_PLAYER_BINARY + " --game '" + VEXAL_KEYS_GAME_DIR +
                                 "' --headless --keys other.keys --autosave >/dev/null 2>&1";
  ASSERT_EQ(std::system(other_game.c_str()), 0);
  const std::string other =
      dir_.Read(fs::relative(other_data / "vexal" / fs::path(VEXAL_KEYS_GAME_DIR).filename() / kResumeFile,
                             dir_.path()));
  ASSERT_FALSE(other.empty());

  std::string damaged = good;
  damaged[damaged.size() / 2] ^= 0x20;
  std::string newer = good;
  newer[8] = static_cast<char>(newer[8] + 1);  // the format's version, after the magic
  const struct {
    const char* what;
    std::string snapshot;
    const char* reason;
  } cases[] = {
      {"a byte damaged", damaged, "it is damaged (its checksum does not match)"},
      {"cut short", good.substr(0, good.size() - 1000), "it is damaged (cut short or too long)"},
      {"another version", newer, "it was written by another version of vexal"},
      {"another game", other, "it is of another game"},
      {"not a snapshot", "look\nnorth\n", "it is not a snapshot"},
      {"empty", "", "it is not a snapshot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write(fs::relative(ResumePath(), dir_.path()), c.snapshot);
    const Run run = Play("--headless --keys second.keys --printer run.txt --screenshot run.png --resume");
    EXPECT_EQ(run.status, 0);
    // One line, and then the end of the script as in any run.
    const std::string script_end = "vexal: the game waits for a line and the key script has no more\n";
    const std::size_t line_end = run.err.find('\n');
    EXPECT_EQ(run.err.substr(line_end + 1), script_end) << run.err;
    EXPECT_EQ(run.err.find("vexal: the snapshot " + ResumePath().string() + " is refused: " + c.reason), 0u)
        << run.err;
    EXPECT_TRUE(run.err.substr(0, line_end + 1).ends_with("; the game starts afresh\n")) << run.err;
    EXPECT_TRUE(dir_.Read("run.txt") == dir_.Read("fresh.txt")) << dir_.Read("run.txt");
    EXPECT_TRUE(dir_.Read("run.png") == dir_.Read("fresh.png"));
  }
  // A file whose read fails (a failing disk; here one of no size that
  // reads as nothing) once ended the player as a failure of its own
  // (status 4), with the stream library's words.
  fs::remove(ResumePath());
  fs::create_symlink("/proc/self/mem", ResumePath());
  const Run unreadable = Play("--headless --keys second.keys --printer run.txt --resume");
  EXPECT_EQ(unreadable.status, 0) << unreadable.err;
  EXPECT_EQ(unreadable.err.find("vexal: the snapshot " + ResumePath().string() + " is refused: "), 0u)
      << unreadable.err;
  EXPECT_TRUE(unreadable.err.substr(0, unreadable.err.find('\n') + 1).ends_with("; the game starts afresh\n"))
      << unreadable.err;
  EXPECT_TRUE(dir_.Read("run.txt") == dir_.Read("fresh.txt"));
}

// A snapshot whole and of this game, but with a value no run could leave
// (a word longer than the output's word buffer, a file that has gone): the
// parts that read it refuse it, and the half-loaded machine is thrown away.
TEST_F(SnapshotPlayerTest, ASnapshotWhosePartsCannotBeLoadedStartsTheGameAfresh) {
  dir_.Write("first.keys", Walkthrough(0, 3));
  dir_.Write("second.keys", Walkthrough(3, 6));
  ASSERT_EQ(Play("--headless --keys second.keys --printer fresh.txt").status, 0);
  ASSERT_EQ(Play("--headless --keys first.keys --autosave").status, 0);
  const std::string file = dir_.Read(fs::relative(ResumePath(), dir_.path()));
  const std::vector<std::uint8_t> blob(file.begin(), file.end());
  std::uint64_t identity = 0;
  for (unsigned i = 0; i < 8; ++i) identity |= std::uint64_t{blob[12 + i]} << (8 * i);
  const startup::OpenedSnapshot opened = startup::OpenSnapshot(blob, identity);
  ASSERT_EQ(opened.refusal, "");

  const auto tagged = [&](std::string_view tag) {
    const std::string parts(opened.parts.begin(), opened.parts.end());
    const std::size_t at = parts.find(std::string(tag));
    EXPECT_NE(at, std::string::npos) << tag;
    return at + tag.size();
  };
  const struct {
    const char* what;
    std::size_t offset;
    std::uint8_t value;
  } cases[] = {
      // After the tag: the stream, suffix, capital, previous and swallowed
      // bytes, then the 16 of the word buffer; then its length.
      {"a word too long", tagged("OUTS") + 5 + 16, 16},
      // After the tag: what the drop-down covers, 69 lines of 12 bytes; then
      // the column open, of four.
      {"a fifth menu column", tagged("MENU") + 69 * 12, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> parts(opened.parts.begin(), opened.parts.end());
    parts[c.offset] = c.value;
    const std::vector<std::uint8_t> sealed = startup::SealSnapshot(identity, parts);
    dir_.Write(fs::relative(ResumePath(), dir_.path()), std::string(sealed.begin(), sealed.end()));
    const Run run = Play("--headless --keys second.keys --printer run.txt --resume");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err.find("vexal: the snapshot " + ResumePath().string() +
                           " is refused: its state cannot be restored"),
              0u)
        << run.err;
    EXPECT_TRUE(dir_.Read("run.txt") == dir_.Read("fresh.txt")) << dir_.Read("run.txt");
  }
}

TEST_F(SnapshotPlayerTest, AScriptedRunResumesOnlyWhenTold) {
  dir_.Write("first.keys", Walkthrough(0, 2));
  dir_.Write("second.keys", "look\n");
  ASSERT_EQ(Play("--headless --keys second.keys --printer fresh.txt").status, 0);
  ASSERT_EQ(Play("--headless --keys first.keys --autosave").status, 0);
  ASSERT_TRUE(fs::exists(ResumePath()));
  const Run scripted = Play("--headless --keys second.keys --printer run.txt");
  EXPECT_EQ(scripted.err, "vexal: the game waits for a line and the key script has no more\n");
  EXPECT_TRUE(dir_.Read("run.txt") == dir_.Read("fresh.txt"));
  // --no-resume at a terminal would not ask either; without --autosave the
  // end of the script leaves the snapshot as it was.
  const std::string kept = dir_.Read(fs::relative(ResumePath(), dir_.path()));
  ASSERT_EQ(Play("--headless --keys second.keys --no-resume").status, 0);
  EXPECT_TRUE(dir_.Read(fs::relative(ResumePath(), dir_.path())) == kept);
}

// Undo goes back to the line read before, with the whole machine: the
// screen after "north, undo, look" is the screen after "look" alone.
TEST_F(SnapshotPlayerTest, UndoAndRedoFromAKeyScriptPutTheWholeMachineBack) {
  const struct {
    const char* keys;
    const char* same_as;
    const char* notes;
  } cases[] = {
      {"north\n\\undo\nlook\n", "look\n", "[undone: north]\n"},
      {"north\nlook\n\\undo\n\\undo\n\\redo\n\\redo\n", "north\nlook\n",
       "[undone: look]\n[undone: north]\n[redone: north]\n[redone: look]\n"},
      {"north\n\\undo\neast\n\\redo\n", "east\n", "[undone: north]\n[nothing to redo]\n"},
      {"\\undo\nlook\n", "look\n", "[nothing to undo]\n"},
      // The random generator goes back too.
      {"wait\nwait\nwait\n\\undo\n\\undo\n\\undo\nwait\nwait\nwait\n", "wait\nwait\nwait\n",
       "[undone: wait]\n[undone: wait]\n[undone: wait]\n"},
      {"\\UNDO\n", "", "[nothing to undo]\n"},
      {"\\frobnicate\n", "", "[unknown command \\frobnicate; \\help lists them]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    dir_.Write("undo.keys", c.keys);
    dir_.Write("plain.keys", c.same_as);
    const Run plain = Play("--headless --keys plain.keys --screenshot plain.png");
    const Run undone = Play("--headless --keys undo.keys --screenshot undone.png");
    ASSERT_EQ(undone.status, 0) << undone.err;
    EXPECT_TRUE(dir_.Read("undone.png") == dir_.Read("plain.png"));
    EXPECT_EQ(undone.err, std::string(c.notes) + "vexal: the game waits for a line and the key script has no more\n");
  }
}

TEST_F(SnapshotPlayerTest, UndoRedoAndHelpInText) {
  dir_.Write("in.txt", "north\n\\undo\n\\redo\n\\help\n\\\\look\nlook\n");
  const Run run = Play("--text", "", "in.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& out = run.out;
  const std::size_t undone = out.find("\\undo\n[undone: north]\n[status] THE JETTY");
  const std::size_t redone = out.find("\\redo\n[redone: north]\n[status] SHINGLE BEACH");
  const std::size_t help = out.find("\\help\n[the player's commands, on a line of their own]\n[\\undo");
  EXPECT_NE(undone, std::string::npos) << out;
  EXPECT_NE(redone, std::string::npos) << out;
  EXPECT_NE(help, std::string::npos) << out;
  EXPECT_LT(undone, redone);
  EXPECT_LT(redone, help);
  // A doubled backslash gives the game the line with one.
  EXPECT_NE(out.find("\\\\look\n"), std::string::npos) << out;
  EXPECT_NE(out.find("> look\n"), std::string::npos) << out;
}

// A text run resumed shows where it is: the note, then the status line.
TEST_F(SnapshotPlayerTest, AResumedTextRunShowsTheStatusLineItLeft) {
  dir_.Write("first.txt", "north\n");
  ASSERT_EQ(Play("--text --autosave", "", "first.txt").status, 0);
  dir_.Write("second.txt", "south\n");
  const Run run = Play("--text --resume", "", "second.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("[resumed where you left off]\n[status] SHINGLE BEACH"), 0u) << run.out;
  EXPECT_NE(run.out.find("[status] THE JETTY"), std::string::npos) << run.out;
}

// --json's command "undo" is the terminal's \undo: its note comes as rows,
// and the status line of the place undone to as its event.
TEST_F(SnapshotPlayerTest, JsonsUndoCommandIsThePlayersUndo) {
  dir_.Write("commands.txt",
             "{\"type\":\"key\",\"key\":\"ENTER\"}\n{\"type\":\"key\",\"key\":\"ENTER\"}\n"
             "{\"type\":\"line\",\"text\":\"north\"}\n{\"type\":\"command\",\"name\":\"undo\"}\n");
  const Run run = Play("--json", "", "commands.txt");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("{\"type\":\"row\",\"text\":\"[undone: north]\"}\n"
                         "{\"type\":\"status\",\"text\":\"THE JETTY"),
            std::string::npos)
      << run.out;
}

TEST_F(SnapshotPlayerTest, SavesGoToThePlayersDataFolderForTheGame) {
  dir_.Write("save.keys", "save\ngannet\n");
  dir_.Write("gannet.GAM", "a file of the user's, where saves went before");
  const struct {
    const char* environment;
    const char* args;
    const char* save;
  } cases[] = {
      {"", "", "data/vexal/demo/gannet.GAM"},
      {"HOME='" "@'" " XDG_DATA_HOME=", "", "home/.local/share/vexal/demo/gannet.GAM"},
      {"HOME='" "@'" " XDG_DATA_HOME=relative", "", "home/.local/share/vexal/demo/gannet.GAM"},
      {"", "--save-dir elsewhere", "elsewhere/gannet.GAM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save);
    std::string environment = c.environment;
    if (const std::size_t at = environment.find('@'); at != std::string::npos) {
      environment.replace(at, 1, (dir_.path() / "home").string());
    }
    const Run run = Play(std::string("--headless --keys save.keys ") + c.args, environment);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir_.Read(c.save).size(), 258u) << run.err;
    fs::remove(dir_.path() / c.save);
    EXPECT_EQ(dir_.Read("gannet.GAM"), "a file of the user's, where saves went before");
  }
}

TEST_F(SnapshotPlayerTest, TheUsageNamesTheSaveDirectory) {
  const Run help = Play("--help");
  EXPECT_NE(help.out.find("$XDG_DATA_HOME/vexal/"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("~/.local/share/vexal/GAME/"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("--resume"), std::string::npos) << help.out;
}

}  // namespace
}  // namespace vexal::test
