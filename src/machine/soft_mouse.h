// The mouse driver of the software machine. The front end reports the
// mouse's movements and buttons; the driver keeps the pointer position
// within its limits, on the 640x350 virtual screen of mode 10h. Without an
// installed driver the calls do nothing and report zeros, as calls to an
// empty interrupt vector would.
#pragma once

#include <cstdint>

#include "machine/input_poller.h"
#include "machine/machine_config.h"
#include "platform/mouse_driver.h"
#include "platform/snapshot_stream.h"

namespace vexal::machine {

class SoftMouse final : public platform::MouseDriver {
 public:
  SoftMouse(const MachineConfig& config, InputPoller& poller);

  platform::MouseReset Reset() override;
  platform::MouseStatus Status() override;
  void SetPosition(std::int16_t x, std::int16_t y) override;
  void SetHorizontalLimits(std::int16_t min_x, std::int16_t max_x) override;
  void SetVerticalLimits(std::int16_t min_y, std::int16_t max_y) override;

  // From the front end.
  void MoveTo(int x, int y);
  void MoveBy(int delta_x, int delta_y) { MoveTo(x_ + delta_x, y_ + delta_y); }
  void SetButtons(std::uint16_t buttons) { buttons_ = buttons; }


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  void ResetState();

  const bool installed_;
  const std::uint16_t button_count_;
  InputPoller& poller_;
  int x_ = 0;
  int y_ = 0;
  int min_x_ = 0;
  int max_x_ = 0;
  int min_y_ = 0;
  int max_y_ = 0;
  std::uint16_t buttons_ = 0;
};

}  // namespace vexal::machine
