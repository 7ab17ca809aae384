// DOS standard output: the bytes of handles 1 and 2 and of functions 06h
// and 09h, sent to the stream the front end gives.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace vexal::machine {

// A terminal needs CR LF to end a line where DOS's console returned the
// carriage only: every CR not followed by LF in `text` becomes CR LF.
std::string TranslateCrForTerminal(std::string_view text);

class ConsoleOutput {
 public:
  ConsoleOutput(std::ostream* stream, bool translate_cr) : stream_(stream), translate_cr_(translate_cr) {}

  void Write(std::string_view bytes);

 private:
  std::ostream* stream_;
  bool translate_cr_;
};

}  // namespace vexal::machine
