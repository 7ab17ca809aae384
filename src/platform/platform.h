// Everything the system reaches of the PC, handed to the core as one bundle.
// The references stay valid for the whole run; whoever builds the bundle
// (SoftMachine::platform()) owns what they refer to.
#pragma once

#include "platform/dos.h"
#include "platform/ega.h"
#include "platform/input_hints.h"
#include "platform/keyboard_bios.h"
#include "platform/mouse_driver.h"
#include "platform/printer_bios.h"
#include "platform/text_mirror.h"
#include "platform/video_bios.h"

namespace vexal::platform {

struct Platform {
  Dos& dos;
  VideoBios& video_bios;
  KeyboardBios& keyboard_bios;
  PrinterBios& printer_bios;
  MouseDriver& mouse_driver;
  Ega& ega;
  InputHints& hints;
  TextMirror& text_mirror;
};

}  // namespace vexal::platform
