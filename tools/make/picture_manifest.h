// The picture manifest: a plain text file naming, one picture a line, each
// picture number's image, the disks it goes on and its layout. The format
// is described in the README.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "message_source.h"
#include "picture_pairs.h"
#include "pictures/picture_areas.h"

namespace vexal::make {

struct ManifestPicture {
  int line = 0;         // where the manifest gives it
  unsigned number = 0;  // 0 to 31
  bool on_disk1 = false;
  bool on_disk2 = false;
  pictures::PictureMode mode = pictures::PictureMode::kWindow;
  std::string image;  // as written: relative paths are from the manifest's folder
  bool dither = false;
  unsigned max_pairs = kMaxPairs;
};

struct ParsedManifest {
  std::vector<ManifestPicture> pictures;  // in the manifest's order
  std::optional<SourceError> error;       // set: the manifest is refused
};

ParsedManifest ParseManifest(std::string_view text);

}  // namespace vexal::make
