#include "machine/soft_ega.h"

#include <algorithm>
#include <cstring>

#include "machine/retrace_timing.h"
#include "platform/video_bios.h"

namespace vexal::machine {

using platform::kEgaGraphicsMode;
using platform::kPlaneBytes;
using platform::kPlaneCount;
using platform::kTextMode;
using platform::kVerticalRetrace;

namespace {

// The palette every BIOS mode set loads: the sixteen CGA colours.
constexpr std::array<std::uint8_t, 16> kDefaultPalette = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};

// Input status bit 0: the display is not drawing (set through every retrace).
constexpr std::uint8_t kDisplayInactive = 0x01;

// Index registers decode only their low bits.
constexpr std::uint8_t kSequencerIndexBits = 0x07;
constexpr std::uint8_t kGraphicsIndexBits = 0x0F;
constexpr std::uint8_t kCrtcIndexBits = 0x1F;
constexpr std::uint8_t kAttributeIndexBits = 0x1F;

using Planes = std::array<std::vector<std::uint8_t>, kPlaneCount>;

std::array<std::span<const std::uint8_t, kPlaneBytes>, kPlaneCount> Views(const Planes& planes) {
  return {std::span<const std::uint8_t, kPlaneBytes>(planes[0].data(), kPlaneBytes),
          std::span<const std::uint8_t, kPlaneBytes>(planes[1].data(), kPlaneBytes),
          std::span<const std::uint8_t, kPlaneBytes>(planes[2].data(), kPlaneBytes),
          std::span<const std::uint8_t, kPlaneBytes>(planes[3].data(), kPlaneBytes)};
}

}  // namespace

SoftEga::SoftEga(FrontEnd& front_end) : front_end_(front_end), video_mode_(kTextMode) {
  for (auto& plane : planes_) plane.assign(kPlaneBytes, 0);
  palette_ = kDefaultPalette;
}

void SoftEga::SetMode(std::uint8_t mode, bool clear_memory) {
  if (video_mode_ == kEgaGraphicsMode) {
    last_graphics_planes_ = planes_;
    last_graphics_frame_ = CurrentFrame();
  }
  video_mode_ = mode;
  if (clear_memory) {
    for (auto& plane : planes_) plane.assign(kPlaneBytes, 0);
  }
  latches_ = {};
  map_mask_ = 0x0F;
  read_map_ = 0;
  write_mode_ = 0;
  start_high_ = 0;
  start_low_ = 0;
  palette_ = kDefaultPalette;
  attribute_index_ = platform::ega_register::kPaletteAddressSource;
  attribute_expects_index_ = true;
}

void SoftEga::OutByte(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case platform::ega_port::kAttribute:
      WriteAttribute(value);
      break;
    case platform::ega_port::kSequencerIndex:
      sequencer_index_ = value & kSequencerIndexBits;
      break;
    case platform::ega_port::kSequencerData:
      if (sequencer_index_ == platform::ega_register::kMapMask) map_mask_ = value & 0x0F;
      break;
    case platform::ega_port::kGraphicsIndex:
      graphics_index_ = value & kGraphicsIndexBits;
      break;
    case platform::ega_port::kGraphicsData:
      if (graphics_index_ == platform::ega_register::kReadMapSelect) read_map_ = value & 0x03;
      if (graphics_index_ == platform::ega_register::kGraphicsMode) write_mode_ = value & 0x03;
      break;
    case platform::ega_port::kCrtcIndex:
      crtc_index_ = value & kCrtcIndexBits;
      break;
    case platform::ega_port::kCrtcData:
      if (crtc_index_ == platform::ega_register::kStartAddressHigh) start_high_ = value;
      if (crtc_index_ == platform::ega_register::kStartAddressLow) start_low_ = value;
      break;
    default:
      break;
  }
}

std::uint8_t SoftEga::InByte(std::uint16_t port) {
  if (port == platform::ega_port::kInputStatus) return ReadInputStatus();
  return 0xFF;
}

void SoftEga::WriteAttribute(std::uint8_t value) {
  if (attribute_expects_index_) {
    attribute_index_ = value & (kAttributeIndexBits | platform::ega_register::kPaletteAddressSource);
  } else {
    const std::uint8_t index = attribute_index_ & kAttributeIndexBits;
    // While the display owns the palette the CPU cannot change it.
    if (index < palette_.size() && !display_enabled()) palette_[index] = value & 0x3F;
  }
  attribute_expects_index_ = !attribute_expects_index_;
}

std::uint8_t SoftEga::ReadInputStatus() {
  attribute_expects_index_ = true;
  std::uint64_t time_us = front_end_.NowMicroseconds();
  // A program that reads the bit again before it can have changed is waiting
  // for it: let the clock run to the change rather than spin.
  if (last_status_read_us_ && time_us < NextRetraceChange(*last_status_read_us_)) {
    time_us = NextRetraceChange(*last_status_read_us_);
    front_end_.SleepUntil(time_us);
  }
  last_status_read_us_ = time_us;
  PresentIfDue(time_us);
  return InRetrace(time_us) ? (kVerticalRetrace | kDisplayInactive) : 0;
}

std::uint8_t SoftEga::ReadVideoMemory(std::uint16_t offset) {
  for (unsigned plane = 0; plane < kPlaneCount; ++plane) latches_[plane] = planes_[plane][offset];
  return latches_[read_map_];
}

