// Saved games on the software machine's DOS, in a directory of their own.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "machine/soft_machine.h"
#include "services/saved_games.h"
#include "support/child_process.h"
#include "support/not_a_file.h"
#include "support/forwarding_dos.h"
#include "support/temp_directory.h"
#include "support/test_front_end.h"

namespace vexal::services {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr std::uint16_t kName = 0x3000;
constexpr std::uint16_t kData = 0x4000;

// A DOS whose writes stop short after `limit` bytes, or fail outright: a
// full disk, a failing drive.
class FailingWrites final : public test::ForwardingDos {
 public:
  FailingWrites(platform::Dos& real, std::uint16_t limit, bool error)
      : ForwardingDos(real), limit_(limit), error_(error) {}
  platform::DosResult<std::uint16_t> WriteFile(platform::FileHandle h, std::span<const std::uint8_t> d) override {
    if (error_) return {.error = platform::DosError::kAccessDenied};
    return ForwardingDos::WriteFile(h, d.first(std::min<std::size_t>(d.size(), limit_)));
  }

 private:
  std::uint16_t limit_;
  bool error_;
};

class SavedGamesTest : public ::testing::Test {
 protected:
  test::TempDirectory dir_;
  test::TestFrontEnd front_end_;
  std::unique_ptr<machine::SoftMachine> machine_;
  std::unique_ptr<cpu::Vm> vm_ = std::make_unique<cpu::Vm>();
  // What the player would be told of the host's failures.
  std::vector<machine::WriteFailure> told_;

  SavedGamesTest() {
    machine::MachineConfig config;
    config.current_directory = dir_.path();
    config.drive_directories['S'] = dir_.path() / "saves";
    std::filesystem::create_directories(dir_.path() / "saves");
    config.write_failed = [this](const machine::WriteFailure& failure) { told_.push_back(failure); };
    machine_ = std::make_unique<machine::SoftMachine>(config, front_end_);
  }

  platform::Dos& dos() { return machine_->dos(); }

  void Args(const char* name, std::uint16_t length) {
    std::memcpy(&vm_->memory[kName], name, std::strlen(name) + 1);
    vm_->SetReg(kA0, kName);
    vm_->SetReg(kA1, kData);
    vm_->SetReg(1, length);
    vm_->SetReg(0, 0xAAAA5555);
    vm_->SetReg(7, 0x12345678);
  }
  std::string NameInMemory() { return reinterpret_cast<const char*>(&vm_->memory[kName]); }
  // The names in a folder of the test's directory, sorted.
  std::vector<std::string> Entries(const std::filesystem::path& relative) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / relative)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SavedGamesTest, SavesTheBlockUnderTheForcedName) {
  for (std::uint16_t i = 0; i < 300; ++i) vm_->memory[kData + i] = static_cast<std::uint8_t>(i * 3);
  const std::pair<const char*, const char*> names[] = {
      {"SAVE1", "SAVE1.GAM"}, {"SAVE1.DAT", "SAVE1.GAM"}, {".X", ".GAM"}, {"slot", "slot.GAM"}};
  for (const auto& [given, forced] : names) {
    Args(given, 300);
    SaveGame(*vm_, dos(), "");
    EXPECT_EQ(vm_->RegByte(7), 0) << given;
    EXPECT_EQ(vm_->Reg(7), 0x12345600u) << "only D7.b changes";
    EXPECT_EQ(vm_->RegWord(0), 300) << given;
    EXPECT_EQ(vm_->Reg(0) >> 16, 0xAAAAu);
    EXPECT_EQ(NameInMemory(), forced);
    const std::string file = dir_.Read(forced);
    ASSERT_EQ(file.size(), 300u) << given;
    EXPECT_EQ(static_cast<std::uint8_t>(file[299]), static_cast<std::uint8_t>(299 * 3));
  }
  Args("EMPTY", 0);
  SaveGame(*vm_, dos(), "");
  EXPECT_EQ(vm_->RegByte(7), 0);
  EXPECT_EQ(vm_->RegWord(0), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "EMPTY.GAM"));
}

TEST_F(SavedGamesTest, NamesThatLeaveTheSaveDirectoryAreRefused) {
  for (const char* name : {"..\\ESCAPE", "A:ESCAPE", "saves/ESCAPE", "..", "\\ESCAPE"}) {
    Args(name, 10);
    SaveGame(*vm_, dos(), "");
    EXPECT_EQ(vm_->RegByte(7), 0xFF) << name;
    EXPECT_EQ(vm_->RegWord(0), 0x5555) << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1) << "only saves/";
  // ".." is refused as a file name too, not only at the start.
  EXPECT_FALSE(IsPlainFileName("A..B"));
  EXPECT_TRUE(IsPlainFileName("A.GAM"));
}

