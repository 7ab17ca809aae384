/*
 * Reads a source through ReadWholeFile, which gets the size limit, and puts the path in front of
 * its reason for failing.
 */
#include "source_file.h"

#include "files/whole_file.h"

namespace vexal::make {

std::optional<std::string> ReadSourceFile(const std::filesystem::path& path, std::string& error) {
  std::string text;
  // An empty reason means success, and `error` then keeps whatever it held.
  if (const std::string why = files::ReadWholeFile(path, kLargestSourceBytes, text); !why.empty()) {
    error = "cannot read " + path.string() + ": " + why;
    return std::nullopt;
  }
  return text;
}

}  // namespace vexal::make
