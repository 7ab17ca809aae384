#include "machine/soft_dos.h"

#include <cctype>

#include <filesystem>

#include <string>
#include <utility>

#include "machine/dos_paths.h"

namespace vexal::machine {

using platform::ConsoleInput;
using platform::CriticalErrorAction;
using platform::CriticalErrorReport;
using platform::DosError;
using platform::DosResult;
using platform::DosTime;
using platform::EndCause;
using platform::FileHandle;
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

}  // namespace

SoftDos::SoftDos(const MachineConfig& config, FrontEnd& front_end, KeyBuffer& keys, Printer& printer,
                 InputPoller& poller)
    : config_(config),
      front_end_(front_end),
      keys_(keys),
      printer_(printer),
      poller_(poller),
      console_(config.standard_output, config.translate_cr_for_terminal) {
  handles_[kStandardInput].device = Device::kConsole;
  handles_[kStandardOutput].device = Device::kConsole;
  handles_[kStandardError].device = Device::kConsole;
  handles_[kStandardAux].device = Device::kAux;
  handles_[kStandardPrinter].device = Device::kPrinter;
}

void SoftDos::CheckBreak(BreakCheck when) {
  if (when == BreakCheck::kIfEnabled && !config_.break_checking) return;
  bool pending = std::exchange(break_flag_, false);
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
  CloseAll();
  throw ProcessEnded(0, EndCause::kBreak);
}

bool SoftDos::ResizeMemoryBlock(std::uint16_t paragraphs) {
  CheckBreak(BreakCheck::kIfEnabled);
  return paragraphs <= config_.memory_limit_paragraphs;
}

void SoftDos::SetBreakHandler(BreakHandler handler) {
  CheckBreak(BreakCheck::kIfEnabled);
  break_handler_ = std::move(handler);
}

void SoftDos::SetCriticalErrorHandler(CriticalErrorHandler handler) {
  CheckBreak(BreakCheck::kIfEnabled);
  critical_error_handler_ = std::move(handler);
}

std::optional<FileHandle> SoftDos::FreeHandle() const {
  for (FileHandle handle = 0; handle < kHandleCount; ++handle) {
    if (handles_[handle].device == Device::kClosed) return handle;
  }
  return std::nullopt;
}

DosResult<FileHandle> SoftDos::Install(FileHandle handle, DosResult<std::unique_ptr<DosFile>> opened) {
  if (!opened.ok()) return {.error = opened.error};
  handles_[handle] = Handle{.device = Device::kFile, .file = std::move(opened.value)};
  return {.value = handle};
}

DosResult<FileHandle> SoftDos::OpenFile(std::string_view name, OpenMode mode) {
  CheckBreak(BreakCheck::kIfEnabled);
  if (mode != OpenMode::kReadOnly && mode != OpenMode::kWriteOnly && mode != OpenMode::kReadWrite) {
    return {.error = DosError::kInvalidAccessCode};
  }
  if (const DosError error = AwaitDrive(name, mode != OpenMode::kReadOnly); error != DosError::kNone) return {.error = error};
  const auto handle = FreeHandle();
  if (!handle) return {.error = DosError::kTooManyOpenFiles};
  const auto path = ResolveDosName(name, config_, NameUse::kExisting);
  if (!path.ok()) return {.error = path.error};
  return Install(*handle, DosFile::Open(path.value, mode));
}

DosResult<FileHandle> SoftDos::CreateFile(std::string_view name) {
  CheckBreak(BreakCheck::kIfEnabled);
  if (const DosError error = AwaitDrive(name, true); error != DosError::kNone) return {.error = error};
  const auto handle = FreeHandle();
  if (!handle) return {.error = DosError::kTooManyOpenFiles};
  const auto path = ResolveDosName(name, config_, NameUse::kCreate);
  if (!path.ok()) return {.error = path.error};
  return Install(*handle, DosFile::Create(path.value));
}

DosError SoftDos::DeleteFile(std::string_view name) {
  CheckBreak(BreakCheck::kIfEnabled);
  const auto path = ResolveDosName(name, config_, NameUse::kExisting);
  if (!path.ok()) return path.error;
  std::error_code error;
  return std::filesystem::remove(path.value, error) ? DosError::kNone : DosError::kAccessDenied;
}

