// A snapshot of the whole machine as one blob: a fixed head, then the parts
// that each owner of state writes (platform/snapshot_stream.h), the core's
// first (System::SaveState) and the platform's after it.
//
// The head: "VEXALSNP", the format's version, the game's identity (a hash
// of its four game files as loaded), the length of the parts and their
// 64-bit FNV-1a checksum. A blob of another format, another game or with a
// part damaged is refused before any state is touched, with the reason in
// a few words.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexal::startup {

// Raised whenever what a snapshot holds, or the order of its parts, changes.
inline constexpr std::uint32_t kSnapshotFormat = 1;

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash = 14695981039346656037ull);

// A game's identity: the hash of its four game files as loaded (the picture
// index, the message tree, the program image, the message text).
std::uint64_t GameIdentity(std::span<const std::uint8_t> picture_index, std::span<const std::uint8_t> message_tree,
                           std::span<const std::uint8_t> program, std::span<const std::uint8_t> message_text);

// The head put before `parts`.
std::vector<std::uint8_t> SealSnapshot(std::uint64_t game_identity, std::span<const std::uint8_t> parts);

struct OpenedSnapshot {
  std::span<const std::uint8_t> parts;  // within the blob; empty when refused
  std::string refusal;                  // why it was refused; empty when it was not
};

// The parts of `blob` when it is a whole snapshot of this format and of the
// game `game_identity` names.
OpenedSnapshot OpenSnapshot(std::span<const std::uint8_t> blob, std::uint64_t game_identity);

}  // namespace vexal::startup
