// The picture files of a game from a manifest: DISK1.PIX and DISK2.PIX, the
// records of the pictures on each disk in the order of their numbers, and
// vexal4, the index of their offsets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "message_source.h"
#include "picture_manifest.h"

namespace vexal::make {

struct PictureFiles {
  std::vector<std::uint8_t> disk1;  // DISK1.PIX
  std::vector<std::uint8_t> disk2;  // DISK2.PIX
  std::vector<std::uint8_t> index;  // vexal4: 256 bytes
};

struct CompiledPictures {
  PictureFiles files;
  std::vector<std::string> summary;  // a line on each picture
  std::vector<SourceError> warnings;  // pictures that leave the text unreadable, at their lines
  std::optional<SourceError> error;  // set: a picture is refused, at its manifest line
};

// Encodes the pictures of a manifest; relative image paths are taken from
// `image_directory`.
CompiledPictures CompilePictures(const std::vector<ManifestPicture>& pictures,
                                 const std::filesystem::path& image_directory);

// Writes DIR/DISK1.PIX, DIR/DISK2.PIX and DIR/vexal4, creating DIR when
// needed. Returns the reason on failure.
std::optional<std::string> WritePictureFiles(const std::filesystem::path& directory, const PictureFiles& files);

}  // namespace vexal::make
