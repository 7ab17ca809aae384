/*
 * Carries out DOS calls on top of the host's files, console, printer and clock. A call that looks
 * for Ctrl-Break does so first, so the break handler may run, or ProcessEnded be thrown, before
 * the call has any effect. Opens, reads, writes and seeks on files run through one retry loop, in
 * which the installed critical-error handler decides whether a disk failure is tried again. An
 * open picks a free table entry without reserving it and fills it once the host file is open. Host
 * failures while creating, writing, committing or renaming also go to the front end through a
 * configuration callback.
 */
#include "machine/soft_dos.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "machine/host_file.h"

namespace vexal::machine {

using platform::ConsoleInput;
using platform::CriticalErrorAction;
using platform::CriticalErrorReport;
using platform::DosError;
using platform::DosResult;
using platform::DosTime;
using platform::EndCause;
using platform::FileHandle;
using platform::Links;
using platform::OpenMode;
using platform::ProcessEnded;
using platform::SeekOrigin;
using platform::kStandardAux;
using platform::kStandardError;
using platform::kStandardInput;
using platform::kStandardOutput;
using platform::kStandardPrinter;

namespace {

constexpr std::uint8_t kCtrlC = 0x03;
constexpr std::uint64_t kMicrosecondsPerHundredth = 10'000;
constexpr std::uint64_t kHundredthsPerDay = 24ull * 60 * 60 * 100;
// Names 5Ah tries before it gives up on a directory that has them all.
constexpr unsigned kUniqueNameTries = 100;

// The drive letter of a DOS name, upper case; 0 when it names none.
char DriveLetter(std::string_view name) {
  // "c:\X" gives 'C'; "X.DAT" and "1:X" give 0. The cast to unsigned char is needed because
  // toupper is undefined for negative values, which a plain char above 0x7F can have.
  if (name.size() < 2 || name[1] != ':') return 0;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return drive >= 'A' && drive <= 'Z' ? drive : 0;
}

// Eight hexadecimal digits and ".TMP", from the time and the names made
// before, mixed so that names made one after another do not look alike.
// Safety does not rest on them: a name that is taken is passed over.
std::string MadeUpName(std::uint64_t serial) {
  // The serial keeps two names apart even when the clock has not moved between the calls. The sum
  // and the products below wrap modulo 2^64, which unsigned arithmetic allows.
  std::uint64_t x = serial + static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string name(8, '0');
  // Takes the lowest four bits first, so a value ending in 1A3F starts the name with "F3A1". Eight
  // digits use the low 32 bits of x; the rest is dropped.
  for (char& digit : name) {
    digit = kHex[x & 0xF];
    x >>= 4;
  }
  return name + ".TMP";
}

}  // namespace

SoftDos::SoftDos(const MachineConfig& config, FrontEnd& front_end, KeyBuffer& keys, Printer& printer,
                 InputPoller& poller)
    : config_(config),
      front_end_(front_end),
      keys_(keys),
      printer_(printer),
      poller_(poller),
      console_(config.standard_output, config.translate_cr_for_terminal) {
  // The other entries keep the default kClosed, so the first file opened gets handle 5 unless one
  // of these five has been closed before.
  handles_[kStandardInput].device = Device::kConsole;
  handles_[kStandardOutput].device = Device::kConsole;
  handles_[kStandardError].device = Device::kConsole;
  handles_[kStandardAux].device = Device::kAux;
  handles_[kStandardPrinter].device = Device::kPrinter;
}

void SoftDos::CheckBreak(BreakCheck when) {
  // Leaves before the flag is touched: a break raised while checking is off stays pending for the
  // next check that does look.
  if (when == BreakCheck::kIfEnabled && !config_.break_checking) return;
  bool pending = std::exchange(break_flag_, false);
  // Looks at the head of the buffer alone, so a Ctrl-C behind other keys waits until they are
  // read. When the flag was already set, a Ctrl-C at the head stays there and counts as a second
  // break at the next check.
  const auto head = keys_.Peek();
  if (!pending && head && head->ascii == kCtrlC) {
    keys_.Pop();
    pending = true;
  }
  if (!pending) return;
  if (break_handler_) {
    break_handler_();
    return;
  }
  // The table is emptied before the throw, so the files are already closed when ProcessEnded
  // reaches its catcher.
  CloseAll();
  throw ProcessEnded(0, EndCause::kBreak);
}

// Compares with the configured limit and records nothing; a size equal to the limit still fits.
bool SoftDos::ResizeMemoryBlock(std::uint16_t paragraphs) {
  CheckBreak(BreakCheck::kIfEnabled);
  return paragraphs <= config_.memory_limit_paragraphs;
}

void SoftDos::SetBreakHandler(BreakHandler handler) {
  // The check comes before the new handler is stored, so a break already pending goes to the old
  // handler, or ends the process if there was none.
  CheckBreak(BreakCheck::kIfEnabled);
  break_handler_ = std::move(handler);
}

void SoftDos::SetCriticalErrorHandler(CriticalErrorHandler handler) {
  CheckBreak(BreakCheck::kIfEnabled);
  critical_error_handler_ = std::move(handler);
}

// Finds the lowest closed entry but does not mark it. It stays free until OpenInto fills it, so a
// failed open has nothing to undo.
std::optional<FileHandle> SoftDos::FreeHandle() const {
  for (FileHandle handle = 0; handle < kHandleCount; ++handle) {
    if (handles_[handle].device == Device::kClosed) return handle;
  }
  return std::nullopt;
}

template <typename T, typename Attempt>
DosResult<T> SoftDos::Retrying(std::string_view name, bool writing, Attempt&& attempt) {
  // The count starts at 1, so the handler sees 1 for the first failure and 2 after one retry. An
  // ordinary DOS error carries no disk_error and returns at once without the handler being asked.
  for (unsigned failures = 1;; ++failures) {
    FileOutcome<T> outcome = attempt();
    if (!outcome.disk_error) return std::move(outcome.result);
    // Anything but retry ends the loop, so ignore fails the call here just as fail does.
    if (ReportDiskError(*outcome.disk_error, name, writing, failures) != CriticalErrorAction::kRetry) {
      return {.error = DosError::kFailedByCriticalErrorHandler};
    }
  }
}

template <typename Open>
DosResult<FileHandle> SoftDos::OpenInto(FileHandle handle, std::string_view name, NameUse use, bool writing,
                                        Open&& open, bool made_up_name) {
  // Both live outside the attempts so that, after the loop, they describe the last one for the
  // failure report.
  std::filesystem::path tried;
  int host_cause = 0;
  // Each try resolves the name again: the disk may have been changed.
  DosResult<std::unique_ptr<DosFile>> opened =
      Retrying<std::unique_ptr<DosFile>>(name, writing, [&]() -> FileOutcome<std::unique_ptr<DosFile>> {
        // Cleared for each attempt: one that fails without a host cause must not be reported with
        // the cause of an earlier attempt.
        host_cause = 0;
        const auto path = ResolveDosName(name, config_, use);
        if (!path.ok()) {
          // The drive's directory itself gone (a save directory removed
          // while the game runs) is the host's doing, not the program's.
          const std::optional<char> drive = DriveOf(name);
          const auto directory = drive ? DriveDirectory(*drive, config_) : std::nullopt;
          std::error_code ignored;
          if (directory && !std::filesystem::exists(*directory, ignored)) {
            // The empty last component adds a trailing separator. For a made-up name the report
            // takes parent_path(), which then gives this directory and not the one above it.
            tried = *directory / "";
            host_cause = ENOENT;
          }
          return {.result = {.error = path.error}};
        }
        tried = path.value;
        FileOutcome<std::unique_ptr<DosFile>> outcome = open(path.value);
        host_cause = outcome.host_cause;
        return outcome;
      });
  if (!opened.ok()) {
    // A made-up name that is taken is tried again with another.
    if (use == NameUse::kCreate && host_cause != 0 && !(made_up_name && opened.error == DosError::kFileExists)) {
      // Opens of existing files are not reported here, even for writing; their error goes back to
      // the program alone.
      ReportWriteFailure(tried, made_up_name, host_cause);
    }
    return {.error = opened.error};
  }
  // The name is copied because the entry outlives the caller's view; later reads, writes and seeks
  // put it in their critical-error reports.
  handles_[handle] = Handle{
      .device = Device::kFile, .file = std::move(opened.value), .name = std::string(name), .made_up_name = made_up_name};
  return {.value = handle};
}

// For a made-up name the directory is reported in place of the file, since the program gave only
// the directory.
void SoftDos::ReportWriteFailure(const std::filesystem::path& path, bool made_up_name, const std::string& cause) const {
  if (!config_.write_failed) return;
  config_.write_failed({.path = made_up_name ? path.parent_path() : path, .in_directory = made_up_name, .cause = cause});
}

// Turns an errno value into its text and passes it to the overload above.
void SoftDos::ReportWriteFailure(const std::filesystem::path& path, bool made_up_name, int host_cause) const {
  ReportWriteFailure(path, made_up_name, std::generic_category().message(host_cause));
}

DosResult<FileHandle> SoftDos::OpenFile(std::string_view name, OpenMode mode, Links links) {
  CheckBreak(BreakCheck::kIfEnabled);
  // An OpenMode can hold a value outside its enumerators, so the mode is checked before the drive
  // or the table is looked at.
  if (mode != OpenMode::kReadOnly && mode != OpenMode::kWriteOnly && mode != OpenMode::kReadWrite) {
    return {.error = DosError::kInvalidAccessCode};
  }
  const bool writing = mode != OpenMode::kReadOnly;
  // The drive comes before the handle search: with a full table and a drive that is not ready, the
  // critical error is raised first, and kTooManyOpenFiles follows once the drive is ready.
  if (const DosError error = AwaitDrive(name, writing); error != DosError::kNone) return {.error = error};
  const auto handle = FreeHandle();
  if (!handle) return {.error = DosError::kTooManyOpenFiles};
  return OpenInto(*handle, name, NameUse::kExisting, writing,
                  [&](const std::filesystem::path& path) { return DosFile::Open(path, mode, links); });
}

DosResult<FileHandle> SoftDos::CreateFile(std::string_view name) {
  CheckBreak(BreakCheck::kIfEnabled);
  if (const DosError error = AwaitDrive(name, true); error != DosError::kNone) return {.error = error};
  const auto handle = FreeHandle();
  if (!handle) return {.error = DosError::kTooManyOpenFiles};
  return OpenInto(*handle, name, NameUse::kCreate, true,
                  [](const std::filesystem::path& path) { return DosFile::Create(path); });
}

DosResult<platform::Dos::UniqueFile> SoftDos::CreateUniqueFile(std::string_view directory) {
  CheckBreak(BreakCheck::kIfEnabled);
  if (const DosError error = AwaitDrive(directory, true); error != DosError::kNone) return {.error = error};
  const auto handle = FreeHandle();
  if (!handle) return {.error = DosError::kTooManyOpenFiles};
  // The same handle serves each try, because a failed open leaves its entry closed. A taken name
  // leads to another try; any other error ends the call, and 100 taken names in a row give
  // kAccessDenied.
  for (unsigned tries = 0; tries < kUniqueNameTries; ++tries) {
    // The directory is joined to the name with no separator between: "C:\TMP\" puts the file
    // inside TMP, while "C:\TMP" would make a name beginning with TMP in the root.
    const std::string name = std::string(directory) + MadeUpName(++names_made_);
    const DosResult<FileHandle> created =
        OpenInto(*handle, name, NameUse::kCreate, true,
                 [](const std::filesystem::path& path) { return DosFile::CreateNew(path); }, true);
    if (created.error == DosError::kFileExists) continue;
    if (!created.ok()) return {.error = created.error};
    return {.value = {.handle = created.value, .name = name}};
  }
  return {.error = DosError::kAccessDenied};
}

DosError SoftDos::CommitFile(FileHandle handle) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return DosError::kInvalidHandle;
  // Committing a device succeeds with nothing done. For a file, a failure is reported and returned
  // without the critical-error handler being asked.
  if (entry->device != Device::kFile) return DosError::kNone;
  const FileOutcome<bool> committed = entry->file->Commit();
  if (committed.host_cause != 0) ReportWriteFailure(entry->file->path(), entry->made_up_name, committed.host_cause);
  return committed.result.error;
}

