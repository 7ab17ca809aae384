#include "machine/soft_printer.h"

#include "platform/dos.h"

namespace vexal::machine {

PrinterCondition Printer::Condition() const {
  return config_.printer_condition ? config_.printer_condition() : PrinterCondition::kReady;
}

std::uint8_t Printer::StatusByte() const {
  using namespace platform::printer_status;
  if (!attached()) return kTimeOut | kIoError;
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
  switch (Condition()) {
    case PrinterCondition::kReady:
      break;
    case PrinterCondition::kOffLine:
      return platform::CriticalErrorReport::kDriveNotReady;
    case PrinterCondition::kOutOfPaper:
      return platform::CriticalErrorReport::kPrinterOutOfPaper;
  }
  config_.printer->write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  config_.printer->flush();
  return std::nullopt;
}

}  // namespace vexal::machine
