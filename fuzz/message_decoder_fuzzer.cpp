// The message decoder over any message files. The input is three parts
// (see input_parts.h): the calls, three bytes each (the message number,
// most significant byte first, and a byte whose bit 0 is C, bits 1-3 the
// suffix switch and bits 4-5 the stream selector), then VEXAL2 and VEXAL3.
// Each file is an allocation of its own, so a read past one is caught.
#include <cstdint>
#include <vector>

#include "check.h"
#include "input_parts.h"
#include "services/message_decoder.h"

namespace {

using namespace vexal::services;
using vexal::fuzz::Check;

constexpr std::size_t kMaxCalls = 64;

std::vector<std::uint8_t> Copy(const std::optional<vexal::fuzz::Bytes>& part) {
  return part ? std::vector<std::uint8_t>(part->begin(), part->end()) : std::vector<std::uint8_t>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = vexal::fuzz::SplitParts({data, size}, 3);
  if (!parts[0]) return 0;
  const std::vector<std::uint8_t> index = Copy(parts[1]);
  const std::vector<std::uint8_t> text = Copy(parts[2]);
  const MessageFiles files{index, text};
  const std::size_t text_bytes = std::min(text.size(), kMessageTextBytes);

  MessageDecoderState state;
  const vexal::fuzz::Bytes calls = *parts[0];
  for (std::size_t at = 0; at + 3 <= calls.size() && at / 3 < kMaxCalls; at += 3) {
    const PrintMessageArgs args{
        .message = static_cast<std::uint16_t>(calls[at] << 8 | calls[at + 1]),
        .carry = (calls[at + 2] & 1) != 0,
        .suffix_switch = static_cast<std::uint8_t>(calls[at + 2] >> 1 & 7),
        .stream_selector = static_cast<std::uint8_t>(calls[at + 2] >> 4 & 3),
    };
    std::size_t written = 0;
    auto write = [&](std::uint8_t c, std::uint8_t suffix, std::uint8_t stream) {
      ++written;
      Check(c != kEndOfMessage && c < 0x80, "characters are 7-bit and never the end code");
      Check(suffix == args.suffix_switch && stream == args.stream_selector, "the switches reach WriteChar as given");
    };
    const bool stopped = PrintMessage(state, files, args, write);
    // Every character takes at least one bit of the text.
    Check(written <= 8 * text_bytes, "a message writes at most eight characters per byte of text");
    if (index.size() < kMessageTreeBytes) Check(written == 0 && !stopped, "a short tree writes nothing");
    if (stopped) {
      Check(state.placeholder_stored, "a stop is remembered");
      Check(state.placeholder_position.bit < 8, "the stop is at a bit of a byte");
      Check(std::size_t{state.placeholder_position.byte_offset} * 8 + state.placeholder_position.bit <= 8 * text_bytes,
            "the stop is inside the text");
    }
  }
  return 0;
}
