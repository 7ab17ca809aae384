// The software machine's part of a snapshot: the front end's clock, then
// each device's own state. The printer's stream and the console's output
// are the host's, outside the machine being saved; what was printed stays
// printed.
#include "machine/retrace_timing.h"
#include "machine/soft_machine.h"

namespace vexal::machine {
namespace {

// The EGA's timing points, which the clock numbers.
void SaveTime(platform::SnapshotWriter& out, const std::optional<std::uint64_t>& time) {
  out.Bool(time.has_value());
  out.U64(time.value_or(0));
}

std::optional<std::uint64_t> LoadTime(platform::SnapshotReader& in) {
  const bool has = in.Bool();
  const std::uint64_t time = in.U64();
  return has ? std::optional(time) : std::nullopt;
}

}  // namespace

void SoftMachine::SaveState(platform::SnapshotWriter& out) {
  out.Tag("MACH");
  out.U64(front_end_.NowMicroseconds());
  keys_.SaveState(out);
  ega_.SaveState(out);
  mouse_.SaveState(out);
  dos_.SaveState(out);
}

bool SoftMachine::LoadState(platform::SnapshotReader& in) {
  in.Tag("MACH");
  const std::uint64_t time_us = in.U64();
  if (!in.ok()) return false;
  front_end_.SetClock(time_us);
  keys_.LoadState(in);
  ega_.LoadState(in);
  mouse_.LoadState(in);
  dos_.LoadState(in);
  return in.ok();
}

void KeyBuffer::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("KEYS");
  out.U8(static_cast<std::uint8_t>(keys_.size()));
  for (const platform::BiosKey key : keys_) {
    out.U8(key.ascii);
    out.U8(key.scan);
  }
}

void KeyBuffer::LoadState(platform::SnapshotReader& in) {
  in.Tag("KEYS");
  const std::size_t count = in.U8();
  if (count > kCapacity) return in.Fail();
  keys_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t ascii = in.U8();
    keys_.push_back({ascii, in.U8()});
  }
}

void SoftEga::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("EGA ");
  for (const auto& plane : planes_) out.Bytes(plane);
  out.Bytes(latches_);
  for (const std::uint8_t value : {sequencer_index_, map_mask_, graphics_index_, read_map_, write_mode_, crtc_index_,
                                   start_high_, start_low_, attribute_index_, video_mode_}) {
    out.U8(value);
  }
  out.Bool(attribute_expects_index_);
  out.Bytes(palette_);
  SaveTime(out, last_status_read_us_);
  SaveTime(out, last_presented_retrace_);
}

void SoftEga::LoadState(platform::SnapshotReader& in) {
  in.Tag("EGA ");
  for (auto& plane : planes_) in.Bytes(plane);
  in.Bytes(latches_);
  for (std::uint8_t* value : {&sequencer_index_, &map_mask_, &graphics_index_, &read_map_, &write_mode_, &crtc_index_,
                              &start_high_, &start_low_, &attribute_index_, &video_mode_}) {
    *value = in.U8();
  }
  attribute_expects_index_ = in.Bool();
  in.Bytes(palette_);
  last_status_read_us_ = LoadTime(in);
  last_presented_retrace_ = LoadTime(in);
  // A clock that did not go back to the snapshot's time starts the timing
  // afresh: the next look at the status register or the clock presents a
  // frame.
  const std::uint64_t now = front_end_.NowMicroseconds();
  if (last_status_read_us_ && *last_status_read_us_ > now) last_status_read_us_.reset();
  if (last_presented_retrace_ && *last_presented_retrace_ > RetraceAt(now)) last_presented_retrace_.reset();
}

void SoftMouse::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("MOUS");
  for (const int value : {x_, y_, min_x_, max_x_, min_y_, max_y_}) out.U32(static_cast<std::uint32_t>(value));
  out.U16(buttons_);
}

void SoftMouse::LoadState(platform::SnapshotReader& in) {
  in.Tag("MOUS");
  for (int* value : {&x_, &y_, &min_x_, &max_x_, &min_y_, &max_y_}) *value = static_cast<std::int32_t>(in.U32());
  buttons_ = in.U16();
}

void SoftDos::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("DOS ");
  for (const Handle& handle : handles_) {
    out.U8(static_cast<std::uint8_t>(handle.device));
    if (handle.device != Device::kFile) continue;
    out.String(handle.name);
    out.U8(static_cast<std::uint8_t>(handle.file->mode()));
    out.U8(static_cast<std::uint8_t>(handle.file->links()));
    out.U32(handle.file->position());
  }
  out.Bool(break_flag_);
  out.Bool(pending_scan_.has_value());
  out.U8(pending_scan_.value_or(0));
  out.U64(names_made_);
}

void SoftDos::LoadState(platform::SnapshotReader& in) {
  in.Tag("DOS ");
  std::array<Handle, kHandleCount> handles;
  for (Handle& handle : handles) {
    const std::uint8_t device = in.U8();
    if (device > static_cast<std::uint8_t>(Device::kFile)) return in.Fail();
    handle.device = static_cast<Device>(device);
    if (handle.device != Device::kFile) continue;
    handle.name = in.String();
    const auto mode = static_cast<platform::OpenMode>(in.U8());
    const auto links = static_cast<platform::Links>(in.U8());
    const std::uint32_t position = in.U32();
    if (!in.ok() || mode != platform::OpenMode::kReadOnly) return in.Fail();
    const auto path = ResolveDosName(handle.name, config_, NameUse::kExisting);
    if (!path.ok()) return in.Fail();
    FileOutcome<std::unique_ptr<DosFile>> opened = DosFile::Open(path.value, mode, links);
    if (!opened.result.ok()) return in.Fail();
    handle.file = std::move(opened.result.value);
    if (!handle.file->Seek(platform::SeekOrigin::kStart, static_cast<std::int32_t>(position)).result.ok()) {
      return in.Fail();
    }
  }
  const bool break_flag = in.Bool();
  const bool pending = in.Bool();
  const std::uint8_t scan = in.U8();
  const std::uint64_t names_made = in.U64();
  if (!in.ok()) return;
  handles_ = std::move(handles);
  break_flag_ = break_flag;
  pending_scan_ = pending ? std::optional(scan) : std::nullopt;
  names_made_ = names_made;
}

}  // namespace vexal::machine
