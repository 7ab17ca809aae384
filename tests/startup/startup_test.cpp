// Start-up from game files on disk to the first instruction, and the ways a
// run ends, on the software machine with a test front end.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "machine/soft_machine.h"
#include "platform/process_ended.h"
#include "startup/messages.h"
#include "startup/system.h"
#include "support/child_process.h"
#include "support/full_disk.h"
#include "support/not_a_file.h"
#include "support/glyph_art.h"
#include "support/picture_records.h"
#include "support/temp_directory.h"
#include "support/test_front_end.h"
#include "support/test_program.h"

namespace vexal::startup {
namespace {

// A video BIOS whose pixels never read back: a machine without an EGA.
class NoEgaVideoBios final : public platform::VideoBios {
 public:
  explicit NoEgaVideoBios(platform::VideoBios& real) : real_(real) {}
  std::uint8_t GetVideoMode() override { return real_.GetVideoMode(); }
  void SetVideoMode(std::uint8_t mode) override { real_.SetVideoMode(mode); }
  void WritePixel(std::uint8_t, std::uint16_t, std::uint16_t, std::uint8_t) override {}
  std::uint8_t ReadPixel(std::uint8_t, std::uint16_t, std::uint16_t) override { return 0; }
  std::uint16_t ReadBiosDataWord(std::uint16_t offset) override { return real_.ReadBiosDataWord(offset); }

 private:
  platform::VideoBios& real_;
};

std::string Bytes(std::size_t count, char fill) { return std::string(count, fill); }

class StartupTest : public ::testing::Test {
 protected:
  test::TempDirectory dir_;
  std::ostringstream out_;
  std::ostringstream diagnostics_;
  test::TestFrontEnd front_end_;
  machine::MachineConfig config_;
  std::unique_ptr<machine::SoftMachine> machine_;
  std::unique_ptr<NoEgaVideoBios> no_ega_;
  std::unique_ptr<System> system_;
  std::optional<unsigned> prompt_limit_;  // the run's disk_prompt_limit

  StartupTest() {
    config_.current_directory = dir_.path();
    // The title picture is on both disks, and both are in drive A.
    config_.drive_directories['A'] = dir_.path() / "floppy";
    const std::vector<std::uint8_t> title = test::PlainPicture(160, 200, 0x30);
    dir_.Write("floppy/DISK1.PIX", std::string(title.begin(), title.end()));
    dir_.Write("floppy/DISK2.PIX", std::string(title.begin(), title.end()));
    front_end_.AnswerAnyKeyWaits({.ascii = ' ', .scan = 0x39});
    config_.standard_output = &out_;
    config_.start_time = {10, 20, 30, 40};
  }

  void WriteGame(const std::string& program, const std::string& subdirectory = "") {
    const test::TestProgram image(program);
    // Ten bytes of index, and the rest of a short file left alone: the
    // title picture's entries stay 0, on both disks at offset 0.
    dir_.Write(subdirectory + "vexal4", Bytes(10, 'i'));
    dir_.Write(subdirectory + "VEXAL2", Bytes(5000, 't'));  // longer than its 3,360 bytes
    dir_.Write(subdirectory + "VEXAL3", "message text");
    dir_.Write(subdirectory + "VEXAL1", std::string(image.image().begin(), image.image().end()));
  }

  void Make(std::string tail, std::optional<std::uint16_t> seed = std::nullopt, bool without_ega = false,
            std::optional<PicturePaths> picture_paths = std::nullopt) {
    machine_ = std::make_unique<machine::SoftMachine>(config_, front_end_);
    platform::Platform platform = machine_->platform();
    SystemOptions options;
    options.command_tail = std::move(tail);
    options.picture_paths = std::move(picture_paths);
    options.seed = seed;
    options.max_instructions = 10'000;
    options.diagnostics = &diagnostics_;
    options.disk_prompt_limit = prompt_limit_;
    if (without_ega) {
      no_ega_ = std::make_unique<NoEgaVideoBios>(machine_->video_bios());
      platform_ = std::make_unique<platform::Platform>(platform::Platform{
          platform.dos, *no_ega_, platform.keyboard_bios, platform.printer_bios, platform.mouse_driver,
          platform.ega, platform.hints, platform.text_mirror});
    } else {
      platform_ = std::make_unique<platform::Platform>(platform);
    }
    system_ = std::make_unique<System>(*platform_, options);
  }

