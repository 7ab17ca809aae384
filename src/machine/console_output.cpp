#include "machine/console_output.h"

namespace vexal::machine {

std::string TranslateCrForTerminal(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) out += '\n';
  }
  return out;
}

void ConsoleOutput::Write(std::string_view bytes) {
  if (stream_ == nullptr) return;
  if (translate_cr_) {
    *stream_ << TranslateCrForTerminal(bytes);
  } else {
    stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  // DOS's console shows each call at once; a message printed just before the
  // process ends must not wait in a buffer.
  stream_->flush();
}

}  // namespace vexal::machine
