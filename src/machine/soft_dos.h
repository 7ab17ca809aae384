// The DOS of the software machine.
//
// The handle table has DOS's twenty entries: 0-2 the console (CON), 3 the
// serial port (AUX, nothing attached: writes vanish), 4 the printer (PRN),
// files from the lowest free entry on. Reading a device gives no bytes:
// console line input is not part of this machine.
//
// Console input comes from the BIOS key buffer; an extended key gives 0 and
// then, on the next read, its scan code, which DOS holds meanwhile. A write
// to the printer that the printer cannot take is a critical error, reported
// to the installed handler (or failed, with none installed) and retried,
// ignored or failed as it answers.
//
// A file call on a drive that is not ready is a disk critical error (drive
// not ready), and so is a file call the host fails (a read fault, a seek
// error, or a general failure of an open); each is retried while the
// handler asks for it, the host file opened afresh; ignore and fail both
// fail the call. The report names the file and counts the failures in a
// row.
//
// Files are the host's regular files and nothing else (host_file.h); the
// names made up by 5Ah are eight hexadecimal digits and ".TMP", tried until
// one is free.
//
// Ctrl-Break: the break flag, or a Ctrl-C at the head of the key buffer, is
// noticed by print string (09h), and by every other call but direct console
// I/O when break checking is on. The installed handler is called and the
// call goes on; without one, DOS ends the process.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "machine/console_output.h"
#include "machine/dos_file.h"
#include "machine/dos_paths.h"
#include "machine/front_end.h"
#include "machine/input_poller.h"
#include "machine/key_buffer.h"
#include "machine/machine_config.h"
#include "machine/soft_printer.h"
#include "platform/dos.h"
#include "platform/snapshot_stream.h"

namespace vexal::machine {

class SoftDos final : public platform::Dos {
 public:
  static constexpr std::size_t kHandleCount = 20;

  SoftDos(const MachineConfig& config, FrontEnd& front_end, KeyBuffer& keys, Printer& printer, InputPoller& poller);

  bool ResizeMemoryBlock(std::uint16_t paragraphs) override;
  void SetBreakHandler(BreakHandler handler) override;
  void SetCriticalErrorHandler(CriticalErrorHandler handler) override;
  platform::DosResult<platform::FileHandle> OpenFile(std::string_view name, platform::OpenMode mode,
                                                     platform::Links links) override;
  platform::DosResult<platform::FileHandle> CreateFile(std::string_view name) override;
  platform::DosResult<UniqueFile> CreateUniqueFile(std::string_view directory) override;
  platform::DosError CommitFile(platform::FileHandle handle) override;
  platform::DosResult<std::uint16_t> ReadFile(platform::FileHandle handle, std::span<std::uint8_t> buffer) override;
  platform::DosResult<std::uint16_t> WriteFile(platform::FileHandle handle,
                                               std::span<const std::uint8_t> data) override;
  platform::DosResult<std::uint32_t> SeekFile(platform::FileHandle handle, platform::SeekOrigin origin,
                                              std::int32_t offset) override;
  platform::DosError CloseFile(platform::FileHandle handle) override;
  platform::DosError DeleteFile(std::string_view name) override;
  platform::DosError RenameFile(std::string_view old_name, std::string_view new_name) override;
  std::optional<std::uint8_t> DirectConsoleInput() override;
  void DirectConsoleOutput(std::uint8_t character) override;
  std::uint8_t DirectInputNoEcho() override;
  std::optional<std::uint8_t> FlushKeyboardThenInput(platform::ConsoleInput then) override;
  void PrintString(std::string_view text) override;
  platform::DosTime GetTimeOfDay() override;
  [[noreturn]] void EndProcess(std::uint8_t exit_status) override;

  void DiscardPendingScan() { pending_scan_.reset(); }
  // The BIOS's Ctrl-Break interrupt sets this for DOS to notice.
  void RaiseBreakFlag() { break_flag_ = true; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h):
  // the handle table with each open file by its DOS name and position, and
  // the console's pending key. Loading reopens the files by name; a file
  // that no longer opens, or one that was open for writing (whose contents a
  // snapshot cannot hold), fails the load.
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  enum class Device { kClosed, kConsole, kAux, kPrinter, kFile };
  struct Handle {
    Device device = Device::kClosed;
    std::unique_ptr<DosFile> file;
    std::string name;  // the DOS name it was opened by, for the critical-error report
    bool made_up_name = false;  // by 5Ah
  };

  // Where DOS looks for Ctrl-Break: always in print string, elsewhere only
  // with break checking on.
  enum class BreakCheck { kAlways, kIfEnabled };
  void CheckBreak(BreakCheck when);
  std::optional<std::uint8_t> TakeConsoleByte();
  platform::DosResult<std::uint16_t> WriteToPrinter(std::span<const std::uint8_t> data);
  // For a name on a drive that is not ready: the critical error, until the
  // handler's retry finds the drive ready (kNone) or it gives up.
  platform::DosError AwaitDrive(std::string_view name, bool writing);
  // The critical error for a disk failure of a call on `name`, the
  // `failures`th in a row; the handler's answer.
  platform::CriticalErrorAction ReportDiskError(std::uint8_t code, std::string_view name, bool writing,
                                                unsigned failures);
  // Tries `attempt` until it gives a result or the handler stops asking
  // for a retry.
  template <typename T, typename Attempt>
  platform::DosResult<T> Retrying(std::string_view name, bool writing, Attempt&& attempt);
  // Resolves `name` for `use` and opens it with `open` (a DosFile factory),
  // with retries; the file goes into handle `handle`.
  template <typename Open>
  platform::DosResult<platform::FileHandle> OpenInto(platform::FileHandle handle, std::string_view name,
                                                     NameUse use, bool writing, Open&& open,
                                                     bool made_up_name = false);
  // Tells the front end (MachineConfig::write_failed).
  void ReportWriteFailure(const std::filesystem::path& path, bool made_up_name, const std::string& cause) const;
  void ReportWriteFailure(const std::filesystem::path& path, bool made_up_name, int host_cause) const;
  std::optional<platform::FileHandle> FreeHandle() const;
  Handle* Find(platform::FileHandle handle);
  void CloseAll();

  const MachineConfig& config_;
  FrontEnd& front_end_;
  KeyBuffer& keys_;
  Printer& printer_;
  InputPoller& poller_;
  ConsoleOutput console_;
  std::array<Handle, kHandleCount> handles_;
  BreakHandler break_handler_;
  CriticalErrorHandler critical_error_handler_;
  bool break_flag_ = false;
  std::optional<std::uint8_t> pending_scan_;
  std::uint64_t names_made_ = 0;  // 5Ah's names so far, one ingredient of the next
};

}  // namespace vexal::machine
