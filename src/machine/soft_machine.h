// The software machine: the PC the system runs on when there is no PC. It
// implements every platform interface over the host (files through a DOS
// that resolves names case-insensitively, the EGA as planes in memory, the
// keyboard, mouse and printer as the configuration and the front end make
// them) and is shared by every front end.
//
// A front end builds one with its configuration and itself, hands
// platform() to the core, and runs the core. The machine calls the front end
// back (see front_end.h) from inside the core's platform calls; the front end
// delivers input through the InputSink it is given then, or directly to the
// machine before the run. The run ends with a ProcessEnded exception
// out of the core.
#pragma once

#include "machine/front_end.h"
#include "machine/key_buffer.h"
#include "machine/machine_config.h"
#include "machine/soft_dos.h"
#include "machine/soft_ega.h"
#include "machine/soft_keyboard_bios.h"
#include "machine/soft_mouse.h"
#include "machine/soft_printer.h"
#include "machine/soft_video_bios.h"
#include "platform/platform.h"
#include "platform/snapshot_stream.h"

namespace vexal::machine {

class SoftMachine final : public InputSink,
                          private InputPoller,
                          private platform::InputHints,
                          private platform::TextMirror {
 public:
  // `front_end` and the streams in `config` must outlive the machine.
  SoftMachine(MachineConfig config, FrontEnd& front_end);
  SoftMachine(const SoftMachine&) = delete;
  SoftMachine& operator=(const SoftMachine&) = delete;

  platform::Platform platform();

  // InputSink.
  bool PushKey(platform::BiosKey key) override { return keys_.Push(key); }
  void PressCtrlBreak() override;
  void MoveMouseTo(int x, int y) override { mouse_.MoveTo(x, y); }
  void MoveMouseBy(int delta_x, int delta_y) override { mouse_.MoveBy(delta_x, delta_y); }
  void SetMouseButtons(std::uint16_t buttons) override { mouse_.SetButtons(buttons); }

  // Forgets the keys waiting in the BIOS buffer and DOS's half-read
  // extended key.
  void DiscardKeys() {
    keys_.Clear();
    dos_.DiscardPendingScan();
  }

  // The display as it stands.
  Frame CurrentFrame() const { return ega_.CurrentFrame(); }
  // The screen a picture of the run shows: the display as it stands, or,
  // once the program has gone back to a text mode, the last graphics screen
  // it showed (a run that ends by restoring the text mode still has its
  // final picture).
  Frame ScreenshotFrame() const;

  const MachineConfig& config() const { return config_; }
  SoftEga& ega() { return ega_; }
  SoftDos& dos() { return dos_; }
  SoftVideoBios& video_bios() { return video_bios_; }
  SoftKeyboardBios& keyboard_bios() { return keyboard_bios_; }
  SoftPrinterBios& printer_bios() { return printer_bios_; }
  SoftMouse& mouse_driver() { return mouse_; }


  // The machine's part of a snapshot, after the core's: the front end's
  // clock, the keys waiting, the EGA, the mouse and DOS. Loading puts the
  // front end's clock back to the snapshot's time first (FrontEnd::SetClock).
  // False when the part does not read as one or a file cannot be reopened.
  void SaveState(platform::SnapshotWriter& out);
  bool LoadState(platform::SnapshotReader& in);

 private:
  void PollInput(InputPoll reason) override;
  void SetKeyWait(platform::KeyWait wait) override { front_end_.SetKeyWait(wait); }
  void MenuAndPointerLook() override { front_end_.MenuAndPointerLook(); }
  void CharacterDrawn(std::uint8_t code, bool status_line) override { front_end_.CharacterDrawn(code, status_line); }

  const MachineConfig config_;
  FrontEnd& front_end_;
  KeyBuffer keys_;
  Printer printer_;
  SoftEga ega_;
  SoftVideoBios video_bios_;
  SoftKeyboardBios keyboard_bios_;
  SoftPrinterBios printer_bios_;
  SoftMouse mouse_;
  SoftDos dos_;
};

}  // namespace vexal::machine
