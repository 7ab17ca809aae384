// A whole file read into memory, for the tools and the player, which take
// their sources, images and scripts from paths a user names, and a whole
// file written, for the tools' outputs, with the host's reason when it
// fails. A path may
// name anything: a directory, a device that never ends (/dev/zero), a pipe
// (`<(...)`, which is read to its end as a file is). Reading stops at a
// limit the caller gives, so nothing fills the memory, and every failure
// comes back as words, never as an exception out of a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vexal::files {

// Reads all of `path` into `bytes`; empty, or why it could not be read in
// words that follow the path ("it is a directory, not a file", "it holds
// more than 65472 bytes", the host's reason). `bytes` holds what was read
// either way.
std::string ReadWholeFile(const std::filesystem::path& path, std::size_t limit_bytes, std::string& bytes);

// Writes `bytes` as the whole of `path`, made or emptied first; empty, or
// why not all of it was written (the host's reason: "Permission denied",
// "Is a directory", "No space left on device").
std::string WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vexal::files
