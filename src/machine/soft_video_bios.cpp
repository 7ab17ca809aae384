#include "machine/soft_video_bios.h"

namespace vexal::machine {
namespace {

constexpr std::uint8_t kKeepMemory = 0x80;  // mode bit: do not clear video memory
constexpr std::uint8_t kXorColour = 0x80;   // colour bit: exclusive-or the pixel

std::uint16_t PixelOffset(std::uint8_t page, std::uint16_t x, std::uint16_t y) {
  return static_cast<std::uint16_t>(page * platform::kPageBytes + y * platform::kBytesPerLine + x / 8);
}

std::uint8_t PixelBit(std::uint16_t x) { return static_cast<std::uint8_t>(0x80 >> (x & 7)); }

}  // namespace

void SoftVideoBios::SetVideoMode(std::uint8_t mode) {
  ega_.SetMode(static_cast<std::uint8_t>(mode & ~kKeepMemory), (mode & kKeepMemory) == 0);
}

void SoftVideoBios::WritePixel(std::uint8_t page, std::uint16_t x, std::uint16_t y, std::uint8_t colour) {
  if (ega_.video_mode() != platform::kEgaGraphicsMode) return;
  const std::uint16_t offset = PixelOffset(page, x, y);
  const std::uint8_t bit = PixelBit(x);
  for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
    std::uint8_t byte = ega_.PlaneByte(plane, offset);
    const bool on = (colour >> plane) & 1;
    if (colour & kXorColour) {
      if (on) byte ^= bit;
    } else {
      byte = static_cast<std::uint8_t>(on ? (byte | bit) : (byte & ~bit));
    }
    ega_.SetPlaneByte(plane, offset, byte);
  }
}

std::uint8_t SoftVideoBios::ReadPixel(std::uint8_t page, std::uint16_t x, std::uint16_t y) {
  if (ega_.video_mode() != platform::kEgaGraphicsMode) return 0;
  const std::uint16_t offset = PixelOffset(page, x, y);
  const std::uint8_t bit = PixelBit(x);
  std::uint8_t colour = 0;
  for (unsigned plane = 0; plane < platform::kPlaneCount; ++plane) {
    if (ega_.PlaneByte(plane, offset) & bit) colour |= 1u << plane;
  }
  return colour;
}

std::uint16_t SoftVideoBios::ReadBiosDataWord(std::uint16_t offset) {
  // The only word of the data area this machine keeps: the display is a
  // colour one, so its CRT controller answers at 3D4h.
  return offset == platform::kBiosCrtcBasePort ? platform::ega_port::kCrtcIndex : 0;
}

}  // namespace vexal::machine
