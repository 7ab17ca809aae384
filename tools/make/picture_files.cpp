/*
 * Turns a parsed manifest into the bytes of the two disk files and their shared index, then writes
 * them out. CompilePictures reads and encodes one picture at a time, appends its record to each
 * disk the picture goes on and enters the record's offset in the index. The first refusal ends the
 * run, so the files are complete only when no error is set; hard-to-read text merely adds a
 * warning.
 */
#include "picture_files.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "binary_file.h"
#include "picture_encoder.h"
#include "pictures/picture_areas.h"
#include "png/png_reader.h"
#include "text_contrast.h"

namespace vexal::make {
namespace {

// Stores the offset low byte first: 0x00012345 becomes 45 23 01 00. An offset below 2^24 leaves
// the fourth byte 0, which is what tells the entry from the 0xFF fill of an absent picture.
void PutEntry(std::vector<std::uint8_t>& index, std::size_t at, std::uint32_t offset) {
  for (unsigned i = 0; i < 4; ++i) index[at + i] = static_cast<std::uint8_t>(offset >> (8 * i));
}

}  // namespace

// Relies on numbers that are distinct and below 32, as ParseManifest leaves them: a larger one
// would land in the other disk's half of the index or past its end, and a repeated one would
// overwrite the earlier entry.
CompiledPictures CompilePictures(const std::vector<ManifestPicture>& pictures,
                                 const std::filesystem::path& image_directory) {
  CompiledPictures out;
  // Entries whose last byte is not 0 mark a picture as absent from a disk.
  out.files.index.assign(pictures::kPictureIndexBytes, 0xFF);

  // Pointers into the caller's vector, so that sorting leaves the manifest's own order alone. With
  // several bad pictures, the lowest number is reported, not the earliest line.
  std::vector<const ManifestPicture*> by_number;
  for (const ManifestPicture& picture : pictures) by_number.push_back(&picture);
  std::sort(by_number.begin(), by_number.end(), [](auto* x, auto* y) { return x->number < y->number; });

  for (const ManifestPicture* picture : by_number) {
    const std::filesystem::path path = image_directory / picture->image;
    // Returns a copy of the result so far with the error set, so pictures encoded before the
    // refusal are still in it.
    auto refuse = [&](const std::string& reason) {
      out.error = SourceError{picture->line, "picture " + std::to_string(picture->number) + " (" + picture->image +
                                                 "): " + reason};
      return out;
    };
    png::Image image;
    // The size is checked from the header, before the rows are read.
    const auto size_check = [&](unsigned width, unsigned height) {
      return PictureSizeRefusal(width, height, picture->mode);
    };
    if (const std::string failure = png::ReadPng(path.string(), image, size_check); !failure.empty()) {
      return refuse(failure);
    }
    const EncodedPicture encoded = EncodePicture(image, {picture->mode, picture->dither, picture->max_pairs});
    if (!encoded.error.empty()) return refuse(encoded.error);

    const std::vector<std::uint8_t>& record = encoded.record.bytes;
    for (const unsigned disk : {1u, 2u}) {
      if (!(disk == 1 ? picture->on_disk1 : picture->on_disk2)) continue;
      std::vector<std::uint8_t>& file = disk == 1 ? out.files.disk1 : out.files.disk2;
      // Disk 1 has the first 128 bytes of the index and disk 2 the rest: picture 3 on disk 2 is
      // entered at 128 + 12 = 140. The entry must be made before the record is appended, while the
      // file's size is still the record's start. A picture on both disks is stored twice, usually
      // at different offsets.
      PutEntry(out.files.index, (disk - 1) * 4 * pictures::kPictureNumbers + 4 * picture->number,
               static_cast<std::uint32_t>(file.size()));
      file.insert(file.end(), record.begin(), record.end());
    }

    const RecordFacts& facts = encoded.record.facts;
    std::string line = "picture " + std::to_string(picture->number) + ": " + std::to_string(image.width) + "x" +
                       std::to_string(image.height) + ", " + std::to_string(encoded.colours_used) + " colours, " +
                       std::to_string(encoded.pairs_used) + " pairs (table of " + std::to_string(facts.pair_count) +
                       "), " + std::to_string(encoded.record.bytes.size()) + " bytes, " +
                       (encoded.exact ? "exact" : "approximated") +
                       (encoded.pairs_cut_to_fit ? " (pairs cut to fit the decoder's limits)" : "") + ", disk " +
                       (picture->on_disk1 && picture->on_disk2 ? "1 and 2" : picture->on_disk1 ? "1" : "2");
    out.summary.push_back(std::move(line));
    if (const std::string reason = UnreadableTextReason(PaletteValueToRgb(encoded.palette[kTextRegister]),
                                                        PaletteValueToRgb(encoded.palette[kTextBackgroundRegister]));
        !reason.empty()) {
      out.warnings.push_back({picture->line, "warning: picture " + std::to_string(picture->number) + " (" +
                                                 picture->image + ") leaves the text hard to read: " + reason +
                                                 " (registers the picture uses keep its colours)"});
    }
  }
  return out;
}

std::optional<std::string> WritePictureFiles(const std::filesystem::path& directory, const PictureFiles& files) {
  return WriteGameFiles(directory, {{"DISK1.PIX", &files.disk1}, {"DISK2.PIX", &files.disk2}, {"vexal4", &files.index}});
}

}  // namespace vexal::make