TEST_F(SavedGamesTest, AFailedSaveKeepsThePreviousOne) {
  dir_.Write("SAVE1.GAM", "the previous save");
  for (const bool error : {false, true}) {
    FailingWrites failing(dos(), 100, error);
    Args("SAVE1", 300);
    SaveGame(*vm_, failing, "");
    EXPECT_EQ(vm_->RegByte(7), 0xFF) << error;
    EXPECT_EQ(vm_->RegWord(0), error ? 0x5555 : 100) << error;
    EXPECT_EQ(dir_.Read("SAVE1.GAM"), "the previous save") << error;
    EXPECT_EQ(Entries(""), (std::vector<std::string>{"SAVE1.GAM", "saves"})) << "no temporary is left: " << error;
  }
  // A save that succeeds replaces it.
  Args("save1", 5);
  std::memcpy(&vm_->memory[kData], "fresh", 5);
  SaveGame(*vm_, dos(), "");
  EXPECT_EQ(vm_->RegByte(7), 0);
  EXPECT_EQ(dir_.Read("SAVE1.GAM"), "fresh");  // the existing file, whatever its case
}

// What a game's folder can plant in the save directory against a save named
// EVIL: links at the old temporary's name and at the save's own name, to a
// file of the user's and to nowhere, a file of the user's that has the old
// temporary's name, and a directory or FIFO as the save. Nothing outside
// the folder is written, nothing planted is changed, and no temporary is
// left; a save whose name is held by anything but a file is refused as a
// file that cannot be created.
TEST_F(SavedGamesTest, APlantedNameIsNeverWrittenThroughOrTouched) {
  struct Case {
    const char* what;
    const char* name;  // in saves/
    void (*plant)(const fs::path& at);
    bool saved;
  };
  const auto to_victim = [](const fs::path& at) { fs::create_symlink("../victim", at); };
  const auto to_nowhere = [](const fs::path& at) { fs::create_symlink("../absent", at); };
  const Case cases[] = {
      {"a link to a file as the old temporary", "EVIL.$$$", to_victim, true},
      {"a link to nowhere as the old temporary", "evil.$$$", to_nowhere, true},
      {"the user's file of the old temporary's name", "EVIL.$$$",
       [](const fs::path& at) { std::ofstream(at) << "the user's own file"; }, true},
      {"a link to a file as the save", "EVIL.GAM", to_victim, false},
      {"a link to nowhere as the save", "evil.gam", to_nowhere, false},
      {"a directory as the save", "EVIL.GAM", [](const fs::path& at) { fs::create_directory(at); }, false},
      {"a FIFO as the save", "EVIL.GAM", [](const fs::path& at) { ::mkfifo(at.c_str(), 0600); }, false},
  };
  std::memcpy(&vm_->memory[kData], "the game's block", 16);
  for (const Case& c : cases) {
    fs::remove_all(dir_.path() / "saves");
    fs::create_directories(dir_.path() / "saves");
    dir_.Write("victim", "the user's own file");
    const fs::path planted = dir_.path() / "saves" / c.name;
    c.plant(planted);
    const auto kind = fs::symlink_status(planted).type();

    Args("EVIL", 16);
    SaveGame(*vm_, dos(), "S:");
    EXPECT_EQ(vm_->RegByte(7), c.saved ? 0 : 0xFF) << c.what;
    EXPECT_EQ(vm_->RegWord(0), c.saved ? 16 : 0x5555) << c.what;
    EXPECT_EQ(dir_.Read("victim"), "the user's own file") << c.what;
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.path() / "absent"))) << c.what;
    EXPECT_EQ(fs::symlink_status(planted).type(), kind) << c.what;
    if (kind == fs::file_type::regular) {
      EXPECT_EQ(dir_.Read(planted), "the user's own file") << c.what;
    }
    std::vector<std::string> expected{c.name};
    if (c.saved) expected.push_back("EVIL.GAM");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("saves"), expected) << c.what;
    if (c.saved) {
      EXPECT_EQ(dir_.Read("saves/EVIL.GAM"), "the game's block") << c.what;
    }
  }
}

