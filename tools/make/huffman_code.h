// The optimal prefix code (Huffman) over the characters of the messages and
// the end code 0, laid out as the decoder's tree: node 0 the root, entry k
// of the zero and one branch arrays the node or leaf reached from node k.
#pragma once

#include <array>
#include <cstdint>

#include "services/message_decoder.h"

namespace vexal::make {

inline constexpr std::size_t kSymbolCount = 128;  // 7-bit characters, 0 the end code

struct CodeWord {
  // bits[i] is the i-th bit the decoder reads; 128 symbols give at most
  // 127 internal nodes, so no word is longer than 127.
  std::array<std::uint8_t, services::kMessageTreeNodes> bits{};
  std::uint8_t length = 0;  // 0: the symbol is not in the code
};

struct MessageCode {
  // Zero branches at 0..127, one branches at 128..255, as in VEXAL2.
  std::array<std::uint8_t, services::kMessageTreeBytes> tree{};
  std::array<CodeWord, kSymbolCount> words{};
};

// Symbols with a count of 0 get no code word. With a single symbol the root
// still has two branches, both the leaf, and its word is the one bit 0.
// Ties are broken by symbol value so that one source always gives the same
// files. At least one count must be nonzero.
MessageCode BuildMessageCode(const std::array<std::uint64_t, kSymbolCount>& counts);

}  // namespace vexal::make
