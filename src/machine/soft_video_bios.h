// The video BIOS of the software machine, working on its EGA. The pixel
// calls know the planar layout of mode 10h only (line y of page p at
// p * 8000h + 80 y, eight pixels to a byte, leftmost in bit 7, bit i of the
// colour in plane i); in any other mode they do nothing and read 0.
#pragma once

#include "machine/soft_ega.h"
#include "platform/video_bios.h"

namespace vexal::machine {

class SoftVideoBios final : public platform::VideoBios {
 public:
  explicit SoftVideoBios(SoftEga& ega) : ega_(ega) {}

  std::uint8_t GetVideoMode() override { return ega_.video_mode(); }
  void SetVideoMode(std::uint8_t mode) override;
  void WritePixel(std::uint8_t page, std::uint16_t x, std::uint16_t y, std::uint8_t colour) override;
  std::uint8_t ReadPixel(std::uint8_t page, std::uint16_t x, std::uint16_t y) override;
  std::uint16_t ReadBiosDataWord(std::uint16_t offset) override;

 private:
  SoftEga& ega_;
};

}  // namespace vexal::machine
