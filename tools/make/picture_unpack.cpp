/*
 * Turns one record of a game's picture file into rows of colour numbers and a palette.
 * UnpackPicture works from names to bytes: it checks the index, settles which disk holds the
 * picture, reads that disk's file and passes the offset on to DecodePicture. There the order is
 * fixed, as each step needs the one before: the record fills the work areas, the header is decoded
 * from them, and the planes are decoded with that header. The four bit planes are then merged into
 * one byte for each pixel. A missing file, a short index or an unknown picture ends the work
 * early, with the reason in `error`.
 */
#include "picture_unpack.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "game_directory.h"
#include "pictures/picture_index.h"
#include "pictures/picture_record.h"

namespace vexal::make {

// Starts from a fresh decoder, so the result does not depend on pictures decoded before it.
UnpackedPicture DecodePicture(std::span<const std::uint8_t> file, std::uint32_t offset, pictures::PictureMode mode) {
  pictures::PictureDecoder decoder;
  return DecodePicture(file, offset, mode, decoder);
}

UnpackedPicture DecodePicture(std::span<const std::uint8_t> file, std::uint32_t offset, pictures::PictureMode mode,
                              pictures::PictureDecoder& decoder) {
  const auto buffers = std::make_unique<pictures::PictureBuffers>();
  const pictures::PictureWorkAreas areas = buffers->areas();
  const std::uint16_t m = pictures::ReadRecord(file, offset, areas);
  const pictures::PictureHeader header = decoder.DecodeHeader(areas, m, mode);
  decoder.DecodePlanes(areas, header, mode);

  UnpackedPicture out;
  out.width = header.width();
  out.lines = header.lines;
  for (unsigned i = 0; i < 16; ++i) out.palette[i] = machine::EgaColourToRgb(header.palette[i]);
  // A window picture sits at the bottom of its planes, a title at the top.
  const unsigned first_row = mode == pictures::PictureMode::kTitle ? 0 : pictures::kWindowRows - header.lines;
  // Rows are kScreenColumns apart whatever the picture's width, so a reader must step by 640 and
  // not by out.width.
  out.colours.resize(std::size_t{pictures::kScreenColumns} * header.lines);
  for (unsigned r = 0; r < header.lines; ++r) {
    for (unsigned x = 0; x < pictures::kScreenColumns; ++x) {
      // Eight pixels share a byte, the leftmost in bit 7: x = 10 is in byte 1 of the row, shifted
      // down by 7 - 2 = 5.
      const std::size_t at = std::size_t{first_row + r} * pictures::kRowBytes + x / 8;
      std::uint8_t colour = 0;
      // Plane k supplies bit k of the colour, so a pixel set in planes 0 and 2 only is colour 1 +
      // 4 = 5.
      for (unsigned k = 0; k < 4; ++k) colour |= ((areas.plane(mode, k)[at] >> (7 - x % 8)) & 1) << k;
      out.colours[std::size_t{r} * pictures::kScreenColumns + x] = colour;
    }
  }
  return out;
}

UnpackResult UnpackPicture(const std::filesystem::path& game_directory, unsigned number, unsigned disk,
                           pictures::PictureMode mode) {
  UnpackResult out;
  const std::optional<std::vector<std::uint8_t>> index = ReadGameFile(game_directory, "vexal4");
  if (!index) {
    out.error = "cannot read the picture index vexal4 in " + game_directory.string();
    return out;
  }
  // The fixed-size span made below covers kPictureIndexBytes bytes, so a shorter index has to be
  // turned away first; a longer one passes and its tail is ignored.
  if (index->size() < pictures::kPictureIndexBytes) {
    out.error = "the picture index vexal4 has " + std::to_string(index->size()) + " bytes, not 256";
    return out;
  }
  if (number >= pictures::kPictureNumbers) {
    out.error = "picture " + std::to_string(number) + ": pictures are numbered 0 to 31";
    return out;
  }
  const std::span<const std::uint8_t, pictures::kPictureIndexBytes> entries(index->data(), pictures::kPictureIndexBytes);
  std::optional<std::uint32_t> offset;
  // `disk` is overwritten with the disk where the picture was found, while `asked` keeps the
  // request for the second test and for the message.
  const unsigned asked = disk;
  // A request for 0 tries disk 1 and turns to disk 2 only when that gave no offset; a request for
  // 1 or 2 skips the other disk, so a picture present only there is reported as missing.
  if (asked != 2 && (offset = pictures::IndexEntry(entries, 1, number))) disk = 1;
  if (!offset && asked != 1 && (offset = pictures::IndexEntry(entries, 2, number))) disk = 2;
  if (!offset) {
    out.error = "picture " + std::to_string(number) + " is not on " +
                (asked == 0 ? std::string("either disk") : "disk " + std::to_string(asked));
    return out;
  }
  const std::string name = disk == 1 ? "DISK1.PIX" : "DISK2.PIX";
  const std::optional<std::vector<std::uint8_t>> file = ReadGameFile(game_directory, name);
  if (!file) {
    out.error = "cannot read " + name + " in " + game_directory.string();
    return out;
  }
  out.picture = DecodePicture(*file, *offset, mode);
  return out;
}

}  // namespace vexal::make
