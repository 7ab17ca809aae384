/*
 * Turns character counts into a Huffman code in two stages. The first joins the two lightest nodes
 * until one root is left. The second walks that tree breadth first, writing the decoder's table
 * and the code words together. Both refer to nodes by index, which stays valid while the vector
 * grows.
 */
#include "huffman_code.h"

#include <cassert>
#include <deque>
#include <queue>
#include <tuple>
#include <vector>

namespace vexal::make {

namespace {

struct BuildNode {
  std::uint64_t weight = 0;
  int symbol = -1;  // a leaf's character; -1 for an internal node
  int zero = -1;
  int one = -1;
};

}  // namespace

MessageCode BuildMessageCode(const std::array<std::uint64_t, kSymbolCount>& counts) {
  std::vector<BuildNode> nodes;
  // Ordered by weight, then by creation, which makes the result repeatable.
  using Entry = std::tuple<std::uint64_t, std::size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (std::size_t s = 0; s < kSymbolCount; ++s) {
    if (counts[s] == 0) continue;
    queue.emplace(counts[s], nodes.size());
    nodes.push_back({counts[s], static_cast<int>(s)});
  }
  assert(!nodes.empty());
  // A lone leaf has no branches to walk, so a root is added whose two branches are both that leaf,
  // and the queue is replaced to hold just this root.
  if (nodes.size() == 1) {
    nodes.push_back({nodes[0].weight, -1, 0, 0});
    queue = {};
    queue.emplace(nodes[1].weight, 1);
  }
  // With weights 1, 1 and 2 for a, b and c, a and b join to 2, c goes before them as the older
  // node, and the words are c = 0, a = 10, b = 11.
  while (queue.size() > 1) {
    const auto [w0, a] = queue.top();
    queue.pop();
    const auto [w1, b] = queue.top();
    queue.pop();
    queue.emplace(w0 + w1, nodes.size());
    nodes.push_back({w0 + w1, -1, static_cast<int>(a), static_cast<int>(b)});
  }
  const int root = static_cast<int>(std::get<1>(queue.top()));

  MessageCode code;
  // Unused entries are end-code leaves, so a stray walk ends at once.
  code.tree.fill(services::kMessageLeafBit | services::kEndOfMessage);

  // Internal nodes are numbered breadth first, which puts the root at 0.
  struct Pending {
    int node;
    CodeWord word;
  };
  std::deque<Pending> pending{{root, {}}};
  std::uint8_t next_number = 1;
  std::uint8_t number = 0;
  while (!pending.empty()) {
    const Pending here = pending.front();
    pending.pop_front();
    const BuildNode& node = nodes[static_cast<std::size_t>(here.node)];
    for (int branch = 0; branch < 2; ++branch) {
      const BuildNode& child = nodes[static_cast<std::size_t>(branch == 0 ? node.zero : node.one)];
      CodeWord word = here.word;
      word.bits[word.length++] = static_cast<std::uint8_t>(branch);
      std::uint8_t& entry = code.tree[branch * services::kMessageTreeNodes + number];
      if (child.symbol >= 0) {
        entry = services::kMessageLeafBit | static_cast<std::uint8_t>(child.symbol);
        if (code.words[static_cast<std::size_t>(child.symbol)].length == 0) {
          code.words[static_cast<std::size_t>(child.symbol)] = word;
        }
      } else {
        // Numbers are given in the order nodes are queued, and number counts them as they leave,
        // so an entry matches the row its node will fill.
        entry = next_number++;
        pending.push_back({branch == 0 ? node.zero : node.one, word});
      }
    }
    ++number;
  }
  return code;
}

}  // namespace vexal::make
