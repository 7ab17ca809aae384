#include "services/dictionary_matcher.h"

#include <algorithm>
#include <bitset>
#include <optional>
#include <vector>

namespace vexal::services {

namespace {

constexpr unsigned kD0 = 0;
constexpr unsigned kD1 = 1;
constexpr unsigned kD2 = 2;
constexpr unsigned kD6 = 6;
constexpr unsigned kA0 = cpu::kA0;
constexpr unsigned kA1 = cpu::kA0 + 1;
constexpr unsigned kA2 = cpu::kA0 + 2;
constexpr unsigned kA3 = cpu::kA0 + 3;
constexpr unsigned kA5 = cpu::kA0 + 5;
constexpr unsigned kA6 = cpu::kA0 + 6;

constexpr std::uint16_t At(std::uint16_t address, std::uint32_t offset) {
  return static_cast<std::uint16_t>(address + offset);
}

// The arguments, read once at entry: a result list that runs round the space
// may be written over the registers themselves.
struct Arguments {
  std::uint16_t word;        // A6.w
  std::uint16_t dictionary;  // A3.w
  std::uint16_t start;       // A2.w
  std::uint16_t section;     // D6.w
  std::uint8_t longest;      // D2.b
  std::uint16_t synonyms;    // A5.w
  std::uint16_t strings;     // A0.w
  std::uint16_t required;    // A1.w
};

struct Matches {
  std::uint16_t end;      // where the three 0xFF bytes were written
  std::uint32_t longest;  // the longest matched-character count, from D2.b
  std::uint16_t possessive;  // D0.w
};

// Walks the dictionary once and writes a record for every entry that the
// input word matches.
Matches MatchingPass(cpu::Vm& vm, const Arguments& args) {
  const std::uint16_t word = args.word;
  std::uint16_t p = word;
  std::uint16_t q = args.dictionary;
  std::uint16_t section = args.section;
  std::uint16_t entry = 0;
  std::uint32_t count = 0;
  bool phrase = false;
  Matches out{args.start, args.longest, 0};
  std::uint32_t budget = kMaxDictionaryBytes;

  auto take = [&] {
    q = At(q, 1);
    --budget;
  };
  auto restart_word = [&] {
    count = 0;
    phrase = false;
    p = word;
  };
  auto skip_rest_of_entry = [&] {
    while (budget > 0) {
      const std::uint8_t x = vm.Read8(q);
      if (x == kDictionaryEnd || x == kSectionBreak) return;
      take();
      if (x & kEntryEndBit) return;
    }
  };

  while (budget > 0) {
    const std::uint8_t x = vm.Read8(q);
    if (x == kDictionaryEnd) break;
    if (x == kSectionBreak) {
      ++section;
      entry = 0;
      restart_word();
      take();
      continue;
    }

    std::uint8_t k = vm.Read8(p) & kFoldMask;
    p = At(p, 1);
    if (k == 0 && x == kPhraseUnderscore) {
      phrase = true;
      k = kPhraseUnderscore;
    }
    const bool last = (x & kEntryEndBit) != 0;
    const bool same = (x & kFoldMask) == k;

    if ((last && same) || count >= kLongMatchCount) {
      const std::uint8_t after = vm.Read8(p);
      bool word_ends = after == 0x00 || after == ' ';
      if (after == kApostrophe) {
        out.possessive = static_cast<std::uint16_t>(kPossessiveBase + vm.Read8(At(p, 1)));
        word_ends = true;
      }
      if (word_ends) {
        vm.Write16(out.end, static_cast<std::uint16_t>(phrase ? section | kPhraseFlag : section));
        vm.Write16(At(out.end, 2), entry);
        out.end = At(out.end, 4);
        if (count > out.longest) out.longest = count;
        ++entry;
        restart_word();
        skip_rest_of_entry();
        continue;
      }
      // The input word goes on past the entry's end or past the long-match
      // point: the entry is judged on this character after all. An entry's
      // last byte that matched but whose word goes on ends the entry as a
      // failed one (the entry number moves on with the next entry), rather
      // than running on into the next entry's bytes under this entry's
      // number, which would match "lampshade" as "lamp" followed by an
      // entry "shade" and number every later entry of the section one short.
    }

    if (last) {
      ++entry;
      restart_word();
      take();
    } else if (same) {
      take();
      ++count;
    } else {
      ++entry;
      restart_word();
      skip_rest_of_entry();
    }
  }

  for (unsigned i = 0; i < 3; ++i) vm.Write8(At(out.end, i), kListEnd);
  return out;
}

void RedirectSynonyms(cpu::Vm& vm, std::uint16_t start, std::uint16_t synonyms) {
  std::uint16_t r = start;
  for (std::uint32_t i = 0; i < kMaxRecords && vm.Read8(r) != kListEnd; ++i, r = At(r, 4)) {
    if (vm.Read8(At(r, 1)) != kSynonymSection) continue;
    const std::uint16_t target = vm.Read16(At(synonyms, 2u * vm.Read16(At(r, 2))));
    vm.Write8(At(r, 1), target & 0x1F);
    vm.Write16(At(r, 2), static_cast<std::uint16_t>(target >> 5));
  }
}

// What the filter needs of the filter strings (A0.w) and the required values
// (A1.w), looked at once per call rather than once per record: a section of
// 16,384 records over 64 KiB of strings would otherwise read a thousand
// million bytes. The answers are those of scanning afresh for each record,
// as long as nothing the filter writes lands on a byte already looked at;
// the record list may overlap the strings or the values, so a write that
// changes such a byte forgets everything learnt.
class FilterStrings {
 public:
  FilterStrings(const cpu::Vm& vm, std::uint16_t strings, std::uint16_t required)
      : vm_(vm), strings_(strings), required_(required) {}

