// The pictures' part of a snapshot: the window's geometry and speed, and
// the loader's open picture file with its disk's entry. The picture areas
// (the decoded planes the window copies from) are regions of the memory
// request, which the system writes with the others. The open file's handle
// is DOS's, which the machine reopens by name with its own part.
#include "pictures/picture_loader.h"
#include "pictures/picture_window.h"

namespace vexal::pictures {

template <class Self, class Stream>
void PictureWindow::Transfer(Self& self, Stream& stream) {
  stream.Tag("PWIN");
  stream.Field(self.window_rows_);
  stream.Field(self.window_bytes_);
  stream.Field(self.picture_lines_);
  stream.Field(self.picture_bytes_);
  stream.Field(self.scroll_speed_);
  stream.Field(self.last_delta_);
  stream.Field(self.previous_delta_);
}

void PictureWindow::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }

void PictureWindow::LoadState(platform::SnapshotReader& in) {
  Transfer(*this, in);
  // The speed shifts the steps of the animations; the window and its
  // picture are copied from the picture's window-sized planes.
  if (scroll_speed_ > 8 || window_rows_ > kWindowRows || picture_lines_ > kWindowRows ||
      window_bytes_ > kWindowPlaneBytes || picture_bytes_ > kWindowPlaneBytes) {
    in.Fail();
  }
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
