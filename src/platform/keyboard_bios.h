// The keyboard BIOS (interrupt 16h).
#pragma once

#include <cstdint>
#include <optional>

namespace vexal::platform {

// A key as the BIOS keeps it in its buffer: the ASCII byte (AL) and the scan
// code (AH). An extended key (a function or cursor key) has ASCII 0.
struct BiosKey {
  std::uint8_t ascii = 0;
  std::uint8_t scan = 0;

  friend bool operator==(const BiosKey&, const BiosKey&) = default;
};

class KeyboardBios {
 public:
  virtual ~KeyboardBios() = default;

  // Function 01h: the key at the head of the BIOS buffer, left there; none
  // when the buffer is empty. Taking keys is DOS's job (Dos::DirectConsoleInput).
  virtual std::optional<BiosKey> KeyStatus() = 0;
};

}  // namespace vexal::platform
