// A picture record as the loader reads it: the tree length T, T bytes of
// tree, M (most significant byte first), then up to 40,960 bytes of bit
// stream. Reads that end early leave the buffers' older contents in place.
#pragma once

#include <cstdint>
#include <span>

#include "pictures/picture_areas.h"

namespace vexal::pictures {

// Reads the record at `offset` of a picture file held in memory, as the
// loader's seek and reads would, and returns M. For tools and tests; the
// system reads through DOS.
std::uint16_t ReadRecord(std::span<const std::uint8_t> file, std::uint32_t offset, const PictureWorkAreas& areas);

}  // namespace vexal::pictures
