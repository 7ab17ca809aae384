#include "picture_encoder.h"

#include <algorithm>

#include "huffman_code.h"
#include "picture_colours.h"

namespace vexal::make {
namespace {

constexpr unsigned kHeaderSymbols = 22;  // ignored, N, P, H, 16 palette values
constexpr unsigned kLargestSymbol = 127;

// One step of the run-length stream.
struct Code {
  enum Kind : std::uint8_t { kLiteral, kEscaped, kRun } kind;
  std::uint8_t value;  // the literal, or for a run the value it repeats
  std::uint8_t count;  // copies made by a run
};

// The values the decoder's run lengths must produce: each pair index
// combined with the one two rows back (0 above the picture), except an odd
// last value.
std::vector<std::uint8_t> RunValues(const PairPicture& picture) {
  const std::size_t distance = picture.width;  // two rows of width / 2 pairs
  const std::vector<std::uint8_t>& indices = picture.indices;
  std::vector<std::uint8_t> values(indices.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    values[i] = i >= distance ? indices[i] ^ indices[i - distance] : indices[i];
  }
  if (indices.size() % 2 == 1) values.back() = indices.back();
  return values;
}

std::vector<Code> RunLengths(const std::vector<std::uint8_t>& values, unsigned escape) {
  const unsigned longest_run = kLargestSymbol - escape;
  std::vector<Code> codes;
  for (std::size_t i = 0; i < values.size();) {
    const std::uint8_t value = values[i];
    codes.push_back({value < escape ? Code::kLiteral : Code::kEscaped, value, 1});
    std::size_t repeats = 0;
    while (i + 1 + repeats < values.size() && values[i + 1 + repeats] == value) ++repeats;
    i += 1 + repeats;
    if (longest_run == 0) {
      for (; repeats > 0; --repeats) codes.push_back(codes.back());
      continue;
    }
    for (; repeats > 0;) {
      const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(repeats, longest_run));
      codes.push_back({Code::kRun, value, count});
      repeats -= count;
    }
  }
  return codes;
}

std::size_t SymbolsOf(const std::vector<Code>& codes) {
  std::size_t count = 0;
  for (const Code& code : codes) count += code.kind == Code::kEscaped ? 2 : 1;
  return count;
}

// One symbol more for the same values, made as late in the stream as
// possible. False when every code is already an escaped literal.
bool Lengthen(std::vector<Code>& codes) {
  for (std::size_t i = codes.size(); i-- > 0;) {
    Code& code = codes[i];
    if (code.kind == Code::kLiteral) {
      code.kind = Code::kEscaped;
      return true;
    }
    if (code.kind == Code::kRun && code.count == 1) {
      code.kind = Code::kEscaped;  // the last value again, as a literal
      return true;
    }
    if (code.kind == Code::kRun) {
      --code.count;
      codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(i) + 1, {Code::kRun, code.value, 1});
      return true;
    }
  }
  return false;
}

// Builds the stream with `escape` entries in the table; nothing when its
// length cannot be brought to 3 modulo 4.
std::optional<std::vector<std::uint8_t>> Stream(const PairPicture& picture, const std::vector<std::uint8_t>& values,
                                                unsigned escape) {
  std::vector<Code> codes = RunLengths(values, escape);
  const std::size_t header = kHeaderSymbols + 2 * escape;
  std::size_t length = header + SymbolsOf(codes);
  while (length % 4 != 3) {
    if (!Lengthen(codes)) return std::nullopt;
    ++length;
  }

  std::vector<std::uint8_t> symbols;
  symbols.reserve(length);
  const unsigned row_pairs = picture.width / 2;
  for (const unsigned symbol : {0u, escape, row_pairs >> 6, row_pairs & 63, picture.height >> 6, picture.height & 63u}) {
    symbols.push_back(static_cast<std::uint8_t>(symbol));
  }
  symbols.insert(symbols.end(), picture.palette.begin(), picture.palette.end());
  for (unsigned k = 0; k < escape; ++k) symbols.push_back(picture.pairs[k < picture.pairs.size() ? k : 0].left);
  for (unsigned k = 0; k < escape; ++k) symbols.push_back(picture.pairs[k < picture.pairs.size() ? k : 0].right);
  for (const Code& code : codes) {
    switch (code.kind) {
      case Code::kLiteral:
        symbols.push_back(code.value);
        break;
      case Code::kEscaped:
        symbols.push_back(static_cast<std::uint8_t>(escape));
        symbols.push_back(code.value);
        break;
      case Code::kRun:
        symbols.push_back(static_cast<std::uint8_t>(escape + code.count));
        break;
    }
  }
  // The first symbol is never read: it costs least as the commonest one.
  std::array<std::uint64_t, kSymbolCount> counts{};
  for (std::size_t i = 1; i < symbols.size(); ++i) ++counts[symbols[i]];
  symbols[0] = static_cast<std::uint8_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  return symbols;
}

