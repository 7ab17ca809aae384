// The EGA as the system programs it: four 64 KiB planes of video memory at
// segment A000h, reached through the graphics controller's latches, and the
// registers behind the adapter's I/O ports.
//
// Registers with an index port take two writes: the index to the port, then
// the value to the port above it (OutWord does both, as `out dx, ax` does).
// The attribute controller has one port for both: a flip-flop alternates
// index and data writes and is put back to "index" by a read of the input
// status register. The EGA's registers are write-only; of the ports only the
// input status register can be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vexal::platform {

inline constexpr std::uint32_t kPlaneBytes = 0x10000;
inline constexpr unsigned kPlaneCount = 4;
inline constexpr std::uint16_t kBytesPerLine = 80;
inline constexpr std::uint16_t kPageBytes = 0x8000;  // mode 10h page size

namespace ega_port {
inline constexpr std::uint16_t kAttribute = 0x3C0;
inline constexpr std::uint16_t kSequencerIndex = 0x3C4;
inline constexpr std::uint16_t kSequencerData = 0x3C5;
inline constexpr std::uint16_t kGraphicsIndex = 0x3CE;
inline constexpr std::uint16_t kGraphicsData = 0x3CF;
// The CRT controller of a colour display; its data port is one above and
// the input status register six above.
inline constexpr std::uint16_t kCrtcIndex = 0x3D4;
inline constexpr std::uint16_t kCrtcData = kCrtcIndex + 1;
inline constexpr std::uint16_t kInputStatus = kCrtcIndex + 6;
}  // namespace ega_port

namespace ega_register {
inline constexpr std::uint8_t kMapMask = 0x02;         // sequencer: planes a CPU write reaches
inline constexpr std::uint8_t kReadMapSelect = 0x04;   // graphics: plane a CPU read returns
inline constexpr std::uint8_t kGraphicsMode = 0x05;    // graphics: write mode in bits 0-1
inline constexpr std::uint8_t kStartAddressHigh = 0x0C;  // CRT controller
inline constexpr std::uint8_t kStartAddressLow = 0x0D;   // CRT controller
inline constexpr std::uint8_t kPaletteAddressSource = 0x20;  // attribute index bit: display owns the palette
}  // namespace ega_register

inline constexpr std::uint8_t kVerticalRetrace = 0x08;  // input status bit

class Ega {
 public:
  virtual ~Ega() = default;

  // `out dx, al`. Writes to ports the adapter does not decode are ignored.
  virtual void OutByte(std::uint16_t port, std::uint8_t value) = 0;
  // `in al, dx`. Ports that cannot be read give 0xFF. Reading the input
  // status register is how a program waits for the vertical retrace.
  virtual std::uint8_t InByte(std::uint16_t port) = 0;

  // A CPU read of A000:`offset`: loads the four latches from the planes and
  // returns the byte of the plane selected for reading (plane 0 by default).
  virtual std::uint8_t ReadVideoMemory(std::uint16_t offset) = 0;
  // A CPU write of A000:`offset`: in write mode 0 `value` goes to every plane
  // enabled in the map mask; in write mode 1 the latches do and `value` is
  // not used.
  virtual void WriteVideoMemory(std::uint16_t offset, std::uint8_t value) = 0;

  // Runs of the CPU's moves, for the services that copy whole rows. Each is
  // exactly the loop in its comment, the offsets wrapping at 64 KiB, so the
  // planes and the latches end as the loop leaves them; these defaults are
  // those loops, and an adapter may do the same faster.
  //
  // for each i below `bytes`: WriteVideoMemory(to + i, ReadVideoMemory(from + i))
  virtual void CopyVideoMemory(std::uint16_t from, std::uint16_t to, std::uint16_t bytes) {
    for (std::uint16_t i = 0; i < bytes; ++i) {
      WriteVideoMemory(static_cast<std::uint16_t>(to + i), ReadVideoMemory(static_cast<std::uint16_t>(from + i)));
    }
  }
  // for each i: WriteVideoMemory(to + i, values[i])
  virtual void WriteVideoMemoryRun(std::uint16_t to, std::span<const std::uint8_t> values) {
    for (std::size_t i = 0; i < values.size(); ++i) WriteVideoMemory(static_cast<std::uint16_t>(to + i), values[i]);
  }
  // Draws an image through masks: for each i below masks.size() / 2,
  // WriteVideoMemory(at + i, (ReadVideoMemory(at + i) & masks[2i]) | masks[2i + 1])
  virtual void MaskVideoMemory(std::uint16_t at, std::span<const std::uint8_t> masks) {
    for (std::size_t i = 0; i < masks.size() / 2; ++i) {
      const auto offset = static_cast<std::uint16_t>(at + i);
      WriteVideoMemory(offset, static_cast<std::uint8_t>((ReadVideoMemory(offset) & masks[2 * i]) | masks[2 * i + 1]));
    }
  }

  // `out dx, ax`: the low byte to `port`, the high byte to `port` + 1.
  void OutWord(std::uint16_t port, std::uint16_t value) {
    OutByte(port, static_cast<std::uint8_t>(value));
    OutByte(static_cast<std::uint16_t>(port + 1), static_cast<std::uint8_t>(value >> 8));
  }
};

}  // namespace vexal::platform