  // Runs start-up and the cycle; the exit status, or -1 at the instruction limit.
  int RunToEnd() {
    try {
      system_->Run();
    } catch (const platform::ProcessEnded& ended) {
      return ended.exit_status();
    }
    return -1;
  }

  // Starts a game and draws "abcdef" with the printer echo on, calling
  // `after_ab` after the "ab": a printer that fails in the meantime is given
  // up with one prompt, and the text goes on on the screen.
  void ExpectPrinterGivenUpAfterAb(const std::function<void()>& after_ab = {}) {
    WriteGame("startup_loop");
    Make(" ");
    system_->Startup();
    std::vector<std::string> prompts;
    front_end_.before_answer = [&] {
      const std::uint16_t page = system_->console().screen().display_page();
      const auto start = static_cast<std::uint16_t>(system_->console().screen().text_cursor() - 68);
      prompts.push_back(test::ScreenArt(machine_->ega(), page, start, 68));
    };
    console::Console& console = system_->console();
    console.output().set_printer_echo(true);
    for (char c : std::string("ab")) console.DrawChar(static_cast<std::uint8_t>(c));
    if (after_ab) after_ab();
    for (char c : std::string("cdef")) console.DrawChar(static_cast<std::uint8_t>(c));
    EXPECT_FALSE(console.output().printer_echo());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0], test::GlyphArt("Printer failure - reverting to no printer output. Please press a key"));
    // The prompt is gone, "abcdef" stands.
    EXPECT_EQ(test::ScreenArt(machine_->ega(), console.screen().display_page(), 23 * 1120, 6),
              test::GlyphArt("abcdef"));
  }

  std::unique_ptr<platform::Platform> platform_;
};

TEST_F(StartupTest, LoadsTheGameAndGivesTheProcessorItsState) {
  WriteGame("startup_loop");
  Make(" ");
  system_->Startup();
  const MemoryRegions& regions = system_->regions();
  cpu::Vm& vm = system_->vm();

  EXPECT_EQ(regions.picture_index[9], 'i');
  EXPECT_EQ(regions.picture_index[10], 0);  // a short file leaves the rest alone
  EXPECT_EQ(regions.message_tree.back(), 't');  // a long one is cut at the maximum
  EXPECT_EQ(std::string(regions.message_text.begin(), regions.message_text.begin() + 12), "message text");
  EXPECT_EQ(vm.Read16(0x40), 0x60FE);  // bra.s to itself
  EXPECT_TRUE(std::equal(regions.restart_copy.begin(), regions.restart_copy.end(), vm.memory.begin() + 0x40));

  for (unsigned r = 0; r < 15; ++r) EXPECT_EQ(vm.Reg(r), 0u) << "register " << r;
  EXPECT_EQ(vm.Reg(cpu::kA7), 0xFFEFu);
  EXPECT_EQ(vm.pc, 0x40);
  EXPECT_EQ(vm.ccr, 0);
  EXPECT_EQ(vm.line_f_routine, 0);

  // (seconds * 256 + hundredths) + (hours * 256 + minutes), read after the
  // title's retraces have moved the clock on a few hundredths.
  const auto hundredths = static_cast<unsigned>(front_end_.clock().now_us() / 10'000);
  ASSERT_LT(40 + hundredths, 100u);
  EXPECT_EQ(system_->seed(), (30 * 256 + 40 + hundredths) + (10 * 256 + 20));
  EXPECT_EQ(system_->crtc_index_port(), 0x3D4);
  EXPECT_EQ(system_->input_status_port(), 0x3DA);
  EXPECT_EQ(system_->saved_video_mode(), 0x03);
  EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x10);
  EXPECT_FALSE(system_->mouse_in_use());
  // "Pondering..." on row 9, and fourteen carriage returns to row 23.
  EXPECT_EQ(test::ScreenArt(machine_->ega(), 0, 9 * 1120, 12), test::GlyphArt("Pondering..."));
  EXPECT_EQ(system_->console().screen().text_cursor(), 23 * 1120);
  EXPECT_EQ(out_.str(), "");

  // The title was shown on the second page until a key, in its palette,
  // and that page is clear again.
  EXPECT_EQ(front_end_.any_key_waits_answered(), 1u);
  const auto& frames = front_end_.frames();
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const test::PresentedFrame& f) {
    return f.start_offset == platform::kPageBytes && f.palette[1] == 0x24;
  }));
  EXPECT_EQ(frames.back().start_offset, 0);
  for (unsigned k = 0; k < 4; ++k) {
    for (std::uint16_t at = 0x8000; at < 0x8000 + 28000; ++at) ASSERT_EQ(machine_->ega().PlaneByte(k, at), 0) << k;
  }
}