  // Whether the string of `entry` holds every required value. A walk that
  // runs out of its 64 KiB before the string's end holds nothing.
  bool HasRequiredValues(std::uint16_t entry) {
    Learn();
    const std::optional<std::uint32_t> offset = StringOffset(entry);
    if (!offset) return false;
    std::bitset<256> present;
    for (std::uint32_t read = *offset;; ++read) {
      if (read == kMaxFilterBytes) return false;
      seen_ = std::max(seen_, read + 1);
      const std::uint8_t b = vm_.Read8(At(strings_, read));
      if (b == 0) break;
      present.set(static_cast<std::uint8_t>(b - kFilterValueBias));
    }
    return (required_set_ & ~present).none();
  }

  // Called before the filter writes `bytes` at `address`.
  void BeforeWrite(std::uint16_t address, std::uint32_t value, unsigned bytes) {
    for (unsigned i = 0; i < bytes; ++i) {
      const std::uint16_t a = At(address, i);
      const auto b = static_cast<std::uint8_t>(value >> (8 * (bytes - 1 - i)));
      if (b == vm_.Read8(a)) continue;
      if (Within(a, strings_, seen_) || Within(a, required_, required_bytes_)) {
        Forget();
        return;
      }
    }
  }

 private:
  static bool Within(std::uint16_t a, std::uint16_t base, std::uint32_t length) {
    return static_cast<std::uint16_t>(a - base) < length;
  }

  void Forget() {
    learnt_ = false;
    starts_.assign(1, 0);
    seen_ = 0;
  }

  void Learn() {
    if (learnt_) return;
    learnt_ = true;
    required_set_.reset();
    required_bytes_ = 0;
    std::uint16_t v = required_;
    for (std::uint32_t i = 0; i < kMaxRequiredValues; ++i, v = At(v, 2)) {
      required_bytes_ += 2;
      const std::uint16_t value = vm_.Read16(v);
      if (value == 0) break;
      required_set_.set(value & 0xFF);
    }
  }

