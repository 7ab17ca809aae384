/*
 * Puts a 36-byte head before the state's parts and checks it on opening, with FNV-1a serving both
 * as checksum of the parts and as identity of the game files. Writer and opener must agree on the
 * order and width of the head's fields. The opener copies nothing: on success it returns a view
 * into the caller's blob, which must outlive it.
 */
#include "startup/snapshot.h"

#include <algorithm>
#include <string_view>

#include "platform/snapshot_stream.h"

namespace vexal::startup {
namespace {

constexpr std::string_view kMagic = "VEXALSNP";
constexpr std::size_t kHeadBytes = 8 + 4 + 8 + 8 + 8;

}  // namespace

std::uint64_t Fnv1a64(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
  for (const std::uint8_t byte : bytes) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::uint64_t GameIdentity(std::span<const std::uint8_t> picture_index, std::span<const std::uint8_t> message_tree,
                           std::span<const std::uint8_t> program, std::span<const std::uint8_t> message_text) {
  // Each result seeds the next call, so this equals one hash over the four files joined in this
  // order.
  std::uint64_t hash = Fnv1a64(picture_index);
  hash = Fnv1a64(message_tree, hash);
  hash = Fnv1a64(program, hash);
  return Fnv1a64(message_text, hash);
}

std::vector<std::uint8_t> SealSnapshot(std::uint64_t game_identity, std::span<const std::uint8_t> parts) {
  platform::SnapshotWriter out;
  for (const char c : kMagic) out.U8(static_cast<std::uint8_t>(c));
  out.U32(kSnapshotFormat);
  out.U64(game_identity);
  out.U64(parts.size());
  out.U64(Fnv1a64(parts));
  out.Bytes(parts);
  return out.Take();
}

OpenedSnapshot OpenSnapshot(std::span<const std::uint8_t> blob, std::uint64_t game_identity) {
  // The size test comes first, so the comparison and the subspans below stay inside the blob.
  if (blob.size() < kHeadBytes || !std::equal(kMagic.begin(), kMagic.end(), blob.begin())) {
    return {{}, "it is not a snapshot"};
  }
  platform::SnapshotReader in(blob.subspan(kMagic.size(), kHeadBytes - kMagic.size()));
  const std::uint32_t format = in.U32();
  const std::uint64_t identity = in.U64();
  const std::uint64_t size = in.U64();
  const std::uint64_t checksum = in.U64();
  if (format != kSnapshotFormat) {
    return {{}, "it was written by another version of vexal (snapshot format " + std::to_string(format) +
                    ", this one reads " + std::to_string(kSnapshotFormat) + ")"};
  }
  // The subtraction cannot wrap, as the blob holds at least the head: 136 bytes must declare
  // exactly 100.
  if (size != blob.size() - kHeadBytes) return {{}, "it is damaged (cut short or too long)"};
  const std::span<const std::uint8_t> parts = blob.subspan(kHeadBytes);
  if (Fnv1a64(parts) != checksum) return {{}, "it is damaged (its checksum does not match)"};
  if (identity != game_identity) return {{}, "it is of another game, or of other files of this one"};
  return {parts, ""};
}

}  // namespace vexal::startup