// Writes the bits most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void Put(const CodeWord& word) {
    for (std::uint8_t i = 0; i < word.length; ++i) {
      if (bit_ == 0) {
        out_.push_back(0);
        bit_ = 0x80;
      }
      if (word.bits[i]) out_.back() = static_cast<std::uint8_t>(out_.back() | bit_);
      bit_ >>= 1;
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
  unsigned bit_ = 0;
};

// The stream with `pair_count` entries in the table, or more when it
// leaves no room to bring the length to 3 modulo 4.
std::optional<std::vector<std::uint8_t>> StreamFrom(const PairPicture& picture,
                                                    const std::vector<std::uint8_t>& values, unsigned pair_count) {
  std::optional<std::vector<std::uint8_t>> symbols;
  for (; !symbols && pair_count <= kMaxPairs; ++pair_count) symbols = Stream(picture, values, pair_count);
  return symbols;
}

std::array<std::uint64_t, kSymbolCount> Counts(const std::vector<std::uint8_t>& symbols) {
  std::array<std::uint64_t, kSymbolCount> counts{};
  for (const std::uint8_t s : symbols) ++counts[s];
  return counts;
}

std::size_t InternalNodes(const std::array<std::uint64_t, kSymbolCount>& counts) {
  const auto distinct = static_cast<std::size_t>(std::count_if(counts.begin(), counts.end(), [](auto c) { return c > 0; }));
  return std::max<std::size_t>(1, distinct - 1);
}

}  // namespace

std::optional<CodedRecord> CodeRecord(const PairPicture& picture, unsigned pair_count) {
  const std::optional<std::vector<std::uint8_t>> symbols = StreamFrom(picture, RunValues(picture), pair_count);
  if (!symbols) return std::nullopt;

  const std::array<std::uint64_t, kSymbolCount> counts = Counts(*symbols);
  // The message tree's code, in the picture tree's layout: node i at bytes
  // 2i (its branch for a 1 bit) and 2i + 1 (for a 0 bit).
  const MessageCode code = BuildMessageCode(counts);
  const std::size_t nodes = InternalNodes(counts);

  CodedRecord record;
  std::vector<std::uint8_t>& bytes = record.bytes;
  bytes.push_back(static_cast<std::uint8_t>(2 * nodes));
  for (std::size_t i = 0; i < nodes; ++i) {
    bytes.push_back(code.tree[services::kMessageTreeNodes + i]);
    bytes.push_back(code.tree[i]);
  }
  const auto m = static_cast<std::uint16_t>((symbols->size() - 3) / 4);
  bytes.push_back(static_cast<std::uint8_t>(m >> 8));
  bytes.push_back(static_cast<std::uint8_t>(m));
  const std::size_t stream_start = bytes.size();
  BitWriter writer(bytes);
  for (const std::uint8_t s : *symbols) writer.Put(code.words[s]);

  record.facts.pair_count = (*symbols)[1];
  record.facts.symbols = static_cast<std::uint32_t>(symbols->size());
  record.facts.tree_bytes = 2 * nodes;
  record.facts.stream_bytes = bytes.size() - stream_start;
  return record;
}