DosError SoftDos::DeleteFile(std::string_view name) {
  CheckBreak(BreakCheck::kIfEnabled);
  // Resolving for an existing file makes a missing one fail here with the resolver's error; a file
  // that is found but cannot be removed gives kAccessDenied.
  const auto path = ResolveDosName(name, config_, NameUse::kExisting);
  if (!path.ok()) return path.error;
  return HostFile::Remove(path.value) ? DosError::kNone : DosError::kAccessDenied;
}

DosError SoftDos::RenameFile(std::string_view old_name, std::string_view new_name) {
  CheckBreak(BreakCheck::kIfEnabled);
  const auto from = ResolveDosName(old_name, config_, NameUse::kExisting);
  if (!from.ok()) return from.error;
  if (HostFile::Inspect(from.value) != HostEntry::kRegular) return DosError::kAccessDenied;
  // An existing file of the new name, in whatever case, is the one replaced.
  auto to = ResolveDosName(new_name, config_, NameUse::kExisting);
  // Reached when no existing file matches, so the new name is resolved again as one to be created.
  if (!to.ok()) to = ResolveDosName(new_name, config_, NameUse::kCreate);
  if (!to.ok()) return to.error;
  // A link, a directory, a FIFO or a device keeps its name. Should one take
  // the name between this look and the rename, the rename replaces it as it
  // stands, a link by the file itself: nothing outside is written.
  if (HostFile::Inspect(to.value) == HostEntry::kOther) {
    // This refusal is decided here and has no errno, hence the text given directly.
    ReportWriteFailure(to.value, false, "it is not a regular file");
    return DosError::kAccessDenied;
  }
  const HostStatus renamed = HostFile::Rename(from.value, to.value);
  if (renamed.ok()) return DosError::kNone;
  ReportWriteFailure(to.value, false, renamed.cause);
  return DosError::kAccessDenied;
}

