// How a front end (a window, a terminal, a headless runner) plugs into the
// software machine: it feeds input in, is shown a frame at each vertical
// retrace, and keeps the clock that times the display.
//
// The machine calls the front end only from inside the system's own platform
// calls, on the system's one thread:
//   - NowMicroseconds whenever it needs the time (the retrace, the time of day);
//   - SleepUntil when the program spins on the input status register and
//     nothing can change before the retrace bit does;
//   - PresentFrame once per retrace, when the retrace begins;
//   - PollInput when the program looks for a key and finds none, and at
//     every read of the mouse; the front end may deliver input through the
//     InputSink before it returns;
//   - SetKeyWait when a wait for a key or a line begins and ends, and
//     within a wait for a line MenuAndPointerLook before the menu's and the
//     pointer's polls of each retrace;
//   - CharacterDrawn for each character the console draws.
#pragma once

#include <cstdint>

#include "machine/frame.h"
#include "platform/input_hints.h"
#include "platform/keyboard_bios.h"

namespace vexal::machine {

// Where input goes: the BIOS keyboard buffer and the mouse hardware.
class InputSink {
 public:
  virtual ~InputSink() = default;

  // A key press, as the BIOS stores it. False when the BIOS buffer is full
  // and the key is lost, as with a real keyboard.
  virtual bool PushKey(platform::BiosKey key) = 0;
  // Ctrl-Break: the BIOS raises DOS's break flag and stores an empty key.
  virtual void PressCtrlBreak() = 0;
  // The mouse moved, to a pixel position or by a distance; the driver clamps
  // the position to its limits.
  virtual void MoveMouseTo(int x, int y) = 0;
  virtual void MoveMouseBy(int delta_x, int delta_y) = 0;
  // Buttons now held: 1 left, 2 right, 4 middle.
  virtual void SetMouseButtons(std::uint16_t buttons) = 0;
};

// Which call found no input.
enum class InputPoll {
  kKeyStatus,          // keyboard BIOS 01h: a peek, the program does not take the key
  kConsoleInput,       // DOS 06h: the program would take a key now
  kConsoleWait,        // DOS 07h: the program cannot go on without a key
  kMouseStatus,        // mouse driver function 3
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Microseconds since the machine started; never goes backwards.
  virtual std::uint64_t NowMicroseconds() = 0;
  // Returns once NowMicroseconds() has reached `time_us`: a real sleep, or a
  // jump of a virtual clock.
  virtual void SleepUntil(std::uint64_t time_us) = 0;
  virtual void PresentFrame(const Frame& frame) = 0;
  // What the program waits for at the keyboard from now on (see
  // input_hints.h); the polls that follow come from that wait.
  virtual void SetKeyWait(platform::KeyWait wait) { static_cast<void>(wait); }
  // In a wait for a line: the next polls are the menu's and the pointer's
  // (see input_hints.h).
  virtual void MenuAndPointerLook() {}
  // Every character the console draws (see text_mirror.h).
  virtual void CharacterDrawn(std::uint8_t code, bool status_line) {
    static_cast<void>(code);
    static_cast<void>(status_line);
  }
  // After a snapshot has been loaded: the time its clock read when it was
  // taken. A virtual clock goes back (or on) to it, so that the run goes on
  // exactly as it did; a real clock keeps its time.
  virtual void SetClock(std::uint64_t time_us) { static_cast<void>(time_us); }
  // With kConsoleWait the machine calls again and again until a key is in
  // the buffer: the front end should block until it has delivered one, or
  // end the run by throwing.
  virtual void PollInput(InputSink& input, InputPoll reason) = 0;
};

}  // namespace vexal::machine
