// Saved games on the software machine's DOS, in a directory of their own.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "machine/soft_machine.h"
#include "services/saved_games.h"
#include "support/temp_directory.h"
#include "support/test_front_end.h"

namespace vexal::services {
namespace {

constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr std::uint16_t kName = 0x3000;
constexpr std::uint16_t kData = 0x4000;

// A DOS whose writes stop short after `limit` bytes, or fail outright: a
// full disk, a failing drive.
class FailingWrites final : public platform::Dos {
 public:
  FailingWrites(platform::Dos& real, std::uint16_t limit, bool error) : real_(real), limit_(limit), error_(error) {}
  bool ResizeMemoryBlock(std::uint16_t p) override { return real_.ResizeMemoryBlock(p); }
  void SetBreakHandler(BreakHandler h) override { real_.SetBreakHandler(std::move(h)); }
  void SetCriticalErrorHandler(CriticalErrorHandler h) override { real_.SetCriticalErrorHandler(std::move(h)); }
  platform::DosResult<platform::FileHandle> OpenFile(std::string_view n, platform::OpenMode m) override {
    return real_.OpenFile(n, m);
  }
  platform::DosResult<platform::FileHandle> CreateFile(std::string_view n) override { return real_.CreateFile(n); }
  platform::DosResult<std::uint16_t> ReadFile(platform::FileHandle h, std::span<std::uint8_t> b) override {
    return real_.ReadFile(h, b);
  }
  platform::DosResult<std::uint16_t> WriteFile(platform::FileHandle h, std::span<const std::uint8_t> d) override {
    if (error_) return {.error = platform::DosError::kAccessDenied};
    return real_.WriteFile(h, d.first(std::min<std::size_t>(d.size(), limit_)));
  }
  platform::DosResult<std::uint32_t> SeekFile(platform::FileHandle h, platform::SeekOrigin o, std::int32_t f) override {
    return real_.SeekFile(h, o, f);
  }
  platform::DosError CloseFile(platform::FileHandle h) override { return real_.CloseFile(h); }
  platform::DosError DeleteFile(std::string_view n) override { return real_.DeleteFile(n); }
  platform::DosError RenameFile(std::string_view a, std::string_view b) override { return real_.RenameFile(a, b); }
  std::optional<std::uint8_t> DirectConsoleInput() override { return real_.DirectConsoleInput(); }
  void DirectConsoleOutput(std::uint8_t c) override { real_.DirectConsoleOutput(c); }
  std::uint8_t DirectInputNoEcho() override { return real_.DirectInputNoEcho(); }
  std::optional<std::uint8_t> FlushKeyboardThenInput(platform::ConsoleInput t) override {
    return real_.FlushKeyboardThenInput(t);
  }
  void PrintString(std::string_view t) override { real_.PrintString(t); }
  platform::DosTime GetTimeOfDay() override { return real_.GetTimeOfDay(); }
  [[noreturn]] void EndProcess(std::uint8_t s) override {
    real_.EndProcess(s);
    throw platform::ProcessEnded(s);
  }

 private:
  platform::Dos& real_;
  std::uint16_t limit_;
  bool error_;
};

class SavedGamesTest : public ::testing::Test {
 protected:
  test::TempDirectory dir_;
  test::TestFrontEnd front_end_;
  std::unique_ptr<machine::SoftMachine> machine_;
  std::unique_ptr<cpu::Vm> vm_ = std::make_unique<cpu::Vm>();

  SavedGamesTest() {
    machine::MachineConfig config;
    config.current_directory = dir_.path();
    config.drive_directories['S'] = dir_.path() / "saves";
    std::filesystem::create_directories(dir_.path() / "saves");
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
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "SAVE1.$$$")) << error;
  }
  // A save that succeeds replaces it.
  Args("save1", 5);
  std::memcpy(&vm_->memory[kData], "fresh", 5);
  SaveGame(*vm_, dos(), "");
  EXPECT_EQ(vm_->RegByte(7), 0);
  EXPECT_EQ(dir_.Read("SAVE1.GAM"), "fresh");  // the existing file, whatever its case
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