// The range test must come first, as it guards the array index. Callers run CheckBreak before
// this, so a handle closed by the break handler is seen as closed.
SoftDos::Handle* SoftDos::Find(FileHandle handle) {
  if (handle >= kHandleCount || handles_[handle].device == Device::kClosed) return nullptr;
  return &handles_[handle];
}

DosResult<std::uint16_t> SoftDos::ReadFile(FileHandle handle, std::span<std::uint8_t> buffer) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return {.error = DosError::kInvalidHandle};
  if (entry->device != Device::kFile) return {.value = 0};
  return Retrying<std::uint16_t>(entry->name, false, [&] { return entry->file->Read(buffer); });
}

DosResult<std::uint16_t> SoftDos::WriteFile(FileHandle handle, std::span<const std::uint8_t> data) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return {.error = DosError::kInvalidHandle};
  // The result has 16 bits, so a device write of 70,000 bytes is cut to 65,535 and reports that
  // count. The file case below passes the whole span on.
  const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(data.size(), 0xFFFF));
  switch (entry->device) {
    case Device::kConsole:
      console_.Write(std::string_view(reinterpret_cast<const char*>(data.data()), count));
      return {.value = count};
    case Device::kAux:
      return {.value = count};
    case Device::kPrinter:
      return WriteToPrinter(data.first(count));
    case Device::kFile: {
      int host_cause = 0;
      const DosResult<std::uint16_t> written = Retrying<std::uint16_t>(entry->name, true, [&] {
        FileOutcome<std::uint16_t> outcome = entry->file->Write(data);
        host_cause = outcome.host_cause;
        return outcome;
      });
      // Depends on the last attempt's host cause alone, whatever result goes back to the program.
      if (host_cause != 0) ReportWriteFailure(entry->file->path(), entry->made_up_name, host_cause);
      return written;
    }
    case Device::kClosed:
      break;
  }
  return {.error = DosError::kInvalidHandle};
}

