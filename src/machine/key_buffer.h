// The BIOS keyboard buffer: keys wait here from the moment they are pressed
// until DOS takes them. It holds fifteen keys; a key pressed when it is full
// is lost.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/keyboard_bios.h"
#include "platform/snapshot_stream.h"

namespace vexal::machine {

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  bool Push(platform::BiosKey key) {
    if (keys_.size() == kCapacity) return false;
    keys_.push_back(key);
    return true;
  }
  std::optional<platform::BiosKey> Peek() const {
    if (keys_.empty()) return std::nullopt;
    return keys_.front();
  }
  std::optional<platform::BiosKey> Pop() {
    if (keys_.empty()) return std::nullopt;
    const platform::BiosKey key = keys_.front();
    keys_.pop_front();
    return key;
  }
  void Clear() { keys_.clear(); }
  std::size_t size() const { return keys_.size(); }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  std::deque<platform::BiosKey> keys_;
};

}  // namespace vexal::machine
