// The running system: the processor, the regions of the one memory request,
// the values start-up sets for everyone else, and the start-up sequence that
// ends in the instruction cycle.
//
// Start-up, in its fixed order: command line; memory request; TextStore
// cleared; video mode saved and mode 10h set; the EGA test; "Pondering...";
// the DOS handlers; menus and pointer; directory prefix; vexal4; the title
// picture; VEXAL2, VEXAL1, VEXAL3; the restart copy; the display ports; the
// random seed; the initial processor state; the cycle. A failure ends the
// run through FatalExit, which restores the video mode, prints its message
// through DOS and ends the process with status 0.
//
// Nothing here calls exit(): the end of the process is the platform's
// EndProcess, which unwinds to the front end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "cpu/vm.h"
#include "pictures/picture_loader.h"
#include "pictures/picture_window.h"
#include "services/message_decoder.h"
#include "services/service_context.h"
#include "platform/platform.h"
#include "platform/snapshot_stream.h"
#include "startup/command_line.h"
#include "startup/memory_plan.h"

namespace vexal::startup {

struct SystemOptions {
  // The DOS command tail, its leading blank included.
  std::string command_tail;
  // The picture paths, when the front end names them itself rather than
  // through the tail: they are taken whole, blanks and commas included, and
  // the tail holds only the words after them.
  std::optional<PicturePaths> picture_paths;
  // Replaces the seed from the time of day, so that runs repeat.
  std::optional<std::uint16_t> seed;
  // Stops the cycle after this many opcodes (Run then returns).
  std::optional<std::uint64_t> max_instructions;
  // Where saved games go, as a DOS name prefix such as a drive the front
  // end maps; empty for DOS's current directory.
  std::string save_directory;
  // Where the system names a game file it could not read, and where it was
  // looked for; null keeps quiet.
  std::ostream* diagnostics = nullptr;
  // The host file a DOS name resolves to, for those diagnostics.
  std::function<std::string(std::string_view dos_name)> describe_dos_name;
  // Where nobody can change a disk: the disk prompts for one picture, and
  // the disk-error prompts for one failing DOS call, after which the run
  // ends (status 1, the file named on `diagnostics`) instead of asking again.
  std::optional<unsigned> disk_prompt_limit;
  // Called between stretches of kCheckpointInstructions instructions, so
  // that a front end can end the run of a program that computes without
  // calling the machine (a closed window, Ctrl-C) by throwing. Empty, the
  // cycle runs in one stretch.
  std::function<void()> checkpoint;
  // Told what each picture command did to the picture window (see
  // pictures::PictureReport); empty, nobody is told.
  std::function<void(const pictures::PictureReport&)> picture_changed;
};

inline constexpr std::uint64_t kCheckpointInstructions = 1 << 20;

// The regions laid out in the memory request. One allocation, made when the
// system is built; nothing is allocated after start-up.
struct MemoryRegions {
  std::array<std::uint8_t, kMessageTextBytes> message_text{};  // MessageText area
  std::array<std::uint8_t, kRestartCopyBytes> restart_copy{};  // RestartCopy
  std::array<std::uint8_t, kPixelIndexBufferBytes> pixel_index_buffer{};
  std::array<std::uint8_t, kSymbolBufferBytes> symbol_buffer{};
  std::array<std::uint8_t, kPictureAreaBytes> picture_area{};
  std::array<std::uint8_t, kTextStoreBytes> text_store{};     // TextStore
  std::array<std::uint8_t, kPictureIndexBytes> picture_index{};  // PictureIndex
  std::array<std::uint8_t, pictures::kPictureTreeBytes> picture_tree{};  // PictureTree
  std::array<std::uint8_t, pictures::kPairTableBytes> pair_table{};      // PairTable
  std::array<std::uint8_t, kMessageTreeBytes> message_tree{};    // MessageTree, MessageStarts
};

class System final : public cpu::CpuHost, private services::ServiceContext, private pictures::PictureLoaderHost {
 public:
  System(platform::Platform& platform, SystemOptions options);

  // Start-up, then the instruction cycle. Returns only when the instruction
  // limit is reached; every other end unwinds as platform::ProcessEnded.
  void Run();

  // Start-up alone, up to the initial processor state.
  void Startup();

  // --- snapshots of the whole machine (startup/snapshot.h) ---
  // The game's identity: a hash of its four game files as start-up loaded
  // them (0 before).
  std::uint64_t game_identity() const { return game_identity_; }
  // The identity of the game files that start-up would load now, read
  // without loading them; none when one cannot be read.
  std::optional<std::uint64_t> ReadGameIdentity();
  // The core's part of a snapshot, taken when the game begins to read a
  // line (the line wait's hint): the program is then inside its
  // NextInputChar call, which has done nothing yet, so the part records that
  // call's opcode as the PC, to be made again. Anywhere else nothing is
  // written and the answer is false.
  bool SaveState(platform::SnapshotWriter& out) const;
  // Puts the state of a part SaveState wrote in place of the running one:
  // instead of start-up in a fresh process, or over a running system (an
  // undo). False when the part does not read as one; the system is then
  // half loaded and fit only to be thrown away.
  bool LoadState(platform::SnapshotReader& in);
  // The instruction cycle from the state as it is, as Run goes on after
  // start-up; the same ends.
  void Continue();

