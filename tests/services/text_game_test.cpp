// A game that only talks, run from its files: the program image assembled
// with GNU as, the messages compiled by the message compiler. Its text is
// checked on the screen, pixel by pixel, and on the printer, byte by byte.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

#include "cpu/cycle.h"
#include "machine/soft_machine.h"
#include "machine/virtual_clock.h"
#include "message_writer.h"
#include "platform/process_ended.h"
#include "startup/system.h"
#include "support/glyph_art.h"
#include "support/temp_directory.h"
#include "support/test_program.h"

namespace vexal::services {
namespace {

constexpr std::string_view kMessages = R"(
[0]
^the cat.it sat^
[1]
you see @ here.^
[2]
row^
[3]
west of house^
)";

constexpr std::uint16_t kRowBytes = 1120;

// Someone who presses a key whenever the game reads the console, and only
// then: keys typed earlier would go into the type-ahead ring instead.
class PromptAnswerer final : public machine::FrontEnd {
 public:
  std::uint64_t NowMicroseconds() override { return clock_.now_us(); }
  void SleepUntil(std::uint64_t time_us) override { clock_.SleepUntil(time_us); }
  void PresentFrame(const machine::Frame&) override {}
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override {
    if (reason == machine::InputPoll::kConsoleInput) input.PushKey({' ', 0x39});
  }

 private:
  machine::VirtualClock clock_;
};

TEST(TextGame, TextReachesTheScreenAndThePrinter) {
  test::TempDirectory dir;
  const make::CompiledMessages messages = make::CompileMessageSource(kMessages);
  ASSERT_FALSE(messages.error);
  ASSERT_FALSE(make::WriteMessageFiles(dir.path(), messages.files));
  const test::TestProgram program("text_game");
  dir.Write("VEXAL1", std::string(program.image().begin(), program.image().end()));
  dir.Write("vexal4", std::string(256, '\xFF'));  // no pictures

  std::ostringstream printer;
  std::ostringstream out;
  machine::MachineConfig config;
  config.current_directory = dir.path();
  config.standard_output = &out;
  config.printer = &printer;
  PromptAnswerer front_end;
  auto machine = std::make_unique<machine::SoftMachine>(config, front_end);
  platform::Platform platform = machine->platform();
  startup::SystemOptions options;
  options.command_tail = " ";
  options.seed = 1;
  auto system = std::make_unique<startup::System>(platform, options);

  // Look at the screen just before the game quits and the mode is restored.
  std::string status_row;
  std::string bottom_rows;
  std::string top_row;
  std::vector<std::uint8_t> results;
  int status = -1;
  try {
    system->Startup();
    system->vm().budget = 1'000'000;
    system->vm().instructions = 0;
    // Run up to the quit service: the program ends with it.
    const std::uint16_t quit_at = static_cast<std::uint16_t>(program.Symbol("result") - 2);
    while (system->vm().pc != quit_at) cpu::Step(system->vm());
    const std::uint16_t page = system->console().screen().display_page();
    status_row = test::ScreenArt(machine->ega(), page, 0, 13);
    // Rows 1 and 2 lie under the menu bar, which every scroll draws.
    top_row = test::ScreenArt(machine->ega(), page, 3 * kRowBytes, 20);
    bottom_rows = test::ScreenArt(machine->ega(), page, 23 * kRowBytes, 3) +
                  test::ScreenArt(machine->ega(), page, 24 * kRowBytes, 3);
    // Quit overwrites memory: read the results first.
    for (const char* label : {"result", "stopped", "stopped_again"}) {
      results.push_back(system->vm().memory[program.Symbol(label)]);
    }
    cpu::Step(system->vm());
  } catch (const platform::ProcessEnded& ended) {
    status = ended.exit_status();
  }
  EXPECT_EQ(status, 0);
  // SetPrinter succeeded; the message stopped at its placeholder, then ended.
  EXPECT_EQ(results, (std::vector<std::uint8_t>{0x00, 0xFF, 0x00}));

  EXPECT_EQ(status_row, test::GlyphArt("WEST OF HOUSE"));
  EXPECT_EQ(bottom_rows, test::GlyphArt("Row") + test::GlyphArt("   "));
  EXPECT_EQ(top_row, test::GlyphArt("Row                 "));

  // Every drawn character but the carriage returns, the space each carriage
  // return draws in column 79, CR LF for each scroll, and the "<MORE>"
  // prompt with its erasing.
  std::string expected = "The cat. It sat ";  // row 23; its carriage return moves to row 24
  expected += "You see a lamp here. \r\n";
  for (int row = 0; row < 30; ++row) {
    if (row == 20) expected += "<MORE>\b\b\b\b\b\b      \b\b\b\b\b\b";  // before the 23rd row
    expected += "Row \r\n";
  }
  EXPECT_EQ(printer.str(), expected);
}

}  // namespace
}  // namespace vexal::services
