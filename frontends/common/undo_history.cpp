#include "undo_history.h"

#include <zlib.h>

#include <algorithm>

namespace vexal::frontends {
namespace {

// Each byte XORed with the anchor's byte at its place; past the anchor's
// end, as it is. The same call undoes it.
std::vector<std::uint8_t> Difference(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> anchor) {
  std::vector<std::uint8_t> out(bytes.begin(), bytes.end());
  const std::size_t common = std::min(out.size(), anchor.size());
  for (std::size_t i = 0; i < common; ++i) out[i] ^= anchor[i];
  return out;
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK) return {};
  out.resize(size);
  return out;
}

}  // namespace

void UndoHistory::Push(std::span<const std::uint8_t> snapshot, std::string last_line, std::string context) {
  if (anchor_.empty()) anchor_.assign(snapshot.begin(), snapshot.end());
  if (!entries_.empty()) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, entries_.end());
    entries_.back().command = std::move(last_line);
  }
  entries_.push_back({Compress(Difference(snapshot, anchor_)), snapshot.size(), "", std::move(context)});
  if (entries_.size() > kUndoDepth + 1) entries_.pop_front();
  at_ = entries_.size() - 1;
}

std::vector<std::uint8_t> UndoHistory::Unpack(const Entry& entry) const {
  std::vector<std::uint8_t> bytes(entry.size);
  uLongf size = static_cast<uLongf>(bytes.size());
  if (uncompress(bytes.data(), &size, entry.packed.data(), static_cast<uLong>(entry.packed.size())) != Z_OK ||
      size != bytes.size()) {
    return {};
  }
  return Difference(bytes, anchor_);
}

std::optional<UndoHistory::Step> UndoHistory::Undo() {
  if (entries_.empty() || at_ == 0) return std::nullopt;
  --at_;
  return Step{Unpack(entries_[at_]), entries_[at_].command, entries_[at_].context};
}

std::optional<UndoHistory::Step> UndoHistory::Redo() {
  if (entries_.empty() || at_ + 1 >= entries_.size()) return std::nullopt;
  const std::string command = entries_[at_].command;
  ++at_;
  return Step{Unpack(entries_[at_]), command, entries_[at_].context};
}

std::optional<std::vector<std::uint8_t>> UndoHistory::Current() const {
  if (entries_.empty()) return std::nullopt;
  return Unpack(entries_[at_]);
}

std::size_t UndoHistory::kept_bytes() const {
  std::size_t bytes = anchor_.size();
  for (const Entry& entry : entries_) bytes += entry.packed.size();
  return bytes;
}

}  // namespace vexal::frontends