  // Restores the video mode (once it has been saved), prints the
  // "$"-terminated message through DOS and ends the process with status 0.
  [[noreturn]] void FatalExit(std::string_view message);

  // Draws a "$"-terminated text at the text position: the first character
  // always, then up to the first "$".
  void PrintDollarText(std::string_view text);

  // cpu::CpuHost
  void HostService(cpu::Vm& vm, std::uint16_t opcode) override;
  [[noreturn]] void AddressingModeAbort(cpu::Vm& vm) override;

  cpu::Vm& vm() override { return *vm_; }
  const MemoryRegions& regions() const { return *regions_; }
  const CommandTail& command_tail() const { return command_tail_; }
  bool mouse_in_use() const { return console_->pointer().mouse_in_use(); }
  std::uint8_t saved_video_mode() const { return saved_video_mode_.value_or(0); }
  std::uint16_t crtc_index_port() const { return crtc_index_port_; }
  std::uint16_t input_status_port() const { return input_status_port_; }
  std::uint16_t seed() const { return random_seed_; }
  console::Console& console() override { return *console_; }

 private:
  // services::ServiceContext
  services::MessageDecoderState& message_state() override { return message_state_; }
  services::MessageFiles message_files() override;
  platform::PrinterBios& printer_bios() override { return platform_.printer_bios; }
  platform::Dos& dos() override { return platform_.dos; }
  std::string_view save_directory() override { return options_.save_directory; }
  bool TakePrinterFailed() override { return std::exchange(printer_failed_, false); }
  services::ObjectTableState& object_table() override { return object_table_; }
  std::uint16_t& random_seed() override { return random_seed_; }
  std::span<const std::uint8_t, services::kRestartBytes> restart_copy() override { return regions_->restart_copy; }
  [[noreturn]] void Quit() override;
  void PictureCommand(std::uint8_t picture, std::uint8_t show, std::uint8_t subcommand) override {
    picture_window_->PictureCommand(picture, show, subcommand);
  }

  // pictures::PictureLoaderHost
  std::string_view picture_path1() override { return command_tail_.picture_path1; }
  std::string_view picture_path2() override { return command_tail_.picture_path2; }
  std::span<const std::uint8_t, kPictureIndexBytes> picture_index() override { return regions_->picture_index; }
  pictures::PictureWorkAreas picture_areas() override;
  std::optional<unsigned> disk_prompt_limit() override { return options_.disk_prompt_limit; }
  [[noreturn]] void NoDiskComing(unsigned picture, const std::vector<std::string>& files) override;
  void PictureMissing(unsigned picture) override;

  // The critical-error handler: retry after a disk error, ignore after a
  // printer error, each with its prompt.
  platform::CriticalErrorAction CriticalError(const platform::CriticalErrorReport& report);
  // Ends the run, with status 1, after a disk error that stays through the
  // prompts of disk_prompt_limit, naming the file.
  [[noreturn]] void DiskGivenUp(const platform::CriticalErrorReport& report);
  // Puts the video mode back and ends the run with status 1.
  [[noreturn]] void GiveUpOnTheDisk();
  void LoadGameFile(std::string_view bare_name, std::span<std::uint8_t> destination);
  // Start-up's first step: the command tail, and the mouse switch.
  void ReadCommandTail();
  // Start-up's DOS handlers for Ctrl-Break and the critical errors.
  void InstallDosHandlers();
  // The fields of the system's snapshot part but the PC (see SaveState),
  // for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  [[noreturn]] void EndProcess(std::uint8_t exit_status);

  platform::Platform& platform_;
  SystemOptions options_;
  std::unique_ptr<cpu::Vm> vm_;
  std::unique_ptr<MemoryRegions> regions_;
  std::unique_ptr<console::Console> console_;
  std::unique_ptr<pictures::PictureLoader> picture_loader_;
  std::unique_ptr<pictures::PictureWindow> picture_window_;
  services::MessageDecoderState message_state_;
  bool printer_failed_ = false;  // PrinterFailed
  services::ObjectTableState object_table_;

  CommandTail command_tail_;        // PicturePath1, PicturePath2
  std::optional<std::uint8_t> saved_video_mode_;  // SavedVideoMode, once read
  std::uint16_t crtc_index_port_ = 0x3D4;   // CrtcIndexPort
  std::uint16_t input_status_port_ = 0x3DA;  // InputStatusPort
  std::uint16_t random_seed_ = 0;  // RandomSeed
  std::string directory_prefix_;
  bool title_missing_noted_ = false;  // the game's lack of a title was said once
  std::uint64_t game_identity_ = 0;
};

}  // namespace vexal::startup
