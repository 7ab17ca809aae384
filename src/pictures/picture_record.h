// A picture record as the loader reads it: the tree length T, T bytes of
// tree, M (most significant byte first), then up to 40,960 bytes of bit
// stream. Reads that end early leave the buffers' older contents in place.
#pragma once

#include <cstdint>
#include <span>

#include "pictures/picture_areas.h"

namespace vexal::pictures {

// The record's reads, in order, through `read`, which fills as much of the
// span it is given as the file still holds: T, the tree, M, the bit stream.
// Returns M. Bytes a short read leaves are the buffers' older ones.
template <typename Read>
std::uint16_t ReadRecordWith(Read&& read, const PictureWorkAreas& areas) {
  std::uint8_t tree_length[1] = {0};
  read(std::span<std::uint8_t>(tree_length));
  read(areas.tree.first(tree_length[0]));
  std::uint8_t m[2] = {0, 0};
  read(std::span<std::uint8_t>(m));
  read(std::span<std::uint8_t>(areas.input()));
  return static_cast<std::uint16_t>(m[0] << 8 | m[1]);
}

// Reads the record at `offset` of a picture file held in memory, as the
// loader's seek and reads would, and returns M. For tools and tests; the
// system reads through DOS.
std::uint16_t ReadRecord(std::span<const std::uint8_t> file, std::uint32_t offset, const PictureWorkAreas& areas);

}  // namespace vexal::pictures
