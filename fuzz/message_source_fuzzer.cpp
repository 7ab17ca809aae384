// The message compiler on any source: a refusal names a line of the source;
// a source it takes compiles (unless its text is too long for the files)
// to files that the system's decoder reads back to the very text of every
// message.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "check.h"
#include "message_source.h"
#include "message_writer.h"
#include "services/message_decoder.h"

namespace {

using namespace vexal;
using fuzz::Check;

// The whole text of a message, each stop at a placeholder written as the
// "@" it stopped at.
std::string Decode(const make::MessageFileBytes& files, std::uint16_t message) {
  services::MessageDecoderState state;
  std::string text;
  auto write = [&text](std::uint8_t c, std::uint8_t, std::uint8_t) { text += static_cast<char>(c); };
  for (bool carry = false;;) {
    carry = services::PrintMessage(state, {files.index, files.text}, {message, carry, 0, 0}, write);
    if (!carry) return text;
    text += '@';
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  const make::ParsedSource parsed = make::ParseMessageSource(source);
  const int lines = static_cast<int>(std::count(source.begin(), source.end(), '\n')) + 1;
  if (parsed.error) {
    Check(parsed.error->line >= 1 && parsed.error->line <= lines, "a refusal names a line of the source");
    Check(!parsed.error->message.empty(), "a refusal says why");
    return 0;
  }
  Check(parsed.source.messages.size() == services::kMessageStartCount, "every message number has its place");
  const make::CompiledMessages compiled = make::CompileMessages(parsed.source);
  if (compiled.error) {
    Check(compiled.error->line >= 1 && compiled.error->line <= lines, "a refusal names a line of the source");
    return 0;
  }
  Check(compiled.files.index.size() == services::kMessageIndexBytes, "VEXAL2 has its 3,360 bytes");
  Check(compiled.files.text.size() <= services::kMessageTextBytes, "VEXAL3 fits the text area");
  for (std::uint16_t n = 0; n < services::kMessageStartCount; ++n) {
    const auto& message = parsed.source.messages[n];
    Check(Decode(compiled.files, n) == (message ? message->text : std::string()), "a message decodes to its text");
  }
  return 0;
}