// The game is told that its save failed; the player is told, once, which
// file or directory the host failed and why. A DOS in front that fails the
// writes itself has nothing of the host's to tell.
TEST_F(SavedGamesTest, ASaveTheHostFailsToldWithThePathAndTheCause) {
  struct Case {
    const char* what;
    void (*make)(const fs::path& saves);
    const char* path;  // under the test's directory; empty: nothing is told
    bool in_directory;
    std::string cause;
  };
  const Case cases[] = {
      {"a directory as the save", [](const fs::path& saves) { fs::create_directory(saves / "GAME1.GAM"); },
       "saves/GAME1.GAM", false, "it is not a regular file"},
      {"a FIFO as the save", [](const fs::path& saves) { ::mkfifo((saves / "game1.gam").c_str(), 0600); },
       "saves/game1.gam", false, "it is not a regular file"},
      {"the save directory removed", [](const fs::path& saves) { fs::remove_all(saves); }, "saves", true,
       std::generic_category().message(ENOENT)},
      {"a save that succeeds", [](const fs::path&) {}, "", false, ""},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_.path() / "saves");
    fs::create_directories(dir_.path() / "saves");
    c.make(dir_.path() / "saves");
    told_.clear();
    Args("GAME1", 16);
    SaveGame(*vm_, dos(), "S:");
    EXPECT_EQ(vm_->RegByte(7), *c.path == '\0' ? 0 : 0xFF) << c.what;
    if (*c.path == '\0') {
      EXPECT_TRUE(told_.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(told_.size(), 1u) << c.what;
    EXPECT_EQ(told_[0].path, dir_.path() / c.path) << c.what;
    EXPECT_EQ(told_[0].in_directory, c.in_directory) << c.what;
    EXPECT_EQ(told_[0].cause, c.cause) << c.what;
  }
  told_.clear();
  for (const bool error : {false, true}) {
    FailingWrites failing(dos(), 10, error);
    Args("GAME2", 300);
    SaveGame(*vm_, failing, "S:");
    EXPECT_EQ(vm_->RegByte(7), 0xFF) << error;
  }
  EXPECT_TRUE(told_.empty());
}

// A disk that takes no more: here a limit on the size of the files the
// process may write, whose signal is ignored, so that the write beyond it
// only comes up short with the host's errno, as on a full disk.
TEST_F(SavedGamesTest, ASaveCutShortByTheHostIsToldWithTheCause) {
  test::ChildProcess child(20, [&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{.rlim_cur = 40, .rlim_max = RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 3;
    Args("GAME3", 300);
    SaveGame(*vm_, dos(), "S:");
    if (vm_->RegByte(7) != 0xFF || told_.size() != 1) return 1;
    const bool right = told_[0].path == dir_.path() / "saves" && told_[0].in_directory &&
                       told_[0].cause == std::generic_category().message(EFBIG);
    return right && Entries("saves").empty() ? 0 : 2;
  });
  EXPECT_EQ(child.Wait(), 0);
}

// A load takes a regular file in the save directory or nothing: a link
// (to a file of the user's, to a device, to nowhere), a directory or a FIFO
// fails as a missing file does, at once, and the memory keeps its bytes.
TEST_F(SavedGamesTest, ALoadReadsOnlyARegularFileOfTheSaveDirectory) {
  dir_.Write("secret", "the user's own file");
  std::vector<test::NotAFile> cases = {
      {"a link to a file", [](const fs::path& at) { fs::create_symlink("../secret", at); }},
      {"a link to nowhere", [](const fs::path& at) { fs::create_symlink("../absent", at); }},
  };
  cases.insert(cases.end(), std::begin(test::kNotFiles), std::end(test::kNotFiles));
  for (const test::NotAFile& c : cases) {
    const fs::path planted = dir_.path() / "saves" / "EVIL.GAM";
    fs::remove_all(planted);
    c.make(planted);
    // In a child with an alarm: a load that waited on the FIFO would
    // otherwise hang the tests.
    const int status = test::RunInChild(5, [&] {
      Args("EVIL", 16);
      std::memset(&vm_->memory[kData], 0x77, 16);
      LoadGame(*vm_, dos(), "S:");
      if (vm_->RegByte(7) != 0xFF || vm_->RegWord(0) != 0) return 1;
      return std::all_of(&vm_->memory[kData], &vm_->memory[kData + 16], [](std::uint8_t b) { return b == 0x77; }) ? 0
                                                                                                                   : 2;
    });
    EXPECT_EQ(status, 0) << c.what;
  }
}

// Four players share one save directory and one save name, each saving
// blocks of its own and loading, many times over. Every load that succeeds
// finds one whole block of one player's: its header names the player and
// the save, and every byte after it is that save's.
TEST_F(SavedGamesTest, PlayersSharingASaveNeverTearIt) {
  constexpr unsigned kPlayers = 4;
  constexpr unsigned kRounds = 60;
  constexpr std::uint16_t kLength = 20000;
  const auto fill = [](std::uint8_t* block, unsigned player, unsigned round) {
    block[0] = static_cast<std::uint8_t>(player);
    block[1] = static_cast<std::uint8_t>(round);
    std::uint32_t x = player * 7919u + round * 104729u + 1;
    for (unsigned i = 2; i < kLength; ++i) {
      x = x * 1664525u + 1013904223u;
      block[i] = static_cast<std::uint8_t>(x >> 24);
    }
  };
  std::vector<std::unique_ptr<test::ChildProcess>> players;
  for (unsigned player = 0; player < kPlayers; ++player) {
    players.push_back(std::make_unique<test::ChildProcess>(20, [&, player] {
      // A machine of its own, as a player process has.
      test::TestFrontEnd front_end;
      machine::MachineConfig config;
      config.current_directory = dir_.path();
      config.drive_directories['S'] = dir_.path() / "saves";
      machine::SoftMachine machine(config, front_end);
      auto vm = std::make_unique<cpu::Vm>();
      std::vector<std::uint8_t> expected(kLength);
      unsigned loaded = 0;
      for (unsigned round = 0; round < kRounds; ++round) {
        fill(&vm->memory[kData], player, round);
        std::memcpy(&vm->memory[kName], "SHARED", 7);
        vm->SetReg(kA0, kName);
        vm->SetReg(kA1, kData);
        vm->SetReg(1, kLength);
        SaveGame(*vm, machine.dos(), "S:");
        if (vm->RegByte(7) != 0) return 3;  // a save of its own never fails
        for (unsigned load = 0; load < 2; ++load) {
          std::memset(&vm->memory[kData], 0, kLength);
          std::memcpy(&vm->memory[kName], "SHARED", 7);
          vm->SetReg(kA0, kName);
          vm->SetReg(kA1, kData);
          vm->SetReg(1, kLength);
          LoadGame(*vm, machine.dos(), "S:");
          if (vm->RegByte(7) != 0) return 3;
          const std::uint8_t* block = &vm->memory[kData];
          if (vm->RegWord(0) != kLength || block[0] >= kPlayers || block[1] >= kRounds) return 1;
          fill(expected.data(), block[0], block[1]);
          if (std::memcmp(block, expected.data(), kLength) != 0) return 1;
          ++loaded;
        }
      }
      return loaded == 0 ? 2 : 0;
    }));
  }
  for (unsigned player = 0; player < kPlayers; ++player) {
    EXPECT_EQ(players[player]->Wait(), 0) << "player " << player << ": 1 a torn load, 2 no load, 3 a failed save";
  }
  EXPECT_EQ(Entries("saves"), (std::vector<std::string>{"SHARED.GAM"})) << "no temporary is left";
}

TEST_F(SavedGamesTest, LoadsWhatWasSaved) {
  Args("GONE", 10);
  std::memset(&vm_->memory[kData], 0x77, 20);
  LoadGame(*vm_, dos(), "");
  EXPECT_EQ(vm_->RegByte(7), 0xFF);
  EXPECT_EQ(vm_->RegWord(0), 0);
  EXPECT_EQ(vm_->memory[kData], 0x77);
  EXPECT_EQ(NameInMemory(), "GONE.GAM");

  dir_.Write("SHORT.GAM", "abc");
  Args("SHORT.XYZ", 10);
  LoadGame(*vm_, dos(), "");
  EXPECT_EQ(vm_->RegByte(7), 0);
  EXPECT_EQ(vm_->RegWord(0), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&vm_->memory[kData]), 4), "abc\x77");

  // A block past the top of memory goes on at 0x0000.
  dir_.Write("WRAP.GAM", "wxyz");
  Args("WRAP", 4);
  vm_->SetReg(kA1, 0xFFFE);
  LoadGame(*vm_, dos(), "");
  EXPECT_EQ(vm_->RegWord(0), 4);
  EXPECT_EQ(vm_->memory[0xFFFF], 'x');
  EXPECT_EQ(vm_->memory[0x0001], 'z');
}

TEST_F(SavedGamesTest, TheSaveDirectoryHoldsTheSaves) {
  Args("SLOT", 4);
  SaveGame(*vm_, dos(), "S:");
  EXPECT_EQ(vm_->RegByte(7), 0);
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "saves" / "SLOT.GAM"));
  Args("SLOT", 4);
  LoadGame(*vm_, dos(), "S:");
  EXPECT_EQ(vm_->RegByte(7), 0);
}

}  // namespace
}  // namespace vexal::services
