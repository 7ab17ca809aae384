/*
 * Answers for the printer's state and passes data to its stream. StatusByte and Send test in the
 * same order: no stream, broken, then the configured condition, asked afresh on each call. A
 * failed write sets broken_, after which Send returns before it reaches the stream.
 */
#include "machine/soft_printer.h"

#include <cerrno>
#include <system_error>

#include "platform/dos.h"

namespace vexal::machine {

PrinterCondition Printer::Condition() const {
  return config_.printer_condition ? config_.printer_condition() : PrinterCondition::kReady;
}

std::uint8_t Printer::StatusByte() const {
  using namespace platform::printer_status;
  if (!attached()) return kTimeOut | kIoError;
  if (broken_) return kIoError;
  switch (Condition()) {
    case PrinterCondition::kReady:
      return kNotBusy | kSelected;
    case PrinterCondition::kOffLine:
      return kIoError;
    case PrinterCondition::kOutOfPaper:
      return kOutOfPaper | kIoError;
  }
  return kIoError;
}

std::optional<std::uint8_t> Printer::Send(std::span<const std::uint8_t> data) {
  if (!attached()) return platform::CriticalErrorReport::kDriveNotReady;
  if (broken_) return platform::CriticalErrorReport::kWriteFault;
  switch (Condition()) {
    case PrinterCondition::kReady:
      break;
    case PrinterCondition::kOffLine:
      return platform::CriticalErrorReport::kDriveNotReady;
    case PrinterCondition::kOutOfPaper:
      return platform::CriticalErrorReport::kPrinterOutOfPaper;
  }
  // A file stream leaves the reason for a failed write in errno.
  errno = 0;
  config_.printer->write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Flushing brings a failure that buffering would hide into this call, while errno can still
  // explain it.
  config_.printer->flush();
  if (*config_.printer) return std::nullopt;
  const int cause = errno;
  // Set before the hook runs, so a status asked for from inside it already shows the error; later
  // sends return early, so the hook runs at most once.
  broken_ = true;
  if (config_.printer_broke) {
    config_.printer_broke(cause != 0 ? std::generic_category().message(cause) : "the stream took no more");
  }
  return platform::CriticalErrorReport::kWriteFault;
}

}  // namespace vexal::machine
