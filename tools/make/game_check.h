// `vexal-make check GAMEDIR`: the mistakes a game folder can hold that the
// system itself would not report, each as one line. The system trusts its
// game files: a missing file stops it, but a damaged message or picture is
// shown as whatever its bits make, and a palette can leave the text
// unreadable. The check decodes every message and picture with the
// system's own decoders and reports:
// - a game file that is missing or over its limit (VEXAL1 65,472 bytes,
//   VEXAL2 3,360, VEXAL3 61,696, vexal4 256), and a picture file missing
//   that the index needs;
// - index entries whose records run past their file or do not decode: a
//   bit stream that ends before its symbols, a size the decoder does not
//   take, run lengths that do not make exactly the picture's pair indices;
// - message starts beyond the text, and messages that do not decode (bits
//   that run out before the end code, a walk without a leaf);
// - no title picture (30);
// - pictures that leave the text unreadable (text_contrast.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vexal::make {

// The problems, one line each, "FILE: what is wrong"; empty when none.
std::vector<std::string> CheckGame(const std::filesystem::path& game_directory);

}  // namespace vexal::make
