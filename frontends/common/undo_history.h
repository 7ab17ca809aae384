// The snapshots the player keeps for undo and redo: one each time the game
// begins to read a line, with the line then typed, the last kUndoDepth
// commands deep. Each is kept compressed (zlib) as its difference from the
// first snapshot of the run, with which most of its bytes agree, so that a
// hundred take a few hundred kilobytes rather than sixty megabytes.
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
  // `context` is the front end's at the read (PlayerFrontEnd::ReadContext).
  void Push(std::span<const std::uint8_t> snapshot, std::string last_line, std::string context = {});

  // The snapshot to go back to for an undo, with the command it takes back;
  // none at the oldest kept. The history moves there.
  struct Step {
    std::vector<std::uint8_t> snapshot;
    std::string command;
    std::string context;
  };
  std::optional<Step> Undo();
  // The snapshot an undo left, with the command it gives back; none when
  // nothing was undone since the last command.
  std::optional<Step> Redo();

  // The snapshot of the line read the run is at (after an undo, the one it
  // went back to); none before the first.
  std::optional<std::vector<std::uint8_t>> Current() const;

  std::size_t size() const { return entries_.size(); }
  // The bytes the history keeps, compressed, its first snapshot included.
  std::size_t kept_bytes() const;

 private:
  struct Entry {
    std::vector<std::uint8_t> packed;  // zlib of the XOR with anchor_
    std::size_t size = 0;
    std::string command;  // the line typed at this read, once it is known
    std::string context;
  };
  std::vector<std::uint8_t> Unpack(const Entry& entry) const;

  std::vector<std::uint8_t> anchor_;
  std::deque<Entry> entries_;
  std::size_t at_ = 0;  // the entry the run is at
};

}  // namespace vexal::frontends
