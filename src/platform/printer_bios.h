// The printer BIOS (interrupt 17h) for the first printer port (DX = 0).
//
// Order of calls: Status to see whether a printer answers, then Initialise;
// the text itself goes through DOS handle 4.
#pragma once

#include <cstdint>

namespace vexal::platform {

// Bits of the status byte (AH), as the parallel port reports them.
namespace printer_status {
inline constexpr std::uint8_t kTimeOut = 0x01;
inline constexpr std::uint8_t kIoError = 0x08;
inline constexpr std::uint8_t kSelected = 0x10;
inline constexpr std::uint8_t kOutOfPaper = 0x20;
inline constexpr std::uint8_t kAcknowledge = 0x40;
inline constexpr std::uint8_t kNotBusy = 0x80;
}  // namespace printer_status

class PrinterBios {
 public:
  virtual ~PrinterBios() = default;

  // Function 02h: the port's status byte.
  virtual std::uint8_t Status() = 0;
  // Function 01h: resets the printer and returns the status byte.
  virtual std::uint8_t Initialise() = 0;
};

}  // namespace vexal::platform
