/*
 * Keeps a row of snapshots of which only the one at at_ is whole, in current_; a step either way
 * XORs it with the difference the older neighbour holds. Push, Undo and Redo keep at_ and current_
 * together, the last two through MoveTo. The newest entry has no difference and no command until
 * the next Push gives it both.
 */
#include "undo_history.h"

#if VEXAL_UNDO_ZLIB
#include <zlib.h>
#endif

#include <algorithm>

#include "zero_runs.h"

namespace vexal::frontends {
namespace {

// `bytes` XOR `other`, as long as `size`: past the end of either, its bytes
// count as zeros. The same call with the same other undoes it.
std::vector<std::uint8_t> Difference(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> other,
                                     std::size_t size) {
  std::vector<std::uint8_t> out(size);
  for (std::size_t i = 0; i < size; ++i) {
    out[i] = static_cast<std::uint8_t>((i < bytes.size() ? bytes[i] : 0) ^ (i < other.size() ? other[i] : 0));
  }
  return out;
}

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes) {
#if !VEXAL_UNDO_ZLIB
  return PackZeroRuns(bytes);
#else
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> out(size);
  const int done = compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
  // A failed packing leaves nothing to unpack, so a later step across it fails in Uncompress.
  if (done != Z_OK) return {};
  out.resize(size);
  return out;
#endif
}

std::optional<std::vector<std::uint8_t>> Uncompress(std::span<const std::uint8_t> packed, std::size_t size) {
#if !VEXAL_UNDO_ZLIB
  return UnpackZeroRuns(packed, size);
#else
  std::vector<std::uint8_t> bytes(size);
  uLongf got = static_cast<uLongf>(size);
  if (uncompress(bytes.data(), &got, packed.data(), static_cast<uLong>(packed.size())) != Z_OK || got != size) {
    return std::nullopt;
  }
  return bytes;
#endif
}

}  // namespace

void UndoHistory::Push(std::span<const std::uint8_t> snapshot, std::string last_line) {
  if (!entries_.empty()) {
    // Entries after at_ were undone. Dropping them makes the last entry the one current_ belongs
    // to, which the difference below relies on.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at_) + 1, entries_.end());
    Entry& previous = entries_.back();
    previous.command = std::move(last_line);
    previous.packed = Compress(Difference(current_, snapshot, std::max(current_.size(), snapshot.size())));
  }
  entries_.push_back({{}, snapshot.size(), ""});
  current_.assign(snapshot.begin(), snapshot.end());
  // 100 commands need 101 snapshots. Each difference is against the newer neighbour, so the oldest
  // can go without repacking the rest.
  if (entries_.size() > kUndoDepth + 1) entries_.pop_front();
  at_ = entries_.size() - 1;
}

bool UndoHistory::MoveTo(std::size_t from, std::size_t to) {
  const Entry& older = entries_[std::min(from, to)];
  // Push packed the difference at the larger of the two sizes, and Uncompress refuses any other
  // length.
  const std::size_t span = std::max(entries_[from].size, entries_[to].size);
  const std::optional<std::vector<std::uint8_t>> difference = Uncompress(older.packed, span);
  if (!difference) return false;
  current_ = Difference(current_, *difference, entries_[to].size);
  at_ = to;
  return true;
}

std::optional<UndoHistory::Step> UndoHistory::Undo() {
  if (entries_.empty() || at_ == 0 || !MoveTo(at_, at_ - 1)) return std::nullopt;
  return UndoHistory::Step{current_, entries_[at_].command};
}

std::optional<UndoHistory::Step> UndoHistory::Redo() {
  if (entries_.empty() || at_ + 1 >= entries_.size()) return std::nullopt;
  // Copied before the move, since the command belongs to the entry being left: a redo from 1 to 2
  // gives entry 1's, the same one the undo from 2 to 1 gave.
  const std::string command = entries_[at_].command;
  if (!MoveTo(at_, at_ + 1)) return std::nullopt;
  return UndoHistory::Step{current_, command};
}

std::optional<std::vector<std::uint8_t>> UndoHistory::Current() const {
  if (entries_.empty()) return std::nullopt;
  return current_;
}

std::size_t UndoHistory::kept_bytes() const {
  std::size_t bytes = current_.size();
  for (const Entry& entry : entries_) bytes += entry.packed.size();
  return bytes;
}

}  // namespace vexal::frontends