void SoftEga::WriteVideoMemory(std::uint16_t offset, std::uint8_t value) {
  for (unsigned plane = 0; plane < kPlaneCount; ++plane) {
    if ((map_mask_ & (1u << plane)) == 0) continue;
    switch (write_mode_) {
      case 0:
        planes_[plane][offset] = value;
        break;
      case 1:
        planes_[plane][offset] = latches_[plane];
        break;
      case 2:
        planes_[plane][offset] = (value & (1u << plane)) ? 0xFF : 0x00;
        break;
      default:
        break;  // the EGA has no write mode 3
    }
  }
}

namespace {

// Whether bytes [offset, offset + bytes) lie in the planes without wrapping.
constexpr bool InOnePiece(std::uint16_t offset, std::size_t bytes) { return offset + bytes <= kPlaneBytes; }

}  // namespace

void SoftEga::CopyVideoMemory(std::uint16_t from, std::uint16_t to, std::uint16_t bytes) {
  // A destination a little above the source makes the loop read bytes it
  // has just written, which no block move does; write mode 2 expands bits.
  const bool reads_own_writes = to > from && to - from < bytes;
  if (bytes == 0 || !InOnePiece(from, bytes) || !InOnePiece(to, bytes) || reads_own_writes || write_mode_ == 2) {
    Ega::CopyVideoMemory(from, to, bytes);
    return;
  }
  // No write lands on a byte before the loop reads it, so every read sees
  // the planes as they are now: the last loads the latches.
  const std::size_t last = from + bytes - 1u;
  std::array<std::uint8_t, kPlaneCount> latches{};
  for (unsigned plane = 0; plane < kPlaneCount; ++plane) latches[plane] = planes_[plane][last];
  if (write_mode_ == 1) {
    // Each plane takes its own latch: a move within the plane.
    for (unsigned plane = 0; plane < kPlaneCount; ++plane) {
      if (Writes(plane)) std::memmove(planes_[plane].data() + to, planes_[plane].data() + from, bytes);
    }
  } else if (write_mode_ == 0) {
    // Every plane takes the byte read from the read map's plane, which is
    // written last, so that the others copy it before it changes.
    const std::uint8_t* source = planes_[read_map_].data() + from;
    for (unsigned plane = 0; plane < kPlaneCount; ++plane) {
      if (plane != read_map_ && Writes(plane)) std::memcpy(planes_[plane].data() + to, source, bytes);
    }
    if (Writes(read_map_)) std::memmove(planes_[read_map_].data() + to, source, bytes);
  }
  latches_ = latches;
}

void SoftEga::WriteVideoMemoryRun(std::uint16_t to, std::span<const std::uint8_t> values) {
  if (values.empty() || !InOnePiece(to, values.size()) || write_mode_ == 2) {
    Ega::WriteVideoMemoryRun(to, values);
    return;
  }
  for (unsigned plane = 0; plane < kPlaneCount; ++plane) {
    if (!Writes(plane)) continue;
    if (write_mode_ == 0) std::copy(values.begin(), values.end(), planes_[plane].begin() + to);
    if (write_mode_ == 1) std::fill_n(planes_[plane].begin() + to, values.size(), latches_[plane]);
  }
}

void SoftEga::MaskVideoMemory(std::uint16_t at, std::span<const std::uint8_t> masks) {
  const std::size_t bytes = masks.size() / 2;
  if (bytes == 0 || !InOnePiece(at, bytes) || write_mode_ != 0) {
    Ega::MaskVideoMemory(at, masks);
    return;
  }
  // Each byte is read before it is written and no other write reaches it:
  // the last read loads the latches with the planes as they are now.
  const std::size_t last = at + bytes - 1u;
  for (unsigned plane = 0; plane < kPlaneCount; ++plane) latches_[plane] = planes_[plane][last];
  std::uint8_t* const read = planes_[read_map_].data() + at;
  const auto draw = [&](unsigned plane) {
    std::uint8_t* const write = planes_[plane].data() + at;
    for (std::size_t i = 0; i < bytes; ++i) {
      write[i] = static_cast<std::uint8_t>((read[i] & masks[2 * i]) | masks[2 * i + 1]);
    }
  };
  // The read map's plane is the source of all: it is written last.
  for (unsigned plane = 0; plane < kPlaneCount; ++plane) {
    if (plane != read_map_ && Writes(plane)) draw(plane);
  }
  if (Writes(read_map_)) draw(read_map_);
}

Frame SoftEga::FrameAt(std::uint64_t retrace) const {
  Frame frame{.planes = Views(planes_)};
  frame.start_offset = start_offset();
  frame.palette = palette_;
  frame.display_enabled = display_enabled();
  frame.video_mode = video_mode_;
  frame.retrace = retrace;
  return frame;
}

Frame SoftEga::CurrentFrame() const { return FrameAt(RetraceAt(front_end_.NowMicroseconds())); }

std::optional<Frame> SoftEga::LastGraphicsFrame() const {
  if (!last_graphics_frame_) return std::nullopt;
  Frame frame = *last_graphics_frame_;
  frame.planes = Views(last_graphics_planes_);
  return frame;
}

void SoftEga::PresentIfDue() { PresentIfDue(front_end_.NowMicroseconds()); }

void SoftEga::PresentIfDue(std::uint64_t time_us) {
  const std::uint64_t retrace = RetraceAt(time_us);
  if (last_presented_retrace_ && retrace <= *last_presented_retrace_) return;
  last_presented_retrace_ = retrace;
  front_end_.PresentFrame(FrameAt(retrace));
}

}  // namespace vexal::machine
