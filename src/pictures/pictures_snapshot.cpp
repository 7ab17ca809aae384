// The pictures' part of a snapshot: the window's geometry and speed, and
// the loader's open picture file with its disk's entry. The picture areas
// (the decoded planes the window copies from) are regions of the memory
// request, which the system writes with the others. The open file's handle
// is DOS's, which the machine reopens by name with its own part.
#include "pictures/picture_loader.h"
#include "pictures/picture_window.h"

namespace vexal::pictures {

void PictureWindow::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("PWIN");
  out.U16(window_rows_);
  out.U16(window_bytes_);
  out.U16(picture_lines_);
  out.U16(picture_bytes_);
  out.U8(scroll_speed_);
  out.U16(static_cast<std::uint16_t>(last_delta_));
  out.U16(static_cast<std::uint16_t>(previous_delta_));
}

void PictureWindow::LoadState(platform::SnapshotReader& in) {
  in.Tag("PWIN");
  window_rows_ = in.U16();
  window_bytes_ = in.U16();
  picture_lines_ = in.U16();
  picture_bytes_ = in.U16();
  scroll_speed_ = in.U8();
  last_delta_ = static_cast<std::int16_t>(in.U16());
  previous_delta_ = static_cast<std::int16_t>(in.U16());
  // The speed shifts the steps of the animations.
  if (scroll_speed_ > 8) in.Fail();
}

void PictureLoader::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("PLDR");
  out.Bool(file_.has_value());
  out.U16(file_.value_or(0));
  out.U32(entry_offset_);
  out.String(prompt_);
  out.U8(decoder_.last_run_value());
}

void PictureLoader::LoadState(platform::SnapshotReader& in) {
  in.Tag("PLDR");
  const bool open = in.Bool();
  const std::uint16_t handle = in.U16();
  file_ = open ? std::optional<platform::FileHandle>(handle) : std::nullopt;
  entry_offset_ = in.U32();
  std::string prompt = in.String(prompt_.size());
  if (prompt.size() != prompt_.size()) in.Fail();
  if (in.ok()) prompt_ = std::move(prompt);
  decoder_.set_last_run_value(in.U8());
}

}  // namespace vexal::pictures
