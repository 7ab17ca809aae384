// The MS-DOS services the system calls (interrupt 21h and the two handlers
// it installs). Each call keeps the meaning of its DOS function; results come
// back the DOS way: a value, or the error code DOS would put in AX with the
// carry set.
//
// Order of calls, as a run makes them: ResizeMemoryBlock first (the only call
// made before the handlers exist), then SetBreakHandler and
// SetCriticalErrorHandler, then any mixture of the file, console and time
// calls, and EndProcess last. The handlers are called back from inside the
// system's own DOS calls (a file or printer write, a console read), never
// between them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/process_ended.h"

namespace vexal::platform {

// DOS error codes, as returned in AX with the carry set.
enum class DosError : std::uint16_t {
  kNone = 0x00,
  kInvalidFunction = 0x01,
  kFileNotFound = 0x02,
  kPathNotFound = 0x03,
  kTooManyOpenFiles = 0x04,
  kAccessDenied = 0x05,
  kInvalidHandle = 0x06,
  kInvalidAccessCode = 0x0C,
  kFailedByCriticalErrorHandler = 0x53,
};

// A DOS result: `value` is meaningful only when `error` is kNone.
template <typename T>
struct DosResult {
  T value{};
  DosError error = DosError::kNone;
  bool ok() const { return error == DosError::kNone; }
};

using FileHandle = std::uint16_t;

// The handles DOS opens for every process.
inline constexpr FileHandle kStandardInput = 0;
inline constexpr FileHandle kStandardOutput = 1;
inline constexpr FileHandle kStandardError = 2;
inline constexpr FileHandle kStandardAux = 3;
inline constexpr FileHandle kStandardPrinter = 4;

// Access code of function 3Dh (AL bits 0-2).
enum class OpenMode : std::uint8_t {
  kReadOnly = 0,
  kWriteOnly = 1,
  kReadWrite = 2,
};

// Origin of function 42h (AL).
enum class SeekOrigin : std::uint8_t {
  kStart = 0,
  kCurrent = 1,
  kEnd = 2,
};

// What DOS hands the critical-error handler (interrupt 24h): AH and the low
// byte of DI.
struct CriticalErrorReport {
  static constexpr std::uint8_t kWriting = 0x01;         // AH bit 0: the failed operation wrote
  static constexpr std::uint8_t kNotDiskDevice = 0x80;   // AH bit 7: character device (or bad FAT)

  static constexpr std::uint8_t kDriveNotReady = 0x02;
  static constexpr std::uint8_t kPrinterOutOfPaper = 0x09;
  static constexpr std::uint8_t kWriteFault = 0x0A;

  std::uint8_t device_flags = 0;  // AH
  std::uint8_t error_code = 0;    // DI low byte
  std::uint8_t drive = 0;         // AL, for disk errors: 0 = A:

  bool IsDiskError() const { return (device_flags & kNotDiskDevice) == 0; }
};

// The handler's answer in AL. Fail is also what happens when no handler has
// been installed: nobody is there to answer DOS's own prompt.
enum class CriticalErrorAction : std::uint8_t {
  kIgnore = 0,  // the call returns as if it had succeeded
  kRetry = 1,   // DOS repeats the failed operation
  kFail = 3,    // the call returns kFailedByCriticalErrorHandler
};

// Function 2Ch.
struct DosTime {
  std::uint8_t hours = 0;
  std::uint8_t minutes = 0;
  std::uint8_t seconds = 0;
  std::uint8_t hundredths = 0;
};

// Functions that 0Ch may run after flushing the keyboard buffer.
enum class ConsoleInput : std::uint8_t {
  kDirectConsoleInput = 0x06,  // returns at once, with or without a key
  kDirectInputNoEcho = 0x07,   // waits for a key
};

class Dos {
 public:
  // Ctrl-Break (interrupt 23h). Returning lets the interrupted call go on.
  using BreakHandler = std::function<void()>;
  // Interrupt 24h. May use only ConsoleInput functions and FlushKeyboardThenInput,
  // never a file call.
  using CriticalErrorHandler = std::function<CriticalErrorAction(const CriticalErrorReport& report)>;

  virtual ~Dos() = default;

  // 4Ah: resizes the process's memory block (counted from its program prefix)
  // to `paragraphs` 16-byte paragraphs. False when DOS has not that much.
  virtual bool ResizeMemoryBlock(std::uint16_t paragraphs) = 0;

  // 25h for vectors 23h and 24h. A handler stays until the process ends; an
  // empty function puts DOS's own handler back.
  virtual void SetBreakHandler(BreakHandler handler) = 0;
  virtual void SetCriticalErrorHandler(CriticalErrorHandler handler) = 0;

  // 3Dh: opens an existing file. Names are DOS names (see dos_paths.h); a
  // NUL ends the name, as in the ASCIIZ string DOS reads.
  virtual DosResult<FileHandle> OpenFile(std::string_view name, OpenMode mode) = 0;
  // 3Ch: creates a file with normal attributes, or empties an existing one,
  // and opens it for reading and writing.
  virtual DosResult<FileHandle> CreateFile(std::string_view name) = 0;
  // 3Fh: reads up to buffer.size() bytes (at most 65,535) at the file
  // pointer; the count read is short at the end of the file.
  virtual DosResult<std::uint16_t> ReadFile(FileHandle handle, std::span<std::uint8_t> buffer) = 0;
  // 40h: writes data.size() bytes (at most 65,535) at the file pointer and
  // returns the count written. Writing no bytes to a file cuts or extends it
  // to the file pointer. Handle 4 is the printer.
  virtual DosResult<std::uint16_t> WriteFile(FileHandle handle, std::span<const std::uint8_t> data) = 0;
  // 42h: moves the file pointer by `offset` from `origin`; returns the new
  // position from the start of the file.
  virtual DosResult<std::uint32_t> SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t offset) = 0;
  // 3Eh.
  virtual DosError CloseFile(FileHandle handle) = 0;
  // 41h: deletes a file.
  virtual DosError DeleteFile(std::string_view name) = 0;
  // 56h: renames a file. Where DOS refuses a new name that exists, this
  // platform replaces that file in one step, as its hosts can: a saved game
  // is then either the old one or the new one, never neither.
  virtual DosError RenameFile(std::string_view old_name, std::string_view new_name) = 0;

  // 06h with DL = FFh: the next byte from the keyboard, or none if no key is
  // waiting. An extended key arrives as 0, its scan code on the next read.
  virtual std::optional<std::uint8_t> DirectConsoleInput() = 0;
  // 06h with DL = the character: writes it to standard output.
  virtual void DirectConsoleOutput(std::uint8_t character) = 0;
  // 07h: waits for the next keyboard byte, without echo.
  virtual std::uint8_t DirectInputNoEcho() = 0;
  // 0Ch: discards every waiting keystroke, then runs `then`.
  virtual std::optional<std::uint8_t> FlushKeyboardThenInput(ConsoleInput then) = 0;
  // 09h: writes `text` to standard output up to, not including, its first "$".
  virtual void PrintString(std::string_view text) = 0;

  // 2Ch.
  virtual DosTime GetTimeOfDay() = 0;

  // 4Ch: closes the process's files and ends it. Never returns; the software
  // machine throws ProcessEnded.
  [[noreturn]] virtual void EndProcess(std::uint8_t exit_status) = 0;
};

}  // namespace vexal::platform
