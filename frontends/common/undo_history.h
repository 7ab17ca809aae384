// The snapshots the player keeps for undo and redo: one each time the game
// begins to read a line, with the line then typed, the last kUndoDepth
// commands deep. The snapshot the run is at is kept whole; every other as
// its difference from the next one (XOR, compressed with zlib, or in the web
// build, which has no zlib, its runs of zeros packed: zero_runs.h), which is
// small since one command changes little of the machine: each undo or redo
// step unpacks one difference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vexal::frontends {

inline constexpr std::size_t kUndoDepth = 100;

class UndoHistory {
 public:
  // A snapshot taken at the start of a line read. `last_line` is the line
  // the game read before this one: the command that led here. A new
  // snapshot ends the redo: the commands undone are given up.
  void Push(std::span<const std::uint8_t> snapshot, std::string last_line);

  // The snapshot to go back to for an undo, with the command it takes back;
  // none at the oldest kept. The history moves there.
  struct Step {
    std::vector<std::uint8_t> snapshot;
    std::string command;
  };
  std::optional<Step> Undo();
  // The snapshot an undo left, with the command it gives back; none when
  // nothing was undone since the last command.
  std::optional<Step> Redo();

  // The snapshot of the line read the run is at (after an undo, the one it
  // went back to); none before the first.
  std::optional<std::vector<std::uint8_t>> Current() const;

  std::size_t size() const { return entries_.size(); }
  // The bytes the history keeps: the snapshot it is at, and the packed
  // differences.
  std::size_t kept_bytes() const;

 private:
  struct Entry {
    // zlib of this snapshot XOR the next one's; empty for the newest.
    std::vector<std::uint8_t> packed;
    std::size_t size = 0;  // of this snapshot
    std::string command;   // the line typed at this read, once it is known
  };
  // Entry `to`'s snapshot from entry `from`'s (next to it) and the
  // difference the older of the two keeps.
  bool MoveTo(std::size_t from, std::size_t to);

  std::deque<Entry> entries_;
  std::size_t at_ = 0;                // the entry the run is at
  std::vector<std::uint8_t> current_;  // its snapshot, whole
};

}  // namespace vexal::frontends
