// The picture manifest on any text: a refusal names a line of it; a
// manifest it takes gives each picture once, numbered 0 to 31, on one disk
// or both, the title layout only to picture 30, and pairs from 1 to 127.
#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "picture_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vexal;
  using fuzz::Check;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const make::ParsedManifest parsed = make::ParseManifest(text);
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (parsed.error) {
    Check(parsed.error->line >= 1 && parsed.error->line <= lines, "a refusal names a line of the manifest");
    Check(!parsed.error->message.empty(), "a refusal says why");
    return 0;
  }
  std::bitset<pictures::kPictureNumbers> given;
  int last_line = 0;
  for (const make::ManifestPicture& picture : parsed.pictures) {
    Check(picture.number < pictures::kPictureNumbers && !given[picture.number], "each number 0 to 31, once");
    given.set(picture.number);
    Check(picture.line > last_line && picture.line <= lines, "pictures in the manifest's order, on its lines");
    last_line = picture.line;
    Check(picture.on_disk1 || picture.on_disk2, "each picture on a disk");
    Check(picture.mode == pictures::PictureMode::kWindow || picture.number == pictures::kTitlePicture,
          "only picture 30 takes the title layout");
    Check(picture.max_pairs >= 1 && picture.max_pairs <= make::kMaxPairs, "pairs from 1 to 127");
    Check(!picture.image.empty(), "each picture names its image");
  }
  return 0;
}
