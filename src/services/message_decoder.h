// The compressed-message decoder behind service 11 (PrintMessage). VEXAL2
// holds the decoding tree (zero branches at 0..127, one branches at
// 128..255) and the message starts (big-endian words from offset 256);
// VEXAL3 is the coded text, one bit stream read from bit 0 of each byte
// upwards. Each decoded character goes straight to WriteChar; a "@" right
// after a space is a placeholder, where the decoder stops so that the
// program can write something of its own and then continue the message.
//
// The game files are trusted by the original design, but damaged files
// must neither crash the system nor hang it, so every open case ends in a
// fixed, bounded way:
// - A message number of 1,552 or more, or one whose start entry lies beyond
//   the loaded VEXAL2 bytes, writes nothing and returns C clear; the state
//   is left as it was.
// - C set before any message has stopped at a placeholder is taken as C
//   clear: the message is started from its beginning.
// - A bit beyond the end of the text (the given span, never more than the
//   61,696-byte area) ends the message as the end code would: C clear.
//   A start offset beyond the text is the same case, so nothing is written.
//   Every character takes at least one bit and the position only moves
//   forward, so a message can never write more than eight characters per
//   byte of text: no separate bound on characters is needed.
// - A walk of 128 steps without a leaf must have revisited a node (there are
//   only 128), so it ends the message with C clear. Characters written
//   before it stay written.
// - A tree shorter than its 256 bytes writes nothing and returns C clear.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

namespace vexal::services {

inline constexpr std::size_t kMessageTreeNodes = 128;
inline constexpr std::size_t kMessageTreeBytes = 2 * kMessageTreeNodes;
inline constexpr std::size_t kMessageStartsOffset = kMessageTreeBytes;
inline constexpr std::size_t kMessageStartCount = 1552;
inline constexpr std::size_t kMessageIndexBytes = kMessageStartsOffset + 2 * kMessageStartCount;  // 3,360
inline constexpr std::size_t kMessageTextBytes = 61696;
inline constexpr std::uint8_t kMessageLeafBit = 0x80;
inline constexpr std::uint8_t kEndOfMessage = 0;
inline constexpr std::uint8_t kPlaceholderMark = '@';
// No walk through 128 nodes can be longer without visiting one twice.
inline constexpr unsigned kMaxWalkSteps = kMessageTreeNodes;

// The bit just after the placeholder where the decoder last stopped.
struct PlaceholderPosition {
  std::uint16_t byte_offset = 0;
  std::uint8_t bit = 0;  // 0 (least significant) to 7
  friend bool operator==(const PlaceholderPosition&, const PlaceholderPosition&) = default;
};

// Kept between calls for the whole run; restart changes none of it.
struct MessageDecoderState {
  std::uint8_t last_message_char = '-';  // LastMessageChar
  PlaceholderPosition placeholder_position{};  // PlaceholderPosition
  // Whether any message has stopped at a placeholder yet; until then, C set
  // means C clear.
  bool placeholder_stored = false;
};

// The loaded message files: VEXAL2 (tree and starts) and VEXAL3 (text).
struct MessageFiles {
  std::span<const std::uint8_t> index;
  std::span<const std::uint8_t> text;
};

// A non-owning reference to WriteChar(character, suffix switch, stream
// selector): the decoder calls it for every character, so it must cost no
// more than an indirect call and never allocate.
class WriteCharRef {
 public:
  template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WriteCharRef> &&
             std::is_invocable_v<F&, std::uint8_t, std::uint8_t, std::uint8_t>)
  WriteCharRef(F& writer)  // NOLINT: implicit, so that callers pass a lambda directly
      : object_(std::addressof(writer)),
        call_([](void* object, std::uint8_t c, std::uint8_t suffix, std::uint8_t stream) {
          (*static_cast<F*>(object))(c, suffix, stream);
        }) {}

  void operator()(std::uint8_t c, std::uint8_t suffix, std::uint8_t stream) const {
    call_(object_, c, suffix, stream);
  }

 private:
  void* object_;
  void (*call_)(void*, std::uint8_t, std::uint8_t, std::uint8_t);
};

struct PrintMessageArgs {
  std::uint16_t message = 0;     // D0.w
  bool carry = false;            // C: go on from the placeholder
  std::uint8_t suffix_switch = 0;    // D2.b
  std::uint8_t stream_selector = 0;  // D3.b
};

// How a call of the decoder ended. The service tells the program only
// whether it stopped at a placeholder; the other ends are told apart for
// the tools that check a game's files.
enum class MessageEnd : std::uint8_t {
  kEndCode,      // the message's end code
  kPlaceholder,  // a placeholder: C set, to go on later
  kNoStart,      // no start entry for the number (1,552 or more, or VEXAL2 too short), or no tree
  kPastText,     // the bits ran out before the end code (a start beyond the text too)
  kNoLeaf,       // a walk of 128 steps without a leaf
};

MessageEnd DecodeMessage(MessageDecoderState& state, const MessageFiles& files, const PrintMessageArgs& args,
                         WriteCharRef write_char);

// Service 11. Returns the new C: true when it stopped at a placeholder,
// false at the end of the message (or at any of the damaged-file ends).
inline bool PrintMessage(MessageDecoderState& state, const MessageFiles& files, const PrintMessageArgs& args,
                         WriteCharRef write_char) {
  return DecodeMessage(state, files, args, write_char) == MessageEnd::kPlaceholder;
}

}  // namespace vexal::services