  // Where the string of `entry` starts, as a count of bytes from A0.w, or
  // nothing when the strings before it fill the 64 KiB.
  std::optional<std::uint32_t> StringOffset(std::uint16_t entry) {
    while (starts_.size() <= entry) {
      std::uint32_t read = starts_.back();
      for (;;) {
        if (read == kMaxFilterBytes) return std::nullopt;
        seen_ = std::max(seen_, read + 1);
        if (vm_.Read8(At(strings_, read++)) == 0) break;
      }
      starts_.push_back(read);
    }
    return starts_[entry];
  }

  const cpu::Vm& vm_;
  std::uint16_t strings_;
  std::uint16_t required_;
  bool learnt_ = false;
  std::bitset<256> required_set_;
  std::uint32_t required_bytes_ = 0;
  std::vector<std::uint32_t> starts_{0};  // string i starts starts_[i] bytes in
  std::uint32_t seen_ = 0;                // bytes of the strings looked at
};

struct Filtered {
  std::uint16_t end;
  std::uint8_t last_dropped;  // D1.b
  std::uint8_t phrase_summary;
  std::uint32_t records;
};

Filtered FilterSection(cpu::Vm& vm, std::uint16_t start, std::uint16_t strings, std::uint16_t required) {
  Filtered out{start, 0, 0, 0};
  FilterStrings filter(vm, strings, required);
  std::uint16_t r = start;
  for (std::uint32_t i = 0; i < kMaxRecords && vm.Read8(r) != kListEnd; ++i, r = At(r, 4)) {
    out.last_dropped = 0;
    if (vm.Read8(At(r, 1)) == kFilteredSection && vm.Read16(required) != 0 &&
        !filter.HasRequiredValues(vm.Read16(At(r, 2)))) {
      out.last_dropped = 0xFF;
      continue;
    }
    const std::uint32_t record = vm.Read32(r);
    filter.BeforeWrite(out.end, record, 4);
    vm.Write32(out.end, record);
    out.phrase_summary |= static_cast<std::uint8_t>(record >> 24);
    out.end = At(out.end, 4);
    ++out.records;
  }
  vm.Write8(out.end, kListEnd);
  return out;
}

// Keeps only the phrase records, without their flag. Returns the new end.
std::uint16_t KeepPhrases(cpu::Vm& vm, std::uint16_t start, std::uint32_t records) {
  std::uint16_t r = start;
  std::uint16_t w = start;
  for (std::uint32_t i = 0; i < records; ++i, r = At(r, 4)) {
    const std::uint32_t record = vm.Read32(r);
    if (!(record & (std::uint32_t{kPhraseFlag} << 16))) continue;
    vm.Write32(w, record & ~(std::uint32_t{kPhraseFlag} << 16));
    w = At(w, 4);
  }
  return w;
}

}  // namespace

void MatchWords(cpu::Vm& vm) {
  const Arguments args{vm.RegWord(kA6), vm.RegWord(kA3), vm.RegWord(kA2), vm.RegWord(kD6),
                       vm.RegByte(kD2), vm.RegWord(kA5), vm.RegWord(kA0), vm.RegWord(kA1)};
  const std::uint16_t word = args.word;
  const std::uint16_t start = args.start;

  const Matches matches = MatchingPass(vm, args);
  RedirectSynonyms(vm, start, args.synonyms);
  const Filtered filtered = FilterSection(vm, start, args.strings, args.required);

  std::uint16_t end = filtered.end;
  std::uint16_t next = At(word, 1);
  if (filtered.phrase_summary & 0x80) {
    end = KeepPhrases(vm, start, filtered.records);
    next = At(word, matches.longest + 1);
  }

  if (vm.Read8(At(start, 1)) != kListEnd) vm.Write8(start, 0);

  vm.SetRegWord(kA2, end);
  vm.SetRegWord(kA5, word);
  vm.SetRegWord(kA6, next);
  vm.SetRegWord(kD0, matches.possessive);
  vm.SetRegWord(kD1, filtered.last_dropped & 1);
}

}  // namespace vexal::services
