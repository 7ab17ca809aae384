// The EGA of the software machine: the planes, the latches and the
// registers the system programs, the retrace timed by the front end's clock,
// and the frame handed to the front end at each retrace.
//
// Modelled: the map mask, the read map select and write modes 0-2 of the
// graphics controller, the start address, the sixteen palette registers and
// the palette address source, the input status register. The other
// registers keep the values of the BIOS modes (no rotation, no set/reset,
// all bits of a byte written); writes to them are accepted and have no
// effect.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "machine/frame.h"
#include "machine/front_end.h"
#include "platform/ega.h"
#include "platform/snapshot_stream.h"

namespace vexal::machine {

class SoftEga final : public platform::Ega {
 public:
  explicit SoftEga(FrontEnd& front_end);

  void OutByte(std::uint16_t port, std::uint8_t value) override;
  std::uint8_t InByte(std::uint16_t port) override;
  std::uint8_t ReadVideoMemory(std::uint16_t offset) override;
  void WriteVideoMemory(std::uint16_t offset, std::uint8_t value) override;
  // Whole plane rows at once where the write mode is 0 or 1 and the run
  // neither wraps nor reads what it has written; otherwise the byte loops.
  void CopyVideoMemory(std::uint16_t from, std::uint16_t to, std::uint16_t bytes) override;
  void WriteVideoMemoryRun(std::uint16_t to, std::span<const std::uint8_t> values) override;
  void MaskVideoMemory(std::uint16_t at, std::span<const std::uint8_t> masks) override;

  // What a BIOS mode set does to the adapter: registers and palette to their
  // defaults, display start 0, and (if `clear_memory`) all four planes zero.
  // A graphics screen on display is kept first (see LastGraphicsFrame).
  void SetMode(std::uint8_t mode, bool clear_memory);
  std::uint8_t video_mode() const { return video_mode_; }

  // The planes as they are, without touching latches or registers: for the
  // BIOS pixel calls and for tests.
  std::uint8_t PlaneByte(unsigned plane, std::uint16_t offset) const { return planes_[plane][offset]; }
  void SetPlaneByte(unsigned plane, std::uint16_t offset, std::uint8_t value) { planes_[plane][offset] = value; }

  // What the last CPU read left in the latches, for tests.
  const std::array<std::uint8_t, platform::kPlaneCount>& latches() const { return latches_; }

  std::uint16_t start_offset() const { return static_cast<std::uint16_t>(start_high_ << 8 | start_low_); }
  const std::array<std::uint8_t, 16>& palette() const { return palette_; }
  bool display_enabled() const { return (attribute_index_ & platform::ega_register::kPaletteAddressSource) != 0; }

  // The display as it stands, numbered as the last retrace that began.
  Frame CurrentFrame() const;
  // The last graphics screen on display when a mode was set: a run that has
  // gone back to a text mode still has its final picture to show. None
  // before the first such mode set.
  std::optional<Frame> LastGraphicsFrame() const;
  // Presents the frame to the front end if a retrace has begun since the
  // last one presented. Called wherever the machine looks at the clock.
  void PresentIfDue();


  // Its part of a snapshot of the whole machine (platform/snapshot_stream.h).
  // The timing is the clock's as the snapshot was taken: a front end whose
  // clock went back to that time (a virtual one) goes on exactly as before;
  // one whose clock could not (a real one) gets its timing counted afresh.
  void SaveState(platform::SnapshotWriter& out) const;
  void LoadState(platform::SnapshotReader& in);

 private:
  // The fields of its snapshot part (see SaveState), for both streams.
  template <class Self, class Stream>
  static void Transfer(Self& self, Stream& stream);
  std::uint8_t ReadInputStatus();
  void WriteAttribute(std::uint8_t value);
  void PresentIfDue(std::uint64_t time_us);
  Frame FrameAt(std::uint64_t retrace) const;
  // Whether plane `plane` takes CPU writes.
  bool Writes(unsigned plane) const { return (map_mask_ & (1u << plane)) != 0; }

  FrontEnd& front_end_;
  std::array<std::vector<std::uint8_t>, platform::kPlaneCount> planes_;
  std::array<std::uint8_t, platform::kPlaneCount> latches_{};

  std::uint8_t sequencer_index_ = 0;
  std::uint8_t map_mask_ = 0x0F;
  std::uint8_t graphics_index_ = 0;
  std::uint8_t read_map_ = 0;
  std::uint8_t write_mode_ = 0;
  std::uint8_t crtc_index_ = 0;
  std::uint8_t start_high_ = 0;
  std::uint8_t start_low_ = 0;

  bool attribute_expects_index_ = true;
  std::uint8_t attribute_index_ = platform::ega_register::kPaletteAddressSource;
  std::array<std::uint8_t, 16> palette_{};

  std::uint8_t video_mode_;
  std::optional<std::uint64_t> last_status_read_us_;
  std::optional<std::uint64_t> last_presented_retrace_;

  // LastGraphicsFrame's copy of the planes, and the frame it showed, whose
  // views are pointed at the copy when it is handed out.
  std::array<std::vector<std::uint8_t>, platform::kPlaneCount> last_graphics_planes_;
  std::optional<Frame> last_graphics_frame_;
};

}  // namespace vexal::machine
