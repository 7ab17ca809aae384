/*
 * Feeds scripted input to a machine and records what it shows. The Queue methods append to one
 * queue, so keys and mouse events keep their order, and PollInput takes from its front.
 * PresentFrame also sets the flag that paces PollInput when it types as a person.
 */
#include "support/test_front_end.h"

namespace vexal::test {

void TestFrontEnd::QueueKey(platform::BiosKey key) { events_.push_back(Event{.kind = Event::Kind::kKey, .key = key}); }

void TestFrontEnd::QueueText(std::string_view text) {
  for (char c : text) QueueKey(platform::BiosKey{.ascii = static_cast<std::uint8_t>(c), .scan = 0});
}

void TestFrontEnd::QueueMouseMove(int x, int y) {
  events_.push_back(Event{.kind = Event::Kind::kMouseMove, .key = {}, .x = x, .y = y});
}

void TestFrontEnd::QueueMouseButtons(std::uint16_t buttons) {
  events_.push_back(Event{.kind = Event::Kind::kMouseButtons, .key = {}, .buttons = buttons});
}

void TestFrontEnd::PresentFrame(const machine::Frame& frame) {
  frames_.push_back(PresentedFrame{
      .retrace = frame.retrace,
      .time_us = clock_.now_us(),
      .start_offset = frame.start_offset,
      .palette = frame.palette,
      .display_enabled = frame.display_enabled,
      .video_mode = frame.video_mode,
  });
  frame_since_event_ = true;
  if (on_present) on_present(frame);
}

void TestFrontEnd::CharacterDrawn(std::uint8_t code, bool) {
  drawn_text_ += static_cast<char>(code);
  if (on_draw) on_draw(drawn_text_);
}

void TestFrontEnd::PollInput(machine::InputSink& input, machine::InputPoll reason) {
  ++polls_[static_cast<std::size_t>(reason)];
  if (events_.empty()) {
    if (key_wait_ == platform::KeyWait::kAnyKey) {
      if (!any_key_answer_) throw InputExhausted();
      if (before_answer) before_answer();
      // A refused key is not counted, and the wait stays open for a later poll to try again.
      if (input.PushKey(*any_key_answer_)) ++any_key_answers_;
      return;
    }
    // A program waiting for a line or for a key cannot go on.
    if (reason == machine::InputPoll::kConsoleWait || key_wait_ == platform::KeyWait::kLine) throw InputExhausted();
    return;
  }
  if (as_a_person_) {
    // The key is pressed after the program began to look for it, during the
    // next retrace.
    if (polls_since_event_++ == 0) frame_since_event_ = false;
    // The first poll only clears the flag and returns. Later polls return too until a frame is
    // shown or the count reaches 256, so without frames the 256th poll delivers.
    if (!frame_since_event_ && polls_since_event_ < 256) return;
    // Reset before delivery, so a key refused by a full buffer goes through the pacing again.
    polls_since_event_ = 0;
  }
  const Event& event = events_.front();
  switch (event.kind) {
    case Event::Kind::kKey:
      // A full BIOS buffer keeps the key here until there is room.
      if (!input.PushKey(event.key)) return;
      break;
    case Event::Kind::kMouseMove:
      input.MoveMouseTo(event.x, event.y);
      break;
    case Event::Kind::kMouseButtons:
      input.SetMouseButtons(event.buttons);
      break;
  }
  // Reached only once the event was taken; `event` refers into the queue, so the pop comes last.
  events_.pop_front();
}

}  // namespace vexal::test
