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

void TextScreen::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("SCRN");
  out.U16(ports_.crtc_index);
  out.U16(ports_.input_status);
  out.U16(display_page_);
  out.U16(text_cursor_);
  out.U16(other_cursor_);
  out.U8(text_column_);
  out.U16(text_store_start_);
  out.Bool(back_page_synced_);
}

void TextScreen::LoadState(platform::SnapshotReader& in) {
  in.Tag("SCRN");
  ports_.crtc_index = in.U16();
  ports_.input_status = in.U16();
  display_page_ = in.U16();
  text_cursor_ = in.U16();
  other_cursor_ = in.U16();
  text_column_ = in.U8();
  text_store_start_ = in.U16();
  back_page_synced_ = in.Bool();
  // A snapshot is taken between two characters, never inside one.
  drawing_ = false;
  mirror_ = true;
  // The store's rows are counted in whole rows of its own.
  if (text_store_start_ >= kTextStoreBytes || text_store_start_ % kRowBytes != 0) in.Fail();
}

void OutputStream::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("OUTS");
  out.U8(stream_selector_);
  out.U8(suffix_switch_);
  out.Bool(capitalise_next_);
  out.U8(previous_char_);
  out.Bool(space_swallowed_);
  out.Bytes(word_buffer_);
  out.U8(word_length_);
  out.U8(wrap_column_);
  out.Bytes(pending_line_);
  out.U8(pending_length_);
  out.U8(more_countdown_);
  out.Bool(printer_echo_);
}

void OutputStream::LoadState(platform::SnapshotReader& in) {
  in.Tag("OUTS");
  stream_selector_ = in.U8();
  suffix_switch_ = in.U8();
  capitalise_next_ = in.Bool();
  previous_char_ = in.U8();
  space_swallowed_ = in.Bool();
  in.Bytes(word_buffer_);
  word_length_ = in.U8();
  wrap_column_ = in.U8();
  in.Bytes(pending_line_);
  pending_length_ = in.U8();
  more_countdown_ = in.U8();
  printer_echo_ = in.Bool();
  if (word_length_ > word_buffer_.size() || pending_length_ > pending_line_.size()) in.Fail();
}

void LineInput::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("LINE");
  out.Bytes(input_line_);
  out.U8(input_count_);
  out.U16(input_read_pos_);
  out.Bytes(recall_line_);
  out.Bool(plain_input_);
  out.U8(menu_injected_);
  out.Bytes(ring_);
  out.U8(ring_read_);
  out.U8(ring_write_);
  out.U8(cursor_);
  out.Bool(underline_shows_);
}

void LineInput::LoadState(platform::SnapshotReader& in) {
  in.Tag("LINE");
  in.Bytes(input_line_);
  input_count_ = in.U8();
  input_read_pos_ = in.U16();
  in.Bytes(recall_line_);
  plain_input_ = in.Bool();
  menu_injected_ = in.U8();
  in.Bytes(ring_);
  ring_read_ = in.U8();
  ring_write_ = in.U8();
  cursor_ = in.U8();
  underline_shows_ = in.Bool();
  if (input_count_ > kLineBytes || cursor_ > kMaxTyped) in.Fail();
}

void Pointer::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("PNTR");
  out.Bool(mouse_in_use_);
  out.Bool(visible_);
  out.U16(x_);
  out.U16(y_);
  out.Bytes(under_);
  out.U16(static_cast<std::uint16_t>(emulated_x_));
  out.U16(static_cast<std::uint16_t>(emulated_y_));
  for (const std::int16_t limit : {min_x_, max_x_, min_y_, max_y_}) out.U16(static_cast<std::uint16_t>(limit));
  out.U16(key_click_);
}

void Pointer::LoadState(platform::SnapshotReader& in) {
  in.Tag("PNTR");
  mouse_in_use_ = in.Bool();
  visible_ = in.Bool();
  x_ = in.U16();
  y_ = in.U16();
  in.Bytes(under_);
  emulated_x_ = static_cast<std::int16_t>(in.U16());
  emulated_y_ = static_cast<std::int16_t>(in.U16());
  for (std::int16_t* limit : {&min_x_, &max_x_, &min_y_, &max_y_}) *limit = static_cast<std::int16_t>(in.U16());
  key_click_ = in.U16();
}

void CommandMenu::SaveState(platform::SnapshotWriter& out) const {
  out.Tag("MENU");
  out.Bytes(under_);
  out.U8(open_column_);
  out.U8(highlighted_);
}

void CommandMenu::LoadState(platform::SnapshotReader& in) {
  in.Tag("MENU");
  in.Bytes(under_);
  open_column_ = in.U8();
  highlighted_ = in.U8();
  if (open_column_ >= images_.drop_downs.size()) in.Fail();
}

}  // namespace vexal::console
