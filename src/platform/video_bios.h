// The video BIOS (interrupt 10h) and the one BIOS data word the system reads.
//
// Order of calls: GetVideoMode before SetVideoMode(0x10), so the mode can be
// restored at the end; the pixel calls only while mode 10h is set; the BIOS
// data word at any time.
#pragma once

#include <cstdint>

namespace vexal::platform {

inline constexpr std::uint8_t kTextMode = 0x03;
inline constexpr std::uint8_t kEgaGraphicsMode = 0x10;  // 640x350, 16 colours, two pages

// Offset in segment 40h of the CRT controller's base port.
inline constexpr std::uint16_t kBiosCrtcBasePort = 0x63;

class VideoBios {
 public:
  virtual ~VideoBios() = default;

  // 0Fh: the current video mode (AL).
  virtual std::uint8_t GetVideoMode() = 0;
  // 00h: sets `mode` and the adapter's defaults for it. Bit 7 of `mode`
  // keeps video memory as it is instead of clearing it.
  virtual void SetVideoMode(std::uint8_t mode) = 0;
  // 0Ch: sets the pixel at column `x`, line `y` of `page` to `colour` (0-15);
  // with bit 7 of `colour` set the colour is exclusive-ored in instead.
  virtual void WritePixel(std::uint8_t page, std::uint16_t x, std::uint16_t y, std::uint8_t colour) = 0;
  // 0Dh: the colour of that pixel.
  virtual std::uint8_t ReadPixel(std::uint8_t page, std::uint16_t x, std::uint16_t y) = 0;

  // The word at 0040:`offset` of the BIOS data area; kBiosCrtcBasePort is
  // the one the system reads.
  virtual std::uint16_t ReadBiosDataWord(std::uint16_t offset) = 0;
};

}  // namespace vexal::platform