DosError SoftDos::AwaitDrive(std::string_view name, bool writing) {
  const char drive = DriveLetter(name);
  // With no readiness callback, or a name without a drive letter, there is nothing to wait for.
  // The open that follows runs its own retry loop, so its failures are counted from 1 again.
  if (!config_.drive_ready || drive == 0) return DosError::kNone;
  return Retrying<bool>(name, writing, [&]() -> FileOutcome<bool> {
           if (config_.drive_ready(drive)) return {.result = {.value = true}};
           return {.disk_error = CriticalErrorReport::kDriveNotReady};
         })
      .error;
}

CriticalErrorAction SoftDos::ReportDiskError(std::uint8_t code, std::string_view name, bool writing,
                                             unsigned failures) {
  const char drive = DriveLetter(name);
  const CriticalErrorReport report{
      .device_flags = static_cast<std::uint8_t>(writing ? CriticalErrorReport::kWriting : 0),
      .error_code = code,
      .drive = static_cast<std::uint8_t>(drive == 0 ? 0 : drive - 'A'),
      .file = name,
      .attempt = failures,
  };
  // With no handler installed the answer is fail, so Retrying stops after the first failure.
  return critical_error_handler_ ? critical_error_handler_(report) : CriticalErrorAction::kFail;
}

// Has its own loop instead of Retrying because ignore means something else here: the call succeeds
// and claims all the bytes as written. A retry sends the whole span again. The caller has cut the
// data to 65,535 bytes, so the count fits.
DosResult<std::uint16_t> SoftDos::WriteToPrinter(std::span<const std::uint8_t> data) {
  const auto count = static_cast<std::uint16_t>(data.size());
  for (;;) {
    const std::optional<std::uint8_t> failure = printer_.Send(data);
    if (!failure) return {.value = count};
    const CriticalErrorReport report{
        .device_flags = CriticalErrorReport::kNotDiskDevice | CriticalErrorReport::kWriting,
        .error_code = *failure,
    };
    const CriticalErrorAction action =
        critical_error_handler_ ? critical_error_handler_(report) : CriticalErrorAction::kFail;
    switch (action) {
      case CriticalErrorAction::kIgnore:
        return {.value = count};
      case CriticalErrorAction::kRetry:
        continue;
      default:
        return {.error = DosError::kFailedByCriticalErrorHandler};
    }
  }
}

