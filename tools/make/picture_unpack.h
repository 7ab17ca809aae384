// A picture of a game's files decoded by the system's own decoder, as the
// screen would show its lines: 640 columns, the picture in its band and
// colour 0 beside it, in the picture's own palette.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "machine/frame.h"
#include "pictures/picture_areas.h"
#include "pictures/picture_decoder.h"

namespace vexal::make {

struct UnpackedPicture {
  unsigned width = 0;  // of the picture; the rows are 640 columns wide
  unsigned lines = 0;  // rows, after the layout's limit
  std::vector<std::uint8_t> colours;  // 640 x lines colour numbers, row by row
  std::array<machine::Rgb, 16> palette{};
};

// Decodes the record at `offset` of a picture file held in memory, reading
// it as the loader does, with a decoder of its own or with `decoder`,
// which carries its last run value from picture to picture as in a game.
UnpackedPicture DecodePicture(std::span<const std::uint8_t> file, std::uint32_t offset, pictures::PictureMode mode);
UnpackedPicture DecodePicture(std::span<const std::uint8_t> file, std::uint32_t offset, pictures::PictureMode mode,
                              pictures::PictureDecoder& decoder);

struct UnpackResult {
  UnpackedPicture picture;
  std::string error;  // set: nothing was decoded
};

// Picture `number` of the game in `game_directory`, whose vexal4 and
// picture files are found without regard to the case of their names; from
// disk 1 when the picture is there and `disk` is 0, else from disk 2.
UnpackResult UnpackPicture(const std::filesystem::path& game_directory, unsigned number, unsigned disk,
                           pictures::PictureMode mode);

}  // namespace vexal::make
