#include "startup/system.h"

#include <algorithm>
#include <utility>

#include "cpu/abort_message.h"
#include "cpu/cycle.h"
#include "pictures/picture_areas.h"
#include "platform/video_bios.h"
#include "services/service_numbers.h"
#include "services/trap_table.h"
#include "startup/game_files.h"
#include "startup/messages.h"
#include "startup/snapshot.h"

namespace vexal::startup {
namespace {

constexpr std::uint16_t kEgaTestColumn = 639;
constexpr std::uint16_t kEgaTestRow = 255;
constexpr std::uint8_t kWhite = 15;

static_assert(kRestartCopyBytes == services::kRestartBytes, "RestartCopy is what Restart writes back");
static_assert(kPixelIndexBufferBytes == pictures::kPixelIndexBufferBytes && kSymbolBufferBytes == pictures::kSymbolBufferBytes &&
                  kPictureAreaBytes == pictures::kPictureAreaBytes && kPictureIndexBytes == pictures::kPictureIndexBytes,
              "the picture work areas are the regions of the memory request");

std::string WithDollar(std::string_view text) { return std::string(text) + "$"; }

// DOS's words for the disk errors of its critical-error report.
std::string_view DiskErrorName(std::uint8_t code) {
  using Report = platform::CriticalErrorReport;
  switch (code) {
    case Report::kDriveNotReady:
      return "drive not ready";
    case Report::kSeekError:
      return "seek error";
    case Report::kWriteFault:
      return "write fault";
    case Report::kReadFault:
      return "read fault";
    default:
      return "general failure";
  }
}

}  // namespace

System::System(platform::Platform& platform, SystemOptions options)
    : platform_(platform),
      options_(std::move(options)),
      vm_(std::make_unique<cpu::Vm>()),
      regions_(std::make_unique<MemoryRegions>()),
      console_(std::make_unique<console::Console>(platform_, regions_->text_store)),
      picture_loader_(std::make_unique<pictures::PictureLoader>(platform_, *console_, static_cast<PictureLoaderHost&>(*this))),
      picture_window_(std::make_unique<pictures::PictureWindow>(platform_.ega, *console_, *picture_loader_, picture_areas())) {
  vm_->host = this;
  console_->set_picture_window(picture_window_.get());
  if (options_.picture_changed) picture_window_->set_observer(options_.picture_changed);
}

void System::Run() {
  Startup();
  Continue();
}

void System::Continue() {
  const std::uint64_t limit = options_.max_instructions.value_or(UINT64_MAX);
  for (;;) {
    vm_->budget = options_.checkpoint ? std::min(limit, vm_->instructions + kCheckpointInstructions) : limit;
    cpu::RunCycle(*vm_);
    if (vm_->instructions >= limit) return;
    options_.checkpoint();
  }
}

void System::Startup() {
  // 1. Command line and the mouse switch.
  ReadCommandTail();

  // 2. The one memory request. The video mode is still the caller's.
  if (!platform_.dos.ResizeMemoryBlock(kMemoryRequestParagraphs)) FatalExit(kInsufficientMemoryMessage);

  // 3.
  regions_->text_store.fill(0);

  // 4. and 5. Mode 10h, and proof that an EGA answers in it.
  saved_video_mode_ = platform_.video_bios.GetVideoMode();
  platform_.video_bios.SetVideoMode(platform::kEgaGraphicsMode);
  platform_.video_bios.WritePixel(0, kEgaTestColumn, kEgaTestRow, kWhite);
  if (platform_.video_bios.ReadPixel(0, kEgaTestColumn, kEgaTestRow) != kWhite) FatalExit(kNoEgaMessage);
  platform_.video_bios.WritePixel(0, kEgaTestColumn, kEgaTestRow, 0);

  // 6.
  PrintDollarText(kPonderingMessage);

  // 7. Ctrl-Break and Ctrl-C are ignored for the whole run; a disk or
  // printer failure in the middle of a DOS call prompts on the screen.
  InstallDosHandlers();

  // 8. The menu images come with the menu. 9. The pointer's shifted copies
  // are built with it. 10. Its limits, and the mouse to its place.
  console_->pointer().Start();

  // 11. The directory of picture path 1 is where the game files are.
  directory_prefix_ = DirectoryPrefix(command_tail_.picture_path1);

  // 12. and 13. The picture index, then the title picture.
  LoadGameFile(kPictureIndexFile, regions_->picture_index);
  picture_loader_->ShowTitle();

  // 14. to 16.
  LoadGameFile(kMessageTreeFile, regions_->message_tree);
  LoadGameFile(kProgramFile, std::span(vm_->memory).subspan(cpu::kProgramBase, kProgramImageBytes));
  LoadGameFile(kMessageTextFile, regions_->message_text);
  game_identity_ = GameIdentity(regions_->picture_index, regions_->message_tree,
                                std::span(vm_->memory).subspan(cpu::kProgramBase, kProgramImageBytes),
                                regions_->message_text);

  // 17.
  std::copy_n(vm_->memory.begin() + services::kRestartBase, kRestartCopyBytes, regions_->restart_copy.begin());

  // 18. The display's own ports, from the BIOS.
  crtc_index_port_ = platform_.video_bios.ReadBiosDataWord(platform::kBiosCrtcBasePort);
  input_status_port_ = static_cast<std::uint16_t>(crtc_index_port_ + 6);
  console_->screen().set_ports({crtc_index_port_, input_status_port_});

  // 19.
  if (options_.seed) {
    random_seed_ = *options_.seed;
  } else {
    const platform::DosTime now = platform_.dos.GetTimeOfDay();
    random_seed_ = static_cast<std::uint16_t>((now.seconds * 256 + now.hundredths) + (now.hours * 256 + now.minutes));
  }

  // 20.
  vm_->ResetRegisters();
  vm_->line_f_routine = 0;
}

void System::ReadCommandTail() {
  command_tail_ = ParseCommandTail(options_.command_tail, options_.picture_paths);
  if (command_tail_.mouse) {
    platform_.mouse_driver.Reset();  // its answer is not examined
  } else {
    console_->pointer().set_mouse_in_use(false);
  }
}

void System::InstallDosHandlers() {
  platform_.dos.SetBreakHandler([] {});
  platform_.dos.SetCriticalErrorHandler(
      [this](const platform::CriticalErrorReport& report) { return CriticalError(report); });
}

void System::LoadGameFile(std::string_view bare_name, std::span<std::uint8_t> destination) {
  const std::string name = directory_prefix_ + std::string(bare_name);
  if (ReadGameFile(platform_.dos, name, destination)) return;
  if (options_.diagnostics) {
    *options_.diagnostics << "vexal: cannot read the game file " << bare_name << " (looked for "
                          << name;
    if (options_.describe_dos_name) *options_.diagnostics << ", " << options_.describe_dos_name(name);
    *options_.diagnostics << ")\n";
  }
  FatalExit(kInputFileMessage);
}

// A disk that is not ready or fails is asked for until DOS can go on
// (where nobody can change a disk, as many times as a picture disk is asked
// for); a failing printer is given up: the echo goes off, the printer
// service will report the failure, and the write that failed returns as if
// it had worked.
platform::CriticalErrorAction System::CriticalError(const platform::CriticalErrorReport& report) {
  if (report.IsDiskError()) {
    if (options_.disk_prompt_limit && report.attempt > *options_.disk_prompt_limit) DiskGivenUp(report);
    console_->PromptForKey(kDiskErrorMessage);
    return platform::CriticalErrorAction::kRetry;
  }
  console_->output().set_printer_echo(false);
  printer_failed_ = true;
  console_->PromptForKey(kPrinterFailureMessage);
  return platform::CriticalErrorAction::kIgnore;
}

pictures::PictureWorkAreas System::picture_areas() {
  return {regions_->picture_tree, regions_->picture_area, regions_->symbol_buffer, regions_->pair_table,
          regions_->pixel_index_buffer};
}

void System::NoDiskComing(unsigned picture, const std::vector<std::string>& files) {
  if (options_.diagnostics) {
    *options_.diagnostics << "vexal: cannot open a picture file for picture " << picture << " (looked for ";
    for (std::size_t i = 0; i < files.size(); ++i) {
      *options_.diagnostics << (i ? "; " : "") << files[i];
      if (options_.describe_dos_name) *options_.diagnostics << ", " << options_.describe_dos_name(files[i]);
    }
    *options_.diagnostics << "), and nobody is here to change the disk after " << options_.disk_prompt_limit.value_or(0)
                          << " prompts\n";
  }
  GiveUpOnTheDisk();
}

void System::DiskGivenUp(const platform::CriticalErrorReport& report) {
  if (options_.diagnostics) {
    const std::string file(report.file);
    *options_.diagnostics << "vexal: the disk failed on " << (file.empty() ? "a file" : file) << " ("
                          << DiskErrorName(report.error_code);
    if (!file.empty() && options_.describe_dos_name) *options_.diagnostics << "; " << options_.describe_dos_name(file);
    *options_.diagnostics << "), and nobody is here to change the disk after " << options_.disk_prompt_limit.value_or(0)
                          << " prompts\n";
  }
  GiveUpOnTheDisk();
}

void System::GiveUpOnTheDisk() {
  if (saved_video_mode_) platform_.video_bios.SetVideoMode(*saved_video_mode_);
  EndProcess(1);
}

void System::PictureMissing(unsigned picture) {
  if (!options_.diagnostics) return;
  // A game without a title asks for it at every start and restart: that
  // is the game's design, worth one word.
  if (picture == pictures::kTitlePicture) {
    if (!std::exchange(title_missing_noted_, true)) {
      *options_.diagnostics << "vexal: no title picture (picture " << picture << ") in this game\n";
    }
    return;
  }
  *options_.diagnostics << "vexal: the game asked for picture " << picture
                        << ", which the picture index puts on neither disk; nothing is shown\n";
}

void System::FatalExit(std::string_view message) {
  if (saved_video_mode_) platform_.video_bios.SetVideoMode(*saved_video_mode_);
  platform_.dos.PrintString(message);
  EndProcess(0);
}

void System::PrintDollarText(std::string_view text) { console_->PrintDollarText(text); }

void System::EndProcess(std::uint8_t exit_status) {
  platform_.dos.EndProcess(exit_status);
  throw platform::ProcessEnded(exit_status);  // DOS does not come back
}

void System::HostService(cpu::Vm&, std::uint16_t opcode) {
  const unsigned number = services::ServiceNumber(opcode);
  if (number >= services::kServiceCount) {
    PrintDollarText(WithDollar(services::kUnknownServiceMessage));
    EndProcess(0);
  }
  services::TrapTable[number].routine(*this);
}

services::MessageFiles System::message_files() {
  return {regions_->message_tree, regions_->message_text};
}

void System::Quit() {
  if (saved_video_mode_) platform_.video_bios.SetVideoMode(*saved_video_mode_);
  std::fill(vm_->memory.begin(), vm_->memory.begin() + 0xFFC0, 0);
  EndProcess(0);
}

void System::AddressingModeAbort(cpu::Vm&) {
  PrintDollarText(WithDollar(cpu::kAddressingAbortMessage));
  EndProcess(1);
}

}  // namespace vexal::startup