TEST_F(StartupTest, GameFilesComeFromTheFirstPicturePathsDirectory) {
  WriteGame("startup_loop", "Game/");
  Make(" game\\disk1.pix,other,/m", 1234);
  system_->Startup();
  EXPECT_EQ(system_->vm().Read16(0x40), 0x60FE);
  EXPECT_EQ(system_->command_tail().picture_path1, "game\\disk1.pix");
  EXPECT_TRUE(system_->mouse_in_use());
  EXPECT_EQ(system_->seed(), 1234);
}

TEST_F(StartupTest, PicturePathsHandedOverStayWholeAndTheTailGivesTheSwitch) {
  // A host folder's name may hold what the tail would split at.
  WriteGame("startup_loop", "My Game, v2/");
  Make(" /m", 1234, false, PicturePaths{"my game, v2/DISK1.PIX", "my game, v2/DISK2.PIX"});
  system_->Startup();
  EXPECT_EQ(system_->vm().Read16(0x40), 0x60FE);
  EXPECT_EQ(system_->command_tail().picture_path1, "my game, v2/DISK1.PIX");
  EXPECT_EQ(system_->command_tail().picture_path2, "my game, v2/DISK2.PIX");
  EXPECT_TRUE(system_->mouse_in_use());
  EXPECT_EQ(diagnostics_.str(), "");
}

TEST_F(StartupTest, MissingGameFileEndsTheRunAndSaysWhich) {
  WriteGame("startup_loop");
  std::filesystem::remove(dir_.path() / "VEXAL3");
  Make(" ");
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(out_.str(), "Input file absent/corrupt.\r\r");
  EXPECT_NE(diagnostics_.str().find("VEXAL3"), std::string::npos) << diagnostics_.str();
  EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x03);
}

// A game file that is not a file (a FIFO, a device, a directory) fails as
// one that cannot be read, and at once: a FIFO that made the open wait
// would stop start-up for ever.
TEST_F(StartupTest, AGameFileThatIsNoFileEndsTheRunAsAnUnreadableOne) {
  for (const test::NotAFile& c : test::kNotFiles) {
    WriteGame("startup_loop");
    std::filesystem::remove(dir_.path() / "VEXAL3");
    c.make(dir_.path() / "VEXAL3");
    Make(" ");
    // In a child with an alarm, so that a start-up that waits fails the
    // test instead of hanging it.
    const int status = test::RunInChild(10, [&] {
      if (RunToEnd() != 0) return 1;
      if (out_.str() != "Input file absent/corrupt.\r\r") return 2;
      return diagnostics_.str().find("VEXAL3") == std::string::npos ? 3 : 0;
    });
    EXPECT_EQ(status, 0) << c.what << " (1 the exit status, 2 the message, 3 the file named)";
    std::filesystem::remove_all(dir_.path() / "VEXAL3");
  }
}