DosError SoftDos::RenameFile(std::string_view old_name, std::string_view new_name) {
  CheckBreak(BreakCheck::kIfEnabled);
  const auto from = ResolveDosName(old_name, config_, NameUse::kExisting);
  if (!from.ok()) return from.error;
  // An existing file of the new name, in whatever case, is the one replaced.
  auto to = ResolveDosName(new_name, config_, NameUse::kExisting);
  if (!to.ok()) to = ResolveDosName(new_name, config_, NameUse::kCreate);
  if (!to.ok()) return to.error;
  std::error_code error;
  std::filesystem::rename(from.value, to.value, error);
  return error ? DosError::kAccessDenied : DosError::kNone;
}

SoftDos::Handle* SoftDos::Find(FileHandle handle) {
  if (handle >= kHandleCount || handles_[handle].device == Device::kClosed) return nullptr;
  return &handles_[handle];
}

DosResult<std::uint16_t> SoftDos::ReadFile(FileHandle handle, std::span<std::uint8_t> buffer) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return {.error = DosError::kInvalidHandle};
  if (entry->device != Device::kFile) return {.value = 0};
  return entry->file->Read(buffer);
}

DosResult<std::uint16_t> SoftDos::WriteFile(FileHandle handle, std::span<const std::uint8_t> data) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return {.error = DosError::kInvalidHandle};
  const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(data.size(), 0xFFFF));
  switch (entry->device) {
    case Device::kConsole:
      console_.Write(std::string_view(reinterpret_cast<const char*>(data.data()), count));
      return {.value = count};
    case Device::kAux:
      return {.value = count};
    case Device::kPrinter:
      return WriteToPrinter(data.first(count));
    case Device::kFile:
      return entry->file->Write(data);
    case Device::kClosed:
      break;
  }
  return {.error = DosError::kInvalidHandle};
}

DosError SoftDos::AwaitDrive(std::string_view name, bool writing) {
  if (!config_.drive_ready || name.size() < 2 || name[1] != ':') return DosError::kNone;
  const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (drive < 'A' || drive > 'Z') return DosError::kNone;
  while (!config_.drive_ready(drive)) {
    const CriticalErrorReport report{
        .device_flags = static_cast<std::uint8_t>(writing ? CriticalErrorReport::kWriting : 0),
        .error_code = CriticalErrorReport::kDriveNotReady,
        .drive = static_cast<std::uint8_t>(drive - 'A'),
    };
    const CriticalErrorAction action =
        critical_error_handler_ ? critical_error_handler_(report) : CriticalErrorAction::kFail;
    if (action != CriticalErrorAction::kRetry) return DosError::kFailedByCriticalErrorHandler;
  }
  return DosError::kNone;
}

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
  if (entry->device != Device::kFile) return {.value = 0};
  return entry->file->Seek(origin, offset);
}

DosError SoftDos::CloseFile(FileHandle handle) {
  CheckBreak(BreakCheck::kIfEnabled);
  Handle* entry = Find(handle);
  if (entry == nullptr) return DosError::kInvalidHandle;
  *entry = Handle{};
  return DosError::kNone;
}

void SoftDos::CloseAll() {
  for (auto& handle : handles_) handle = Handle{};
}

std::optional<std::uint8_t> SoftDos::TakeConsoleByte() {
  if (pending_scan_) return std::exchange(pending_scan_, std::nullopt);
  const auto key = keys_.Pop();
  if (!key) return std::nullopt;
  if (key->ascii == 0) pending_scan_ = key->scan;
  return key->ascii;
}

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
  for (;;) {
    if (auto byte = TakeConsoleByte()) return *byte;
    poller_.PollInput(InputPoll::kConsoleWait);
  }
}

std::optional<std::uint8_t> SoftDos::FlushKeyboardThenInput(ConsoleInput then) {
  keys_.Clear();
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
  console_.Write(text.substr(0, text.find('$')));
}

DosTime SoftDos::GetTimeOfDay() {
  CheckBreak(BreakCheck::kIfEnabled);
  const DosTime& start = config_.start_time;
  const std::uint64_t start_hundredths =
      ((std::uint64_t{start.hours} * 60 + start.minutes) * 60 + start.seconds) * 100 + start.hundredths;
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
  CloseAll();
  throw ProcessEnded(exit_status);
}

}  // namespace vexal::machine