DosResult<std::uint32_t> SoftDos::SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t offset) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return {.error = DosError::kInvalidHandle};
  // A device has no position; the seek succeeds and gives 0.
  if (entry->device != Device::kFile) return {.value = 0};
  return Retrying<std::uint32_t>(entry->name, false, [&] { return entry->file->Seek(origin, offset); });
}

DosError SoftDos::CloseFile(FileHandle handle) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  // Overwriting the entry with an empty one destroys its DosFile and frees the number. Devices can
  // be closed as well: after handle 1 is closed, the next open may get 1.
  if (entry == nullptr) return DosError::kInvalidHandle;
  *entry = Handle{};
  return DosError::kNone;
}

void SoftDos::CloseAll() {
  for (auto& handle : handles_) handle = Handle{};
}

std::optional<std::uint8_t> SoftDos::TakeConsoleByte() {
  // The held scan code goes out before another key is taken, so the two halves of an extended key
  // stay together. F1, with ASCII 0 and scan code 0x3B, gives 0 and then 0x3B.
  if (pending_scan_) return std::exchange(pending_scan_, std::nullopt);
  const auto key = keys_.Pop();
  if (!key) return std::nullopt;
  if (key->ascii == 0) pending_scan_ = key->scan;
  return key->ascii;
}

// Polls once when nothing is waiting, then gives up with an empty result instead of blocking.
// There is no break check, so a Ctrl-C arrives as the byte 3.
std::optional<std::uint8_t> SoftDos::DirectConsoleInput() {
  if (auto byte = TakeConsoleByte()) return byte;
  poller_.PollInput(InputPoll::kConsoleInput);
  return TakeConsoleByte();
}

void SoftDos::DirectConsoleOutput(std::uint8_t character) {
  const char byte = static_cast<char>(character);
  console_.Write(std::string_view(&byte, 1));
}

std::uint8_t SoftDos::DirectInputNoEcho() {
  // Keeps polling until a byte comes; the poller has to bring keys into the buffer, or the loop
  // does not end.
  for (;;) {
    if (auto byte = TakeConsoleByte()) return *byte;
    poller_.PollInput(InputPoll::kConsoleWait);
  }
}

std::optional<std::uint8_t> SoftDos::FlushKeyboardThenInput(ConsoleInput then) {
  keys_.Clear();
  // Without this, the second half of an extended key would survive the flush and be read as a
  // character.
  pending_scan_.reset();
  switch (then) {
    case ConsoleInput::kDirectConsoleInput:
      return DirectConsoleInput();
    case ConsoleInput::kDirectInputNoEcho:
      return DirectInputNoEcho();
  }
  return std::nullopt;  // other functions after 0Ch only flush
}

void SoftDos::PrintString(std::string_view text) {
  CheckBreak(BreakCheck::kAlways);
  // "Hi$there" prints "Hi". With no '$', find gives npos and substr takes the whole text.
  console_.Write(text.substr(0, text.find('$')));
}

DosTime SoftDos::GetTimeOfDay() {
  CheckBreak(BreakCheck::kIfEnabled);
  const DosTime& start = config_.start_time;
  // Widening the hours first makes the whole sum 64-bit.
  const std::uint64_t start_hundredths =
      ((std::uint64_t{start.hours} * 60 + start.minutes) * 60 + start.seconds) * 100 + start.hundredths;
  // The remainder wraps the clock at midnight. A start of 23:59:59.50 is 8,639,950 hundredths; one
  // second later the sum is 8,640,050, which leaves 50, or 0:00:00.50.
  const std::uint64_t now =
      (start_hundredths + front_end_.NowMicroseconds() / kMicrosecondsPerHundredth) % kHundredthsPerDay;
  return DosTime{
      .hours = static_cast<std::uint8_t>(now / 360'000),
      .minutes = static_cast<std::uint8_t>(now / 6'000 % 60),
      .seconds = static_cast<std::uint8_t>(now / 100 % 60),
      .hundredths = static_cast<std::uint8_t>(now % 100),
  };
}

void SoftDos::EndProcess(std::uint8_t exit_status) {
  // Closes the files before the throw, which is how this call keeps its promise not to return.
  CloseAll();
  throw ProcessEnded(exit_status);
}

}  // namespace vexal::machine
