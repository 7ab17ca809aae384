// The whole player on any game, headless, for a bounded number of
// instructions (and of characters and frames, below): the game files, the key script and the faults of the file
// layer all come from the input, and the run must end the way a run of the
// player ends (the process ends, the script runs out, or the instructions
// do), never by another exception, a memory error or undefined behaviour.
//
// The input is nine parts (see input_parts.h): the settings, then VEXAL1,
// VEXAL2, VEXAL3, vexal4, DISK1.PIX and DISK2.PIX (a part the input does
// not reach is a file that is not there), the key script and the plan of
// faults (see faulty_dos.h). The settings are a byte (bit 0: the mouse
// switch; bit 1: text-only play, the key script then being what is typed;
// bit 2: saves in a drive of their own; bit 3: the screen rendered at the
// end) and the random seed, most significant byte first.
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "faulty_dos.h"
#include "headless_front_end.h"
#include "input_parts.h"
#include "machine/frame.h"
#include "machine/soft_machine.h"
#include "platform/process_ended.h"
#include "scratch_directory.h"
#include "startup/system.h"

namespace {

using namespace vexal;

// Enough for start-up, the title and some turns of a game's loop; a run
// under the sanitizers takes some milliseconds.
constexpr std::uint64_t kInstructionBudget = 50'000;
constexpr std::array<std::string_view, 6> kGameFiles = {"VEXAL1", "VEXAL2", "VEXAL3", "vexal4", "DISK1.PIX", "DISK2.PIX"};
constexpr std::size_t kPartCount = 1 + kGameFiles.size() + 2;

// Each instruction's work is bounded, but one can be large: a message may
// run on through the whole text area, some 490,000 characters, and scroll
// the screen at every row, which takes minutes under the sanitizers and
// libFuzzer's coverage. So a run also ends once the screen has drawn this
// many characters or shown this many frames.
constexpr std::uint64_t kCharacterBudget = 5'000;
constexpr std::uint64_t kFrameBudget = 5'000;

struct BudgetSpent {};

// The headless front end, counting what the screen does.
class BudgetedFrontEnd final : public machine::FrontEnd {
 public:
  explicit BudgetedFrontEnd(frontends::HeadlessFrontEnd& front_end) : front_end_(front_end) {}

  std::uint64_t NowMicroseconds() override { return front_end_.NowMicroseconds(); }
  void SleepUntil(std::uint64_t time_us) override { front_end_.SleepUntil(time_us); }
  void PresentFrame(const machine::Frame& frame) override {
    if (++frames_ > kFrameBudget) throw BudgetSpent{};
    front_end_.PresentFrame(frame);
  }
  void SetKeyWait(platform::KeyWait wait) override { front_end_.SetKeyWait(wait); }
  void CharacterDrawn(std::uint8_t code, bool status_line) override {
    if (++characters_ > kCharacterBudget) throw BudgetSpent{};
    front_end_.CharacterDrawn(code, status_line);
  }
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override {
    front_end_.PollInput(input, reason);
  }

 private:
  frontends::HeadlessFrontEnd& front_end_;
  std::uint64_t characters_ = 0;
  std::uint64_t frames_ = 0;
};

std::string_view Text(fuzz::Bytes bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

// The key script as the player reads it; a text it refuses is typed line
// by line instead, so that every input gets some keys.
frontends::KeyScript Script(std::string_view text) {
  std::string error;
  if (auto script = frontends::KeyScript::Parse(text, error)) return std::move(*script);
  frontends::KeyScript typed;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    typed.AppendTypedLine(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return typed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitParts({data, size}, kPartCount);
  const fuzz::Bytes settings = parts[0].value_or(fuzz::Bytes());
  const std::uint8_t flags = settings.empty() ? 0 : settings[0];
  const std::string_view keys = Text(parts[kPartCount - 2].value_or(fuzz::Bytes()));

  const std::filesystem::path& directory = fuzz::EmptyScratchDirectory();
  for (std::size_t i = 0; i < kGameFiles.size(); ++i) {
    if (const auto& file = parts[1 + i]) std::ofstream(directory / kGameFiles[i], std::ios::binary) << Text(*file);
  }
  std::filesystem::create_directory(directory / "saves");

  machine::MachineConfig config;
  config.current_directory = directory;
  config.drive_directories['A'] = directory;
  config.drive_directories['S'] = directory / "saves";
  std::ostringstream printer;
  config.printer = &printer;
  frontends::HeadlessFrontEnd front_end;
  std::istringstream typed(std::string{keys});
  std::ostringstream text_out;
  if (flags & 2) {
    front_end.EnableTextMode(typed, text_out, true);
  } else {
    front_end.SetKeyScript(Script(keys));
  }
  BudgetedFrontEnd budgeted(front_end);
  auto machine = std::make_unique<machine::SoftMachine>(config, budgeted);
  fuzz::FaultyDos dos(machine->dos(), parts[kPartCount - 1].value_or(fuzz::Bytes()));
  const platform::Platform base = machine->platform();
  platform::Platform platform{dos,          base.video_bios, base.keyboard_bios, base.printer_bios,
                              base.mouse_driver, base.ega,    base.hints,         base.text_mirror};

  startup::SystemOptions options;
  options.command_tail = flags & 1 ? " DISK1.PIX DISK2.PIX /M" : " DISK1.PIX DISK2.PIX";
  if (settings.size() >= 3) options.seed = static_cast<std::uint16_t>(settings[1] << 8 | settings[2]);
  options.max_instructions = kInstructionBudget;
  if (flags & 4) options.save_directory = "S:";
  options.disk_prompt_limit = 3;
  auto system = std::make_unique<startup::System>(platform, std::move(options));
  try {
    system->Run();
  } catch (const platform::ProcessEnded&) {
  } catch (const frontends::ScriptEnded&) {
  } catch (const BudgetSpent&) {
  }
  if (flags & 8) {
    std::vector<machine::Rgb> pixels(machine::kScreenPixels);
    machine::RenderFrame(machine->ScreenshotFrame(), std::span<machine::Rgb, machine::kScreenPixels>(pixels));
  }
  return 0;
}
