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
//
// This platform's hosts have what DOS never met: symbolic links, FIFOs and
// devices among the files, and disks that fail under an open file. Only
// regular files are opened, and a host failure of a file call is a disk
// critical error, as a failing floppy is (CriticalErrorReport).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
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
  kFileExists = 0x50,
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

// Whether the last component of a name may be a symbolic link to the file:
// DOS has no links, the hosts of this platform do. Either way only a regular
// file opens; a directory, a FIFO or a device is refused (kAccessDenied),
// and nothing waits for a FIFO's other end.
enum class Links : std::uint8_t {
  // The user's own files (game files, pictures): a link there is one the
  // user made. Only a read-only open follows it.
  kFollow,
  // Files whose names a game chooses (saved games): a link is refused
  // (kAccessDenied), dangling or not, so that no planted link reaches a
  // file outside the directory.
  kRefuse,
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
  static constexpr std::uint8_t kSeekError = 0x06;
  static constexpr std::uint8_t kPrinterOutOfPaper = 0x09;
  static constexpr std::uint8_t kWriteFault = 0x0A;
  static constexpr std::uint8_t kReadFault = 0x0B;
  static constexpr std::uint8_t kGeneralFailure = 0x0C;  // an open the host failed

  std::uint8_t device_flags = 0;  // AH
  std::uint8_t error_code = 0;    // DI low byte
  std::uint8_t drive = 0;         // AL, for disk errors: 0 = A: (also a name without a drive)

  // What DOS keeps to itself, which a handler on this platform is told: the
  // DOS name of the file the failed call works on (empty for a device), and
  // how many times in a row the call has failed, 1 the first time, so that
  // a handler can give up where nobody will ever change the disk. Valid
  // only during the handler's call.
  std::string_view file{};
  unsigned attempt = 1;

  bool IsDiskError() const { return (device_flags & kNotDiskDevice) == 0; }
};

// The handler's answer in AL. Fail is also what happens when no handler has
// been installed: nobody is there to answer DOS's own prompt. After a disk
// error, ignore fails the call as fail does: there is nothing to go on with.
enum class CriticalErrorAction : std::uint8_t {
  kIgnore = 0,  // a printer write returns as if it had succeeded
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

  // What 5Ah gives back: the handle and the file's whole DOS name.
  struct UniqueFile {
    FileHandle handle = 0;
    std::string name;
  };

  // 3Dh: opens an existing regular file. Names are DOS names (see
  // dos_paths.h); a NUL ends the name, as in the ASCIIZ string DOS reads.
  // When the host cannot open what is there (an I/O error), the disk
  // critical error is raised, and each retry opens it afresh.
  virtual DosResult<FileHandle> OpenFile(std::string_view name, OpenMode mode, Links links) = 0;
  // 3Ch: creates a file with normal attributes, or empties an existing
  // regular one, and opens it for reading and writing. A link, a directory,
  // a FIFO or a device of that name is refused (kAccessDenied), never
  // followed or emptied.
  virtual DosResult<FileHandle> CreateFile(std::string_view name) = 0;
  // 5Ah: creates a new file, with a name that DOS makes up and nothing in
  // `directory` has yet (the prefix of a DOS name: empty for the current
  // directory, "S:" or "SAVES\"), and opens it for reading and writing.
  // Whatever already has a name DOS tries is left alone, a planted link
  // above all. The new file has the host's usual permissions.
  virtual DosResult<UniqueFile> CreateUniqueFile(std::string_view directory) = 0;
  // 68h: returns when what was written through `handle` is on the disk.
  virtual DosError CommitFile(FileHandle handle) = 0;
  // 3Fh: reads up to buffer.size() bytes (at most 65,535) at the file
  // pointer; the count read is short at the end of the file. A read that
  // fails at the host is a disk critical error (read fault); a retry opens
  // the host file afresh and reads again.
  virtual DosResult<std::uint16_t> ReadFile(FileHandle handle, std::span<std::uint8_t> buffer) = 0;
  // 40h: writes data.size() bytes (at most 65,535) at the file pointer and
  // returns the count written. Writing no bytes to a file cuts or extends it
  // to the file pointer. Handle 4 is the printer.
  virtual DosResult<std::uint16_t> WriteFile(FileHandle handle, std::span<const std::uint8_t> data) = 0;
  // 42h: moves the file pointer by `offset` from `origin`; returns the new
  // position from the start of the file. A host failure to tell the file's
  // size, for kEnd, is a disk critical error (seek error).
  virtual DosResult<std::uint32_t> SeekFile(FileHandle handle, SeekOrigin origin, std::int32_t offset) = 0;
  // 3Eh.
  virtual DosError CloseFile(FileHandle handle) = 0;
  // 41h: deletes a file; a link is deleted itself, a directory never.
  virtual DosError DeleteFile(std::string_view name) = 0;
  // 56h: renames a regular file. Where DOS refuses a new name that exists,
  // this platform replaces that file in one step, as its hosts can: a saved
  // game is then either the old one or the new one, never neither, and a
  // reader sees one whole file. A new name held by anything but a regular
  // file (a link, a directory, a FIFO, a device) is refused (kAccessDenied).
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
