#include "headless_front_end.h"

#include "plain_text.h"
#include "player_commands.h"

namespace vexal::frontends {
namespace {

constexpr std::size_t kRowCells = 80;

}  // namespace

void HeadlessFrontEnd::SetKeyWait(platform::KeyWait wait) {
  if (wait == platform::KeyWait::kLine && on_line_read) on_line_read();
  if (wait != key_wait_) wait_reported_ = wait == platform::KeyWait::kNone;
  key_wait_ = wait;
  menu_and_pointer_look_ = false;
  polls_wanting_ = 0;
  if (wait == platform::KeyWait::kNone && typing_) {
    typing_ = false;
    line_open_ = false;
    row_.clear();
    row_cursor_ = 0;
  }
}

void HeadlessFrontEnd::EnableTextMode(LineSource& lines, TextSink& sink) {
  lines_ = &lines;
  sink_ = &sink;
}

void HeadlessFrontEnd::EnableTextMode(std::istream& in, std::ostream& out, bool echo_input) {
  owned_lines_ = std::make_unique<PlainLineSource>(in, out, echo_input);
  owned_sink_ = std::make_unique<PlainTextSink>(out);
  EnableTextMode(*owned_lines_, *owned_sink_);
}

void HeadlessFrontEnd::ShowNote(std::string_view text) {
  if (text.empty()) return;
  if (sink_ != nullptr) {
    sink_->Note(text);
  } else if (notes_ != nullptr) {
    *notes_ << text << (text.ends_with('\n') ? "" : "\n") << std::flush;
  }
}

void HeadlessFrontEnd::Restored(std::string_view note, std::string_view context) {
  SetKeyWait(platform::KeyWait::kNone);
  typing_ = false;
  line_open_ = false;
  row_.clear();
  row_cursor_ = 0;
  ShowNote(note);
  if (sink_ != nullptr && !context.empty() && context != last_status_) {
    sink_->Status(context);
    last_status_ = std::string(context);
  }
}

// The prompt is on the screen by the time the editor first reads a key. A
// line for the player (player_commands.h) is carried out, and the source
// asked again.
bool HeadlessFrontEnd::ReadTypedLine() {
  std::optional<TypedInput> typed;
  for (;;) {
    typed = lines_->ReadLine(row_);
    if (!typed) {
      ThrowIfStopped();  // the signal cut the read short
      return false;
    }
    if (typed->keys) break;
    TypedLine split = SplitTypedLine(typed->line);
    if (!split.command) {
      typed->line = std::move(split.game_line);
      break;
    }
    if (on_player_command) ShowNote(on_player_command(*split.command));
  }
  // Keys without Enter leave the line open: once they are typed, the
  // source is asked again.
  line_open_ = typed->keys.has_value();
  if (typed->keys) {
    script_.Append(std::move(*typed->keys));
  } else {
    script_.AppendTypedLine(typed->line);
  }
  typing_ = true;
  // The line on the terminal has ended the row it was typed on: the carriage
  // return with which the game completes that row adds nothing unless the
  // game writes more on it.
  last_row_empty_ = true;
  return true;
}

void HeadlessFrontEnd::CharacterDrawn(std::uint8_t code, bool status_line) {
  if (sink_ == nullptr) return;
  std::string& row = status_line ? status_row_ : row_;
  std::size_t& cursor = status_line ? status_cursor_ : row_cursor_;
  if (code == 13) {
    if (status_line) {
      EmitStatusRow();
    } else if (!typing_) {
      EmitRow();
    }
    return;
  }
  if (!status_line && typing_) return;  // the terminal shows what was typed
  // The row as the screen shows it: a backspace and a tab move the cursor a
  // cell back and on without drawing (the line editor moves so over what
  // it has drawn), a character takes the cell at the cursor. The codes are
  // those the cells show (see text_mirror.h), so nothing but printable
  // characters reaches the terminal.
  if (code == 8) {
    if (cursor > 0) --cursor;
    return;
  }
  if (cursor >= row.size()) row.resize(cursor + 1, ' ');
  if (code != 9) row[cursor] = static_cast<char>(code);
  // Past the 80th cell the screen goes on on the next row: so does the
  // mirror, and a row that the game never ends stays 80 cells long.
  if (++cursor == kRowCells) {
    if (status_line) {
      EmitStatusRow();
    } else {
      EmitRow();
    }
  }
}

// The status line goes out when it has changed since it last went out.
void HeadlessFrontEnd::EmitStatusRow() {
  if (status_row_ != last_status_) sink_->Status(status_row_);
  last_status_ = status_row_;
  status_row_.clear();
  status_cursor_ = 0;
}

// Rows go out without their trailing blanks; blank rows in a row collapse.
void HeadlessFrontEnd::EmitRow() {
  while (!row_.empty() && row_.back() == ' ') row_.pop_back();
  if (!row_.empty() || !last_row_empty_) sink_->Row(row_);
  last_row_empty_ = row_.empty();
  row_.clear();
  row_cursor_ = 0;
}

void HeadlessFrontEnd::PollInput(machine::InputSink& input, machine::InputPoll reason) {
  constexpr platform::BiosKey kEnter{0x0D, 0x1C};
  ThrowIfStopped();
  const bool reads = reason == machine::InputPoll::kConsoleInput || reason == machine::InputPoll::kConsoleWait;
  if (!wait_reported_) {
    wait_reported_ = true;
    if (on_wait) on_wait();
  }
  if (key_wait_ == platform::KeyWait::kLine) {
    if (reads && lines_ != nullptr && script_.empty() && (!typing_ || line_open_) && !ReadTypedLine()) {
      throw ScriptEnded{};
    }
    // The player's commands take no time: the game sees the polls it would
    // see without them.
    while (const std::optional<std::string> command = script_.TakeCommand()) {
      if (on_player_command) ShowNote(on_player_command(*command));
    }
    if (!script_.HasLineKey()) {
      if (reads) throw ScriptEnded{};
      return;
    }
    if (!menu_and_pointer_look_ && ++polls_wanting_ < 256) return;
    menu_and_pointer_look_ = false;
    polls_wanting_ = 0;
    input.PushKey(*script_.TakeLineKey());
    return;
  }
  if (!reads) return;
  switch (key_wait_) {
    case platform::KeyWait::kAnyKey: {
      if (script_.TakeAnyKey() || lines_ == nullptr) {
        input.PushKey(kEnter);
        return;
      }
      const std::optional<platform::BiosKey> key = lines_->ReadKey();
      if (!key) {
        ThrowIfStopped();
        throw ScriptEnded{};
      }
      input.PushKey(*key);
      return;
    }
    default:
      // A read outside any wait the console announced must not block.
      if (reason == machine::InputPoll::kConsoleWait) input.PushKey(kEnter);
      return;
  }
}

}  // namespace vexal::frontends
