/*
 * Decodes one message per call by walking a binary tree bit by bit, handing each character to the
 * caller's writer as soon as it is found. The walk begins at the message's indexed start or at the
 * position saved by the last placeholder. The caller's state carries that position and the last
 * character between calls, so a space that ends one message still counts when the next begins.
 */
#include "services/message_decoder.h"

#include <algorithm>

namespace vexal::services {

namespace {

bool HasStart(const MessageFiles& files, std::uint16_t message) {
  // Tests the entry's second byte: message 1551 needs index byte 256 + 3102 + 1 = 3359.
  return message < kMessageStartCount && kMessageStartsOffset + 2 * std::size_t{message} + 1 < files.index.size();
}

// Where a message begins, cut to the total bit count (an end at once).
std::uint32_t StartBit(const MessageFiles& files, std::uint16_t message, std::uint32_t end_bit) {
  const std::size_t entry = kMessageStartsOffset + 2 * std::size_t{message};
  const std::uint32_t offset = (std::uint32_t{files.index[entry]} << 8) | files.index[entry + 1];
  return std::min(offset * 8, end_bit);
}

}  // namespace

MessageEnd DecodeMessage(MessageDecoderState& state, const MessageFiles& files, const PrintMessageArgs& args,
                         WriteCharRef write_char) {
  if (files.index.size() < kMessageTreeBytes) return MessageEnd::kNoStart;
  const std::uint8_t* zero = files.index.data();
  const std::uint8_t* one = zero + kMessageTreeNodes;
  const std::uint8_t* text = files.text.data();
  const std::uint32_t end_bit = static_cast<std::uint32_t>(std::min(files.text.size(), kMessageTextBytes)) * 8;

  std::uint32_t bit;
  if (args.carry && state.placeholder_stored) {
    bit = std::min(std::uint32_t{state.placeholder_position.byte_offset} * 8 + state.placeholder_position.bit,
                   end_bit);
  } else if (HasStart(files, args.message)) {
    bit = StartBit(files, args.message, end_bit);
  } else {
    return MessageEnd::kNoStart;
  }

  for (;;) {
    std::uint8_t node = 0;
    std::uint8_t entry = 0;
    unsigned steps = 0;
    do {
      if (bit >= end_bit) return MessageEnd::kPastText;
      if (steps == kMaxWalkSteps) return MessageEnd::kNoLeaf;
      const bool set = (text[bit >> 3] >> (bit & 7)) & 1;
      ++bit;
      ++steps;
      entry = set ? one[node] : zero[node];
      // An entry that keeps the walk going has bit 7 clear, so node stays within 0..127 for both
      // branch tables.
      node = entry;
    } while (!(entry & kMessageLeafBit));

    const std::uint8_t c = entry & 0x7F;
    if (c == kEndOfMessage) return MessageEnd::kEndCode;
    if (c == kPlaceholderMark && state.last_message_char == ' ') {
      // The mark's own bits are already consumed: bit 2067 is stored as byte 258, bit 3.
      // last_message_char stays a space, so another mark directly after this one stops the resumed
      // call at once.
      state.placeholder_position = {static_cast<std::uint16_t>(bit >> 3), static_cast<std::uint8_t>(bit & 7)};
      state.placeholder_stored = true;
      return MessageEnd::kPlaceholder;
    }
    state.last_message_char = c;
    write_char(c, args.suffix_switch, args.stream_selector);
  }
}

}  // namespace vexal::services
