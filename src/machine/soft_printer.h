// The printer port of the software machine and its BIOS. A printer is
// attached when the configuration gives it an output stream; its condition
// (ready, off line, out of paper) comes from the configuration's hook.
// Without a printer the port reports a time-out, as an unconnected port does.
// A write that the stream does not take breaks the printer for good: DOS
// reports a write fault for it and every write after it, and the port an
// I/O error, so that the system gives it up and its printer service fails.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "machine/machine_config.h"
#include "platform/printer_bios.h"

namespace vexal::machine {

class Printer {
 public:
  explicit Printer(const MachineConfig& config) : config_(config) {}

  bool attached() const { return config_.printer != nullptr; }
  // The BIOS status byte as the port shows it now.
  std::uint8_t StatusByte() const;
  // Prints `data` if the printer can take it. Otherwise (absent, not
  // ready, broken) the result is the critical-error code DOS reports for it;
  // nothing is printed, or, when the stream fails, what it took before.
  std::optional<std::uint8_t> Send(std::span<const std::uint8_t> data);

 private:
  PrinterCondition Condition() const;

  const MachineConfig& config_;
  bool broken_ = false;
};

class SoftPrinterBios final : public platform::PrinterBios {
 public:
  explicit SoftPrinterBios(Printer& printer) : printer_(printer) {}

  std::uint8_t Status() override { return printer_.StatusByte(); }
  std::uint8_t Initialise() override { return printer_.StatusByte(); }

 private:
  Printer& printer_;
};

}  // namespace vexal::machine
