// The settings of a software machine: where DOS finds files, where the
// console and the printer write, and the few facts of the PC the system can
// observe. A front end fills it from its command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "platform/dos.h"

namespace vexal::machine {

// What the host could not store of a file a program writes.
struct WriteFailure {
  // The file; for a file whose name DOS makes up (function 5Ah), the
  // directory it was to be made in.
  std::filesystem::path path;
  bool in_directory = false;
  std::string cause;  // the host's reason
};

// What a printer on the port is doing, asked at every printer access.
enum class PrinterCondition {
  kReady,
  kOffLine,
  kOutOfPaper,
};

struct MachineConfig {
  // Directory from which names without a drive resolve when they are
  // relative; absolute names without a drive start at the host's root.
  std::filesystem::path current_directory = ".";
  // The directory each drive letter's root maps to, by upper-case letter.
  // Drive A defaults to current_directory; other letters have no default.
  std::map<char, std::filesystem::path> drive_directories{};

  // Standard output (handles 1 and 2, functions 06h and 09h); null discards.
  std::ostream* standard_output = nullptr;
  // Writes a CR that is not followed by LF within the same call as CR LF,
  // for a terminal; off, the bytes go out as they are.
  bool translate_cr_for_terminal = false;

  // The printer on the first port, null when none is attached. It receives
  // the bytes written to handle 4.
  std::ostream* printer = nullptr;
  // How an attached printer fares; empty means always ready.
  std::function<PrinterCondition()> printer_condition{};
  // Told once, with the host's reason, when a write to `printer` fails (a
  // full disk, an I/O error). The printer is broken from then on: each
  // write to it is a write fault, and its status an I/O error.
  std::function<void(const std::string& cause)> printer_broke{};

  // Told, with the host's reason, each time the host fails to store a file
  // a program writes: the file cannot be made, a write comes up short (a
  // full disk), its bytes cannot be committed to the disk, or it cannot
  // take its new name. What DOS answers the program stays as it is;
  // failures that are DOS's own (a bad name, no free handle) are not told.
  std::function<void(const WriteFailure& failure)> write_failed{};

  // DOS checks for Ctrl-Break on every call but direct console I/O when on,
  // only in print string (09h) when off (DOS's default).
  bool break_checking = false;

  // Largest memory block DOS can give, counted from the program prefix.
  std::uint16_t memory_limit_paragraphs = 0xA000;  // 640 KiB

  // Time of day when the front end's clock reads 0.
  platform::DosTime start_time{};

  // Whether a drive (the letter, upper case) has a disk in it; empty means
  // every drive is ready. A call that names a drive that is not ready is a
  // critical error, as on a floppy drive with its door open.
  std::function<bool(char drive)> drive_ready{};

  bool mouse_installed = true;
  std::uint16_t mouse_buttons = 2;
};

}  // namespace vexal::machine
