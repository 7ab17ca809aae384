// Writes the screen as a PNG file: 640x350 RGB, the way a person sees it.
#pragma once

#include <span>
#include <string>

#include "platform/frame.h"

namespace vexal::frontends {

// Writes `pixels` (kScreenWidth x kScreenHeight, row by row) to `path`.
// Returns an empty string on success, otherwise what went wrong.
std::string WriteScreenPng(const std::string& path, std::span<const platform::Rgb, platform::kScreenPixels> pixels);

}  // namespace vexal::frontends
