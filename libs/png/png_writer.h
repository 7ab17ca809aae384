// Writes PNG files: the screen as a person sees it (640x350 RGB), and
// palette images for the authoring tools.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "machine/frame.h"

namespace vexal::png {

// Writes `pixels` (kScreenWidth x kScreenHeight, row by row) to `path`.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteScreenPng(const std::string& path, std::span<const machine::Rgb, machine::kScreenPixels> pixels);

// Writes a palette PNG of width x height pixels, `entries` holding each
// pixel's palette entry row by row. Returns an empty string on success.
std::string WritePalettePng(const std::string& path, unsigned width, unsigned height,
                            std::span<const std::uint8_t> entries, std::span<const machine::Rgb> palette);

}  // namespace vexal::png
