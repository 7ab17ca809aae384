// A front end for tests: a virtual clock, a queue of input events handed
// over one per poll, and a record of the frames shown and of the text drawn.
// When the program waits for a key (DOS 07h, a line, or a wait for any key
// the console announced) and nothing is queued, the run cannot go on:
// PollInput throws InputExhausted, unless the test asked for such waits to
// be answered with a key of its choosing.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/front_end.h"
#include "machine/virtual_clock.h"

namespace vexal::test {

class InputExhausted : public std::runtime_error {
 public:
  InputExhausted() : std::runtime_error("the program waits for a key and none is left") {}
};

// What a presented frame showed, without its planes.
struct PresentedFrame {
  std::uint64_t retrace = 0;
  std::uint64_t time_us = 0;
  std::uint16_t start_offset = 0;
  std::array<std::uint8_t, 16> palette{};
  bool display_enabled = true;
  std::uint8_t video_mode = 0;
};

class TestFrontEnd final : public machine::FrontEnd {
 public:
  machine::VirtualClock& clock() { return clock_; }

  void QueueKey(platform::BiosKey key);
  // Each character as a key with that ASCII byte and no scan code.
  void QueueText(std::string_view text);
  void QueueMouseMove(int x, int y);
  void QueueMouseButtons(std::uint16_t buttons);
  std::size_t queued_events() const { return events_.size(); }
  // Hands the queued events over as a person would: one after each frame
  // shown, so that a key arrives while the program waits for the retrace
  // (where a program waiting for keys spends its time) and whatever polls
  // first after the retrace sees it first; a program that polls without
  // waiting gets one every 256 polls.
  void TypeAsAPerson() { as_a_person_ = true; }
  // Answers each wait for any key that finds the queue empty with `key`.
  void AnswerAnyKeyWaits(platform::BiosKey key) { any_key_answer_ = key; }
  std::size_t any_key_waits_answered() const { return any_key_answers_; }
  // Called before each such answer, while the screen shows what asks for it.
  std::function<void()> before_answer;

  const std::vector<PresentedFrame>& frames() const { return frames_; }
  std::size_t polls(machine::InputPoll reason) const { return polls_[static_cast<std::size_t>(reason)]; }
  // Called with each frame while its planes can still be looked at.
  std::function<void(const machine::Frame&)> on_present;
  // Every character the console has drawn (see text_mirror.h), and a hook
  // called with them all after each one.
  const std::string& drawn_text() const { return drawn_text_; }
  std::function<void(const std::string& drawn_text)> on_draw;

  std::uint64_t NowMicroseconds() override { return clock_.now_us(); }
  void SleepUntil(std::uint64_t time_us) override { clock_.SleepUntil(time_us); }
  void PresentFrame(const machine::Frame& frame) override;
  void PollInput(machine::InputSink& input, machine::InputPoll reason) override;
  void SetKeyWait(platform::KeyWait wait) override { key_wait_ = wait; }
  void CharacterDrawn(std::uint8_t code, bool status_line) override;

 private:
  struct Event {
    enum class Kind { kKey, kMouseMove, kMouseButtons } kind;
    platform::BiosKey key;
    int x = 0;
    int y = 0;
    std::uint16_t buttons = 0;
  };

  machine::VirtualClock clock_;
  std::deque<Event> events_;
  std::vector<PresentedFrame> frames_;
  std::string drawn_text_;
  std::array<std::size_t, 4> polls_{};
  platform::KeyWait key_wait_ = platform::KeyWait::kNone;
  bool as_a_person_ = false;
  bool frame_since_event_ = false;
  unsigned polls_since_event_ = 0;
  std::optional<platform::BiosKey> any_key_answer_;
  std::size_t any_key_answers_ = 0;
};

}  // namespace vexal::test
