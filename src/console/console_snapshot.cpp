// The console's part of a snapshot: each of its parts in the order the
// console builds them. The text store itself is a region of the memory
// request, which the system writes with the others; the pointer's sprite
// and the menu's images are built from tables and are not written.
#include "console/command_menu.h"
#include "console/console.h"
#include "console/line_input.h"
#include "console/output_stream.h"
#include "console/pointer.h"
#include "console/text_screen.h"

namespace vexal::console {

void Console::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("CONS");
  screen_.SaveState(out);
  output_.SaveState(out);
  line_input_.SaveState(out);
  pointer_.SaveState(out);
  menu_.SaveState(out);
}

void Console::LoadState(platform::SnapshotReader& in) {
  in.Tag("CONS");
  screen_.LoadState(in);
  output_.LoadState(in);
  line_input_.LoadState(in);
  pointer_.LoadState(in);
  menu_.LoadState(in);
}

template <class Self, class Stream>
void TextScreen::Transfer(Self& self, Stream& stream) {
  stream.Tag("SCRN");
  stream.Field(self.ports_.crtc_index);
  stream.Field(self.ports_.input_status);
  stream.Field(self.display_page_);
  stream.Field(self.text_cursor_);
  stream.Field(self.other_cursor_);
  stream.Field(self.text_column_);
  stream.Field(self.text_store_start_);
  stream.Field(self.back_page_synced_);
}

void TextScreen::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }

void TextScreen::LoadState(platform::SnapshotReader& in) {
  Transfer(*this, in);
  // A snapshot is taken between two characters, never inside one.
  drawing_ = false;
  mirror_ = true;
  // The store's rows are counted in whole rows of its own.
  if (text_store_start_ >= kTextStoreBytes || text_store_start_ % kRowBytes != 0) in.Fail();
}

template <class Self, class Stream>
void OutputStream::Transfer(Self& self, Stream& stream) {
  stream.Tag("OUTS");
  stream.Field(self.stream_selector_);
  stream.Field(self.suffix_switch_);
  stream.Field(self.capitalise_next_);
  stream.Field(self.previous_char_);
  stream.Field(self.space_swallowed_);
  stream.Field(self.word_buffer_);
  stream.Field(self.word_length_);
  stream.Field(self.wrap_column_);
  stream.Field(self.pending_line_);
  stream.Field(self.pending_length_);
  stream.Field(self.more_countdown_);
  stream.Field(self.printer_echo_);
}

void OutputStream::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }

void OutputStream::LoadState(platform::SnapshotReader& in) {
  Transfer(*this, in);
  // Between two characters each buffer has room for the next.
  if (word_length_ >= word_buffer_.size() || pending_length_ >= pending_line_.size()) in.Fail();
}

template <class Self, class Stream>
void LineInput::Transfer(Self& self, Stream& stream) {
  stream.Tag("LINE");
  stream.Field(self.input_line_);
  stream.Field(self.input_count_);
  stream.Field(self.input_read_pos_);
  stream.Field(self.recall_line_);
  stream.Field(self.plain_input_);
  stream.Field(self.menu_injected_);
  stream.Field(self.ring_);
  stream.Field(self.ring_read_);
  stream.Field(self.ring_write_);
  stream.Field(self.cursor_);
  stream.Field(self.underline_shows_);
}

void LineInput::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }

void LineInput::LoadState(platform::SnapshotReader& in) {
  Transfer(*this, in);
  if (input_count_ >= kLineBytes || cursor_ > kMaxTyped) in.Fail();
}

template <class Self, class Stream>
void Pointer::Transfer(Self& self, Stream& stream) {
  stream.Tag("PNTR");
  stream.Field(self.mouse_in_use_);
  stream.Field(self.visible_);
  stream.Field(self.x_);
  stream.Field(self.y_);
  stream.Field(self.under_);
  stream.Field(self.emulated_x_);
  stream.Field(self.emulated_y_);
  stream.Field(self.min_x_);
  stream.Field(self.max_x_);
  stream.Field(self.min_y_);
  stream.Field(self.max_y_);
  stream.Field(self.key_click_);
}

void Pointer::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }
void Pointer::LoadState(platform::SnapshotReader& in) { Transfer(*this, in); }

template <class Self, class Stream>
void CommandMenu::Transfer(Self& self, Stream& stream) {
  stream.Tag("MENU");
  stream.Field(self.under_);
  stream.Field(self.open_column_);
  stream.Field(self.highlighted_);
}

void CommandMenu::SaveState(platform::SnapshotWriter& out) const { Transfer(*this, out); }

void CommandMenu::LoadState(platform::SnapshotReader& in) {
  Transfer(*this, in);
  // Three words a column.
  if (open_column_ >= images_.drop_downs.size() || (highlighted_ != kNoItem && highlighted_ >= 3)) in.Fail();
}

}  // namespace vexal::console
