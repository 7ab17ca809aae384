// The message decoder on small hand-made trees and bit streams, including
// the bounded ends it gives damaged files.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/message_decoder.h"

namespace vexal::services {
namespace {

constexpr std::uint8_t Leaf(char c) { return static_cast<std::uint8_t>(kMessageLeafBit | c); }

// Bits as the decoder reads them, "0" and "1", spaces ignored; filled from
// bit 0 of each byte upwards.
void AppendBits(std::vector<std::uint8_t>& bytes, std::string_view bits) {
  unsigned bit = 8;
  for (const char b : bits) {
    if (b == ' ') continue;
    if (bit == 8) {
      bytes.push_back(0);
      bit = 0;
    }
    if (b == '1') bytes.back() = static_cast<std::uint8_t>(bytes.back() | (1u << bit));
    ++bit;
  }
}

struct Written {
  std::string text;
  std::vector<std::uint8_t> suffixes;
  std::vector<std::uint8_t> streams;
};

struct Files {
  std::vector<std::uint8_t> index = std::vector<std::uint8_t>(kMessageIndexBytes, 0);
  std::vector<std::uint8_t> text;
  MessageDecoderState state;

  // end 00, A 01, space 10, @ 110, B 111
  Files() {
    SetNode(0, 1, 2);
    SetNode(1, Leaf(0), Leaf('A'));
    SetNode(2, Leaf(' '), 3);
    SetNode(3, Leaf('@'), Leaf('B'));
  }
  void SetNode(unsigned node, std::uint8_t zero, std::uint8_t one) {
    index[node] = zero;
    index[kMessageTreeNodes + node] = one;
  }
  void SetStart(unsigned message, std::uint16_t offset) {
    index[kMessageStartsOffset + 2 * message] = static_cast<std::uint8_t>(offset >> 8);
    index[kMessageStartsOffset + 2 * message + 1] = static_cast<std::uint8_t>(offset);
  }
  // Appends a message at the next whole byte and points `message` at it.
  void AddMessage(unsigned message, std::string_view bits) {
    SetStart(message, static_cast<std::uint16_t>(text.size()));
    AppendBits(text, bits);
  }
  bool Print(std::uint16_t message, bool carry, Written& out, std::uint8_t d2 = 0, std::uint8_t d3 = 0) {
    auto write = [&out](std::uint8_t c, std::uint8_t suffix, std::uint8_t stream) {
      out.text += static_cast<char>(c);
      out.suffixes.push_back(suffix);
      out.streams.push_back(stream);
    };
    return PrintMessage(state, {index, text}, {message, carry, d2, d3}, write);
  }
  std::string Print(std::uint16_t message, bool carry, bool& c_out) {
    Written out;
    c_out = Print(message, carry, out);
    return out.text;
  }
};

TEST(MessageDecoder, MessagesEndAtTheEndCodeOrStopAtAPlaceholder) {
  struct Case {
    const char* name;
    const char* bits;
    const char* written;
    bool stops;
  };
  const Case cases[] = {
      {"the first code is the end code", "00 01", "", false},
      {"A, space, placeholder, B", "01 10 110 111 00", "A ", true},
      {"an @ without a space before it is a character", "01 110 111 00", "A@B", false},
      {"an @ after a space stops even when it is last", "10 110", " ", true},
  };
  for (const Case& c : cases) {
    Files f;
    f.AddMessage(5, c.bits);
    bool carry = true;
    EXPECT_EQ(f.Print(5, false, carry), c.written) << c.name;
    EXPECT_EQ(carry, c.stops) << c.name;
  }
}

TEST(MessageDecoder, ASecondCallWithCSetGoesOnAfterThePlaceholder) {
  Files f;
  f.AddMessage(0, "01 01");  // unrelated text first, so that the offset is not 0
  f.AddMessage(7, "01 10 110 111 00");
  bool carry = false;
  EXPECT_EQ(f.Print(7, false, carry), "A ");
  ASSERT_TRUE(carry);
  // A is bits 0-1, the space 2-3, the mark 4-6: the B's code is at bit 7.
  EXPECT_EQ(f.state.placeholder_position, (PlaceholderPosition{1, 7}));
  EXPECT_EQ(f.state.last_message_char, ' ') << "the mark is not written";
  // With C set the message number is not used.
  EXPECT_EQ(f.Print(0, true, carry), "B");
  EXPECT_FALSE(carry);
  EXPECT_EQ(f.state.last_message_char, 'B');
}

TEST(MessageDecoder, ASpaceAtTheEndOfThePreviousMessageMakesALeadingMarkStop) {
  Files f;
  f.AddMessage(1, "01 10 00");   // "A "
  f.AddMessage(2, "110 01 00");  // "@A"
  bool carry = false;
  EXPECT_EQ(f.Print(1, false, carry), "A ");
  EXPECT_EQ(f.Print(2, false, carry), "");
  EXPECT_TRUE(carry);
  EXPECT_EQ(f.Print(2, true, carry), "A");
  EXPECT_FALSE(carry);

  // The initial LastMessageChar is "-", so the same message alone writes its mark.
  Files fresh;
  fresh.AddMessage(2, "110 01 00");
  EXPECT_EQ(fresh.Print(2, false, carry), "@A");
}

TEST(MessageDecoder, ACodeWordRunsOnFromBit7IntoBit0OfTheNextByte) {
  Files f;
  // Three A's fill bits 0-5; the mark's code 110 takes bits 6, 7 and 8.
  f.AddMessage(3, "01 01 01 110 111 00");
  ASSERT_EQ(f.text.size(), 2u);
  bool carry = true;
  EXPECT_EQ(f.Print(3, false, carry), "AAA@B");
  EXPECT_FALSE(carry);
}

TEST(MessageDecoder, EveryCharacterGoesToWriteCharWithD2AndD3) {
  Files f;
  f.AddMessage(0, "01 10 111 00");
  Written out;
  EXPECT_FALSE(f.Print(0, false, out, 1, 255));
  EXPECT_EQ(out.text, "A B");
  EXPECT_EQ(out.suffixes, (std::vector<std::uint8_t>{1, 1, 1}));
  EXPECT_EQ(out.streams, (std::vector<std::uint8_t>{255, 255, 255}));
}

TEST(MessageDecoder, StartingAnotherMessageKeepsThePlaceholder) {
  Files f;
  f.AddMessage(0, "10 110 01 00");  // " @A"
  f.AddMessage(1, "111 00");        // "B"
  bool carry = false;
  f.Print(0, false, carry);
  ASSERT_TRUE(carry);
  EXPECT_EQ(f.Print(1, false, carry), "B");
  EXPECT_EQ(f.Print(1, true, carry), "A") << "C set goes back to message 0's placeholder";
}

TEST(MessageDecoder, CSetBeforeAnyPlaceholderStartsTheMessage) {
  Files f;
  f.AddMessage(0, "01 01 00");
  f.AddMessage(4, "111 00");
  bool carry = true;
  EXPECT_EQ(f.Print(4, true, carry), "B");
  EXPECT_FALSE(carry);
}

TEST(MessageDecoder, MessageNumbersOutsideTheStartsWriteNothing) {
  for (const std::uint16_t message : {std::uint16_t{1552}, std::uint16_t{1553}, std::uint16_t{0xFFFF}}) {
    Files f;
    f.AddMessage(0, "01 00");
    // Bytes beyond the starts that a bigger buffer might hold are not used.
    f.index.resize(kMessageIndexBytes + 4, 0);
    bool carry = true;
    EXPECT_EQ(f.Print(message, false, carry), "") << message;
    EXPECT_FALSE(carry);
    EXPECT_EQ(f.state.last_message_char, '-');
  }
}

TEST(MessageDecoder, ShortVexal2WritesNothingWhereItsBytesAreMissing) {
  Files f;
  f.AddMessage(0, "01 00");
  bool carry = true;
  f.index.resize(kMessageStartsOffset + 1);  // message 0's start is cut in half
  EXPECT_EQ(f.Print(0, false, carry), "");
  f.index.resize(kMessageTreeBytes - 1);  // not even the whole tree
  EXPECT_EQ(f.Print(0, false, carry), "");
  EXPECT_FALSE(carry);
}

TEST(MessageDecoder, TheEndOfTheTextEndsTheMessage) {
  Files f;
  f.AddMessage(0, "01 01 01 01");  // no end code: the byte runs out
  f.SetStart(1, 0xFFFF);            // far beyond the text
  f.SetStart(2, static_cast<std::uint16_t>(f.text.size()));  // just past the end
  bool carry = true;
  EXPECT_EQ(f.Print(0, false, carry), "AAAA");
  EXPECT_FALSE(carry);
  EXPECT_EQ(f.Print(1, false, carry), "");
  EXPECT_EQ(f.Print(2, false, carry), "");
  EXPECT_FALSE(carry);
}

TEST(MessageDecoder, NothingBeyondTheTextAreaIsRead) {
  Files f;
  // A span longer than the area: its last bytes must not be decoded.
  f.text.assign(kMessageTextBytes - 1, 0);
  AppendBits(f.text, "01 01 01 01");  // the area's last byte: AAAA
  AppendBits(f.text, "01 01 01 01");  // beyond the area
  f.SetStart(0, kMessageTextBytes - 1);
  bool carry = true;
  EXPECT_EQ(f.Print(0, false, carry), "AAAA");
  EXPECT_FALSE(carry);
}

TEST(MessageDecoder, APlaceholderAtTheLastBitOfTheTextEndsTheNextCall) {
  Files f;
  f.AddMessage(0, "111 10 110");  // "B @" fills the one byte
  bool carry = false;
  EXPECT_EQ(f.Print(0, false, carry), "B ");
  ASSERT_TRUE(carry);
  EXPECT_EQ(f.state.placeholder_position, (PlaceholderPosition{1, 0}));
  EXPECT_EQ(f.Print(0, true, carry), "");
  EXPECT_FALSE(carry);
}

TEST(MessageDecoder, AWalkThatNeverReachesALeafEnds) {
  Files f;
  f.SetNode(0, Leaf('A'), 1);
  f.SetNode(1, 1, 1);  // a node that leads only to itself
  f.AddMessage(0, "0 0 1");
  f.text.resize(kMessageTextBytes, 0);
  bool carry = true;
  EXPECT_EQ(f.Print(0, false, carry), "AA") << "characters before the loop stay written";
  EXPECT_FALSE(carry);

  Files cycle;
  cycle.SetNode(0, 0, 0);  // the root leads only to itself
  cycle.text.assign(kMessageTextBytes, 0xA5);
  EXPECT_EQ(cycle.Print(0, false, carry), "");
}

TEST(MessageDecoder, AWalkOfAll128NodesStillReachesItsLeaf) {
  Files f;
  for (unsigned node = 0; node < kMessageTreeNodes; ++node) {
    f.SetNode(node, Leaf(0), node + 1 < kMessageTreeNodes ? static_cast<std::uint8_t>(node + 1) : Leaf('Z'));
  }
  f.AddMessage(0, std::string(2 * kMessageTreeNodes, '1') + "0");
  bool carry = true;
  EXPECT_EQ(f.Print(0, false, carry), "ZZ");
  EXPECT_FALSE(carry);
}

// The tools that check a game tell the ends apart; the service sees only C.
TEST(MessageDecoder, TellsHowEachMessageEnded) {
  static const std::string zeros(136, '0');  // more than 128 steps' worth of bits
  const char* const kZeros = zeros.c_str();
  struct Case {
    const char* name;
    const char* bits;
    std::uint16_t message;
    bool loop;  // node 0's zero branch back to node 0
    MessageEnd end;
  };
  const Case cases[] = {
      {"the end code", "01 00", 5, false, MessageEnd::kEndCode},
      {"a placeholder", "01 10 110 111 00", 5, false, MessageEnd::kPlaceholder},
      {"a number beyond the starts", "00", 1552, false, MessageEnd::kNoStart},
      {"bits that run out first", "01 01 01 01", 5, false, MessageEnd::kPastText},
      {"a walk without a leaf", kZeros, 5, true, MessageEnd::kNoLeaf},
  };
  for (const Case& c : cases) {
    Files f;
    f.AddMessage(5, c.bits);
    if (c.loop) f.SetNode(0, 0, 2);
    auto ignore = [](std::uint8_t, std::uint8_t, std::uint8_t) {};
    EXPECT_EQ(DecodeMessage(f.state, {f.index, f.text}, {c.message, false, 0, 0}, ignore), c.end) << c.name;
  }
  Files f;
  f.AddMessage(5, "00");
  auto ignore = [](std::uint8_t, std::uint8_t, std::uint8_t) {};
  const std::vector<std::uint8_t> no_tree(100, 0);
  EXPECT_EQ(DecodeMessage(f.state, {no_tree, f.text}, {5, false, 0, 0}, ignore), MessageEnd::kNoStart);
}

}  // namespace
}  // namespace vexal::services