std::optional<CodedRecord> SmallestRecord(const PairPicture& picture) {
  // Sizes from the code's lengths alone; only the best is written out.
  const std::vector<std::uint8_t> values = RunValues(picture);
  std::optional<unsigned> best;
  std::size_t best_bytes = 0;
  for (auto n = static_cast<unsigned>(picture.pairs.size()); n <= kMaxPairs; ++n) {
    const std::optional<std::vector<std::uint8_t>> symbols = StreamFrom(picture, values, n);
    if (!symbols || symbols->size() > pictures::kSymbolBufferBytes) continue;
    const std::array<std::uint64_t, kSymbolCount> counts = Counts(*symbols);
    const MessageCode code = BuildMessageCode(counts);
    std::uint64_t bits = 0;
    for (std::size_t s = 0; s < kSymbolCount; ++s) bits += counts[s] * code.words[s].length;
    const std::size_t stream_bytes = (bits + 7) / 8;
    if (stream_bytes > pictures::kPictureInputBytes) continue;
    const std::size_t bytes = 3 + 2 * InternalNodes(counts) + stream_bytes;
    if (!best || bytes < best_bytes) {
      best = n;
      best_bytes = bytes;
    }
  }
  if (!best) return std::nullopt;
  return CodeRecord(picture, *best);
}

std::string PictureSizeRefusal(unsigned width, unsigned height, pictures::PictureMode mode) {
  const unsigned rows = mode == pictures::PictureMode::kTitle ? pictures::kTitleRows : pictures::kWindowRows;
  const char* layout = mode == pictures::PictureMode::kTitle ? "a title picture" : "a window picture";
  if (width > pictures::kScreenColumns) {
    return "the image is " + std::to_string(width) + " pixels wide; pictures are at most 640";
  }
  if (width % 2 != 0) {
    return "the image is " + std::to_string(width) +
           " pixels wide, an odd number; pictures are stored in pairs of pixels";
  }
  if (height > rows) {
    return "the image is " + std::to_string(height) + " rows high; " + layout + " has at most " + std::to_string(rows);
  }
  if (width == 0 || height == 0) return "the image has no pixels";
  return {};
}

EncodedPicture EncodePicture(const png::Image& image, const PictureOptions& options) {
  EncodedPicture out;
  out.error = PictureSizeRefusal(image.width, image.height, options.mode);
  if (!out.error.empty()) return out;

  const ReducedImage reduced = ReduceColours(image, {options.dither});
  PairPicture picture{image.width, image.height, reduced.palette, {}, {}};
  const auto attempt = [&](unsigned max_pairs) {
    PairChoice choice = ChoosePairs(reduced, max_pairs);
    picture.pairs = std::move(choice.pairs);
    picture.indices = std::move(choice.indices);
    return std::pair{SmallestRecord(picture), choice.exact};
  };
  auto [record, pairs_exact] = attempt(options.max_pairs);
  const bool exact = reduced.exact && pairs_exact;
  if (!record) {
    const auto wanted = static_cast<unsigned>(picture.pairs.size());
    std::string sizes;
    if (const auto smallest_table = CodeRecord(picture, wanted)) {
      sizes = ": " + std::to_string(smallest_table->facts.symbols) + " symbols (at most 65,520), " +
              std::to_string(smallest_table->facts.stream_bytes) + " bytes of bit stream (at most 40,960)";
    }
    // The most pairs that fit, by halving: fewer pairs make more runs.
    unsigned fits = 1, fails = wanted;
    while (fails - fits > 1) {
      const unsigned middle = (fits + fails) / 2;
      (attempt(middle).first ? fits : fails) = middle;
    }
    if (exact) {
      out.error = "the coded picture is over the decoder's limits with " + std::to_string(wanted) + " pairs" + sizes +
                  "; with pairs=" + std::to_string(fits) + " it fits, shown approximately";
      return out;
    }
    // A picture shown approximately anyway gives up pairs to fit.
    record = attempt(fits).first;
    if (!record) {
      out.error = "the coded picture is over the decoder's limits even with " + std::to_string(fits) + " pairs" + sizes;
      return out;
    }
    out.pairs_cut_to_fit = true;
  }
  out.record = std::move(*record);
  out.palette = reduced.palette;
  out.colours_used = reduced.colours_used;
  out.pairs_used = static_cast<unsigned>(picture.pairs.size());
  out.exact = exact && !out.pairs_cut_to_fit;
  return out;
}

}  // namespace vexal::make