// /proc/self/mem opens as a regular file and fails every read at offset 0
// with EIO, as a failing disk does: the disk-error prompt, and each retry
// opens the file afresh, so a good disk put in at the prompt is read.
TEST_F(StartupTest, AGameFileTheDiskFailsToReadIsAskedForAndReadAfresh) {
  WriteGame("startup_loop");
  std::filesystem::remove(dir_.path() / "VEXAL3");
  std::filesystem::create_symlink("/proc/self/mem", dir_.path() / "VEXAL3");
  std::vector<std::string> prompts;
  front_end_.before_answer = [&] {
    const std::uint16_t page = system_->console().screen().display_page();
    const auto start = static_cast<std::uint16_t>(system_->console().screen().text_cursor() - 46);
    prompts.push_back(test::ScreenArt(machine_->ega(), page, start, 46));
    if (prompts.size() == 3) {  // the title's key, then two disk prompts
      std::filesystem::remove(dir_.path() / "VEXAL3");
      dir_.Write("VEXAL3", "message text");
    }
  };
  Make(" ");
  system_->Startup();
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[1], test::GlyphArt("Disc error - reset floppy disc and press a key"));
  EXPECT_EQ(prompts[2], prompts[1]);
  const auto& text = system_->regions().message_text;
  EXPECT_EQ(std::string(text.begin(), text.begin() + 12), "message text");
  EXPECT_EQ(system_->vm().pc, 0x40);
}

// Where nobody can change a disk, a disk that keeps failing is given up
// after the prompts a missing picture disk gets: status 1, and the file
// named. So for a game file and for a picture file.
TEST_F(StartupTest, AHeadlessRunGivesUpOnAFailingDiskAfterItsPrompts) {
  struct Case {
    const char* file;  // made a link to /proc/self/mem
    const char* named;
  };
  const Case cases[] = {{"VEXAL3", "VEXAL3"}, {"floppy/DISK2.PIX", "A:\\DISK2.PIX"}};
  for (const Case& c : cases) {
    WriteGame("startup_loop");
    const std::vector<std::uint8_t> title = test::PlainPicture(160, 200, 0x30);
    dir_.Write("floppy/DISK2.PIX", std::string(title.begin(), title.end()));
    std::filesystem::remove(dir_.path() / c.file);
    std::filesystem::create_symlink("/proc/self/mem", dir_.path() / c.file);
    prompt_limit_ = 3;
    diagnostics_.str("");
    out_.str("");
    unsigned waits = 0;
    front_end_.before_answer = [&] { ++waits; };
    Make(" ");
    EXPECT_EQ(RunToEnd(), 1) << c.file;
    // Three disk prompts; the title's own key comes first for VEXAL3.
    EXPECT_EQ(waits, std::string(c.file) == "VEXAL3" ? 4u : 3u) << c.file;
    EXPECT_NE(diagnostics_.str().find(c.named), std::string::npos) << diagnostics_.str();
    EXPECT_NE(diagnostics_.str().find("read fault"), std::string::npos) << diagnostics_.str();
    EXPECT_NE(diagnostics_.str().find("after 3 prompts"), std::string::npos) << diagnostics_.str();
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x03);
    std::filesystem::remove(dir_.path() / c.file);
  }
}

TEST_F(StartupTest, RefusedMemoryLeavesTheVideoModeAlone) {
  config_.memory_limit_paragraphs = 25314;
  WriteGame("startup_loop");
  Make(" ");
  machine_->video_bios().SetVideoMode(0x07);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(out_.str(), "Insufficient memory available from DOS\r\n");
  EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x07);
}

TEST_F(StartupTest, NoEgaEndsTheRunWithTheModeRestored) {
  WriteGame("startup_loop");
  Make(" ", std::nullopt, /*without_ega=*/true);
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(out_.str(), "Unable to locate EGA device.\r\nPlease use text only version.\r\n");
  EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x03);
}

