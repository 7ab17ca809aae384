// The software machine's part of a snapshot: the front end's clock, then
// each device's own state. The printer's stream and the console's output
// are the host's, outside the machine being saved; what was printed stays
// printed.
#include "machine/retrace_timing.h"
#include "machine/soft_machine.h"

namespace vexal::machine {

// The stream is read strictly in sequence, so a part added or moved here needs the same change in
// LoadState.
void SoftMachine::SaveState(platform::SnapshotWriter& out) {
  out.Tag("MACH");
  out.U64(front_end_.NowMicroseconds());
  keys_.SaveState(out);
  ega_.SaveState(out);
  mouse_.SaveState(out);
  dos_.SaveState(out);
}

// Parts are replaced one after another, so when this returns false those read before the failure
// may already hold the snapshot's values.
bool SoftMachine::LoadState(platform::SnapshotReader& in) {
  in.Tag("MACH");
  const std::uint64_t time_us = in.U64();
  if (!in.ok()) return false;
  // The clock is set before the adapter loads, because SoftEga::LoadState compares its saved times
  // with the current time. In the other order a virtual clock still behind the snapshot would make
  // it drop times that are valid.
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
  // Refused before the clear, so the keys already waiting survive a bad count. Push tests for
  // exactly kCapacity, so a longer queue would never count as full and would keep growing.
  if (count > kCapacity) return in.Fail();
  keys_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t ascii = in.U8();
    keys_.push_back({ascii, in.U8()});
  }
}

// One list of fields serves both directions: Self is const with a writer and mutable with a
// reader. Saving and loading therefore keep the same order, and a field added here changes the
// format for both.
template <class Self, class Stream>
void SoftEga::Transfer(Self& self, Stream& stream) {
  stream.Tag("EGA ");
  for (auto& plane : self.planes_) stream.Field(plane);
  stream.Field(self.latches_);
  stream.Field(self.sequencer_index_);
  stream.Field(self.map_mask_);
  stream.Field(self.graphics_index_);
  stream.Field(self.read_map_);
  stream.Field(self.write_mode_);
  stream.Field(self.crtc_index_);
  stream.Field(self.start_high_);
  stream.Field(self.start_low_);
  stream.Field(self.attribute_index_);
  stream.Field(self.video_mode_);
  stream.Field(self.attribute_expects_index_);
  stream.Field(self.palette_);
  stream.Field(self.last_status_read_us_);
  stream.Field(self.last_presented_retrace_);
}

void SoftEga::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }

void SoftEga::LoadState(platform::SnapshotReader& in) {
  Transfer(*this, in);
  // A clock that did not go back to the snapshot's time starts the timing
  // afresh: the next look at the status register or the clock presents a
  // frame.
  const std::uint64_t now = front_end_.NowMicroseconds();
  // With a saved time of 5,000,000 and a clock at 2,000,000 the saved time is dropped; an equal
  // time stays, so a virtual clock set back to the snapshot keeps it.
  if (last_status_read_us_ && *last_status_read_us_ > now) last_status_read_us_.reset();
  if (last_presented_retrace_ && *last_presented_retrace_ > RetraceAt(now)) last_presented_retrace_.reset();
}

template <class Self, class Stream>
void SoftMouse::Transfer(Self& self, Stream& stream) {
  stream.Tag("MOUS");
  stream.Field(self.x_);
  stream.Field(self.y_);
  stream.Field(self.min_x_);
  stream.Field(self.max_x_);
  stream.Field(self.min_y_);
  stream.Field(self.max_y_);
  stream.Field(self.buttons_);
}

void SoftMouse::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }
void SoftMouse::LoadState(platform::SnapshotReader& in) { Transfer(*this, in); }

// A file's contents are not stored, only what is needed to open it again: name, mode, link rule
// and position. A handle on another device takes a single byte.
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
  // Written even when no scan code is pending, as 0, so that the reader can take the byte
  // unconditionally.
  out.U8(pending_scan_.value_or(0));
  out.U64(names_made_);
}

// Everything is read into locals and taken over only at the end, so a failure on the way leaves
// the present handles and flags as they were, and the files opened so far are released with the
// local array.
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
    // Only files open for reading are restored; another mode fails the load before the name is
    // resolved or anything is opened.
    if (!in.ok() || mode != platform::OpenMode::kReadOnly) return in.Fail();
    // The name is resolved afresh under the present configuration, so the file must still be found
    // through today's drive directories.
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