TEST_F(StartupTest, QuitRestoresTheModeAndOverwritesMemory) {
  WriteGame("startup_quit");
  Make(" ");
  EXPECT_EQ(RunToEnd(), 0);
  const cpu::Vm& vm = system_->vm();
  EXPECT_EQ(vm.Read16(0x8000), 0);
  EXPECT_EQ(vm.Read16(0x40), 0);
  EXPECT_EQ(vm.Read16(0xFFF0), 0x5678);  // the top 64 bytes are kept
  EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x03);
}

TEST_F(StartupTest, AbortsDrawTheirMessage) {
  WriteGame("startup_abort");
  Make(" ");
  EXPECT_EQ(RunToEnd(), 1);
  EXPECT_EQ(test::ScreenArt(machine_->ega(), 0, 23 * 1120, 27),
            test::GlyphArt("Dubious moth, exec aborted."));
  EXPECT_EQ(machine_->video_bios().GetVideoMode(), 0x10);  // not restored

  WriteGame("startup_fish");
  Make(" ");
  EXPECT_EQ(RunToEnd(), 0);
  EXPECT_EQ(test::ScreenArt(machine_->ega(), 0, 23 * 1120, 24),
            test::GlyphArt("Frivolous fish detected."));
}

TEST_F(StartupTest, ADriveWithoutADiskIsAskedForUntilItIsReady) {
  // The title is read from drive A:, whose door is open at first.
  bool ready = false;
  config_.drive_ready = [&](char drive) { return drive != 'A' || ready; };
  std::vector<std::string> prompts;
  front_end_.before_answer = [&] {
    const std::uint16_t page = system_->console().screen().display_page();
    // The prompt ends at the text cursor.
    const auto start = static_cast<std::uint16_t>(system_->console().screen().text_cursor() - 46);
    prompts.push_back(test::ScreenArt(machine_->ega(), page, start, 46));
    if (prompts.size() == 2) ready = true;  // the disk goes in at the second prompt
  };
  WriteGame("startup_loop");
  Make(" ");
  system_->Startup();
  // Two disk prompts, then the title's own wait for a key.
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[0], test::GlyphArt("Disc error - reset floppy disc and press a key"));
  EXPECT_EQ(prompts[1], prompts[0]);
  EXPECT_EQ(system_->vm().pc, 0x40);
}

TEST_F(StartupTest, AFailingPrinterIsGivenUpWithOnePrompt) {
  machine::PrinterCondition condition = machine::PrinterCondition::kReady;
  std::ostringstream printed;
  config_.printer = &printed;
  config_.printer_condition = [&] { return condition; };
  ExpectPrinterGivenUpAfterAb([&] { condition = machine::PrinterCondition::kOffLine; });
  EXPECT_EQ(printed.str(), "ab");
}

// A printer file that cannot be written (a full disk) fails like a printer
// that goes off line; the printer shows an I/O error from then on.
TEST_F(StartupTest, APrinterFileThatCannotBeWrittenIsGivenUpWithOnePrompt) {
  test::FullDisk disk(2);
  std::ostream printer(&disk);
  int broke = 0;
  config_.printer = &printer;
  config_.printer_broke = [&](const std::string&) { ++broke; };
  ExpectPrinterGivenUpAfterAb();
  EXPECT_EQ(disk.kept(), "ab");
  EXPECT_EQ(broke, 1);
  EXPECT_EQ(machine_->printer_bios().Status(), platform::printer_status::kIoError);
}

TEST_F(StartupTest, InstructionLimitReturnsToTheCaller) {
  WriteGame("startup_loop");
  Make(" ");
  EXPECT_EQ(RunToEnd(), -1);
  EXPECT_EQ(system_->vm().instructions, 10'000u);
}

}  // namespace
}  // namespace vexal::startup
