// The dictionary word matcher on small dictionaries laid out in VmMemory,
// including the bounded ends it gives damaged dictionaries and tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cpu/vm.h"
#include "services/dictionary_matcher.h"

namespace vexal::services {
namespace {

constexpr unsigned kD0 = 0, kD1 = 1, kD2 = 2, kD6 = 6;
constexpr unsigned kA0 = 8, kA1 = 9, kA2 = 10, kA3 = 11, kA5 = 13, kA6 = 14;

struct Record {
  std::uint16_t section;
  std::uint16_t entry;
  friend bool operator==(const Record&, const Record&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Record& r) {
    return os << "{" << r.section << ", " << r.entry << "}";
  }
};
using Records = std::vector<Record>;
using Section = std::vector<std::string_view>;

class MatchWordsTest : public ::testing::Test {
 protected:
  std::uint16_t dictionary = 0x1000;
  std::uint16_t input = 0x2000;
  std::uint16_t list = 0x3000;
  std::uint16_t synonyms = 0x4000;
  std::uint16_t strings = 0x5000;
  std::uint16_t required = 0x6000;
  cpu::Vm vm;

  void SetUp() override { SetRequired({}); }

  void Put(std::uint16_t address, std::string_view bytes) {
    for (const char c : bytes) vm.Write8(address++, static_cast<std::uint8_t>(c));
  }
  // Entries as written, the last character getting the end bit; sections
  // apart by 0x82, the dictionary closed by 0x81.
  void LayDictionary(const std::vector<Section>& sections, bool end_mark = true) {
    std::uint16_t q = dictionary;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      if (s > 0) vm.Write8(q++, kSectionBreak);
      for (const std::string_view entry : sections[s]) {
        Put(q, entry);
        q = static_cast<std::uint16_t>(q + entry.size());
        vm.Write8(static_cast<std::uint16_t>(q - 1), vm.Read8(static_cast<std::uint16_t>(q - 1)) | kEntryEndBit);
      }
    }
    if (end_mark) vm.Write8(q, kDictionaryEnd);
  }
  // Section 0: GET, PICK_UP, PICK; section 1: LAMP. The phrase shares its start with a word.
  void LayExampleDictionary() { LayDictionary({{"GET", "PICK_UP", "PICK"}, {"LAMP"}}); }
  void SetInput(std::string_view text) {
    Put(input, text);
    vm.Write8(static_cast<std::uint16_t>(input + text.size()), 0);
  }
  // Filter strings as the values they stand for; each byte is stored + 3.
  void SetFilterStrings(const std::vector<std::vector<std::uint8_t>>& values) {
    std::uint16_t s = strings;
    for (const auto& string : values) {
      for (const std::uint8_t v : string) vm.Write8(s++, static_cast<std::uint8_t>(v + kFilterValueBias));
      vm.Write8(s++, 0);
    }
  }
  void SetRequired(const std::vector<std::uint16_t>& words) {
    std::uint16_t a = required;
    for (const std::uint16_t w : words) {
      vm.Write16(a, w);
      a = static_cast<std::uint16_t>(a + 2);
    }
    vm.Write16(a, 0);
  }
  void SetSynonym(std::uint16_t entry, std::uint16_t value) {
    vm.Write16(static_cast<std::uint16_t>(synonyms + 2 * entry), value);
  }

  void SetArguments(std::uint16_t first_section, std::uint8_t longest) {
    vm.SetRegWord(kA6, input);
    vm.SetRegWord(kA3, dictionary);
    vm.SetRegWord(kA2, list);
    vm.SetRegWord(kD6, first_section);
    vm.SetRegByte(kD2, longest);
    vm.SetRegWord(kA5, synonyms);
    vm.SetRegWord(kA0, strings);
    vm.SetRegWord(kA1, required);
  }
  void Run(std::uint16_t first_section = 0, std::uint8_t longest = 0) {
    SetArguments(first_section, longest);
    MatchWords(vm);
  }

  Records Result() const {
    Records out;
    const std::uint16_t end = vm.RegWord(kA2);
    for (std::uint16_t r = list; r != end && out.size() < 100; r = static_cast<std::uint16_t>(r + 4)) {
      out.push_back({vm.Read16(r), vm.Read16(static_cast<std::uint16_t>(r + 2))});
    }
    return out;
  }
  std::uint16_t Moved() const { return static_cast<std::uint16_t>(vm.RegWord(kA6) - input); }
};

TEST_F(MatchWordsTest, WordsOfTheExampleDictionary) {
  struct Case {
    std::string_view text;
    Records records;
    std::uint16_t moved;  // A6.w - the old A6.w
    std::uint16_t d0;
    bool end_byte;  // a 0xFF byte at the new A2.w
  };
  const Case cases[] = {
      {"pick up lamp", {{0, 1}}, 7, 0, false},  // the phrase wins over PICK
      {"pick lamp", {{0, 2}}, 1, 0, true},
      {"lamp", {{1, 0}}, 1, 0, true},
      {"GeT", {{0, 0}}, 1, 0, true},
      {"Lamp's", {{1, 0}}, 1, 0x0273, true},
      {"pick up's", {{0, 1}}, 7, 0x0273, false},
      {"lamps", {}, 1, 0, true},
      {"lam", {}, 1, 0, true},
      {"pickup", {}, 1, 0, true},
      {"pick_up", {{0, 1}}, 1, 0, true},  // a typed underscore is no phrase
      {"", {}, 1, 0, true},
  };
  for (const Case& c : cases) {
    vm = cpu::Vm{};
    SetRequired({});
    LayExampleDictionary();
    SetInput(c.text);
    Run();
    EXPECT_EQ(Result(), c.records) << c.text;
    EXPECT_EQ(Moved(), c.moved) << c.text;
    EXPECT_EQ(vm.RegWord(kA5), input) << c.text;
    EXPECT_EQ(vm.RegWord(kD0), c.d0) << c.text;
    EXPECT_EQ(vm.RegWord(kD1), 0) << c.text;
    if (c.end_byte) {
      EXPECT_EQ(vm.Read8(vm.RegWord(kA2)), kListEnd) << c.text;
    }
    if (c.records.empty()) {
      EXPECT_EQ(vm.Read16(list), 0xFFFF) << c.text;
      EXPECT_EQ(vm.Read8(list + 2), 0xFF) << c.text;
    }
  }
}

TEST_F(MatchWordsTest, OnlyTheListedLowWordsAndTheListChange) {
  LayExampleDictionary();
  SetInput("pick up lamp");
  for (unsigned r = 0; r < 16; ++r) vm.SetReg(r, 0x5A000000u + 0x00110000u * r + 0x0101u * r);
  vm.ccr = 0x1F;
  SetArguments(0, 0);
  const cpu::Vm before = vm;
  MatchWords(vm);
  for (unsigned r = 0; r < 16; ++r) {
    const bool result = r == kD0 || r == kD1 || r == kA2 || r == kA5 || r == kA6;
    if (result) {
      EXPECT_EQ(vm.RegUpper(r), before.RegUpper(r)) << "register " << r;
    } else {
      EXPECT_EQ(vm.Reg(r), before.Reg(r)) << "register " << r;
    }
  }
  EXPECT_EQ(vm.ccr, 0x1F);
  EXPECT_EQ(vm.RegWord(kA2), list + 4);
  EXPECT_EQ(vm.RegWord(kA5), input);
  EXPECT_EQ(vm.RegWord(kA6), input + 7);
  EXPECT_EQ(vm.RegWord(kD0), 0);
  EXPECT_EQ(vm.RegWord(kD1), 0);
  // Only the list changes in memory: two matches and the three end bytes.
  for (std::uint32_t a = 64; a < cpu::kMemorySize; ++a) {
    if (a >= list && a < list + 11u) continue;
    ASSERT_EQ(vm.memory[a], before.memory[a]) << "address " << a;
  }
}

TEST_F(MatchWordsTest, SectionsAndEntriesAreNumberedFromD6AndCountEveryEntry) {
  LayDictionary({{"LAMP", "OIL"}, {}, {"X", "LAMP", "LAMP"}});
  SetInput("lamp");
  Run(0x0100);
  // Only the first record loses the high byte of its section number.
  EXPECT_EQ(Result(), (Records{{0x0000, 0}, {0x0102, 1}, {0x0102, 2}}));
}

TEST_F(MatchWordsTest, UnderscoresMatchWordBreaksOnlyInsideAnEntry) {
  struct Case {
    std::string_view entry;
    std::string_view text;
    bool matches;
    bool phrase;  // A6.w moves past the longest match
  };
  const Case cases[] = {
      {"PICK_", "pick up", false, false},  // a last-byte underscore is no break
      {"PICK_", "pick_", true, false},
      {"UP_TO_IT", "up to it", true, true},
      {"A_B", "a\x80" "b", true, true},  // 0x80 and 0xA0 fold to 0 like a blank
      {"A_B", "a\xA0" "b", true, true},
      {"A_B", "a\x7F" "b", true, false},  // 0x7F folds to an underscore itself
      {"A B", "a b", true, false},       // a blank in an entry is no phrase
  };
  for (const Case& c : cases) {
    vm = cpu::Vm{};
    SetRequired({});
    LayDictionary({{c.entry}});
    SetInput(c.text);
    Run();
    EXPECT_EQ(Result(), (c.matches ? Records{{0, 0}} : Records{})) << c.entry << " / " << c.text;
    EXPECT_EQ(std::size_t{Moved()}, c.phrase ? c.entry.size() : 1) << c.entry << " / " << c.text;
  }
}

TEST_F(MatchWordsTest, ThePhraseRunsOnPastTheEndOfTheLine) {
  LayExampleDictionary();
  SetInput("pick");
  Put(input + 5, "up");  // behind the line's zero byte
  Run();
  EXPECT_EQ(Result(), (Records{{0, 1}}));
  EXPECT_EQ(Moved(), 7);
}

TEST_F(MatchWordsTest, PhraseRecordsLoseTheirFlagAndGetNoEndByte) {
  LayDictionary({{"PICK_UP"}, {"PICK_UP", "PICK"}});
  SetInput("pick up");
  Run(0, 3);
  EXPECT_EQ(Result(), (Records{{0, 0}, {1, 0}}));
  EXPECT_EQ(Moved(), 7) << "the matched count 6 is above D2.b";
  // PICK, the third record before the phrase pass, still lies at the end.
  const std::uint16_t end = vm.RegWord(kA2);
  EXPECT_EQ((Record{vm.Read16(end), vm.Read16(end + 2)}), (Record{1, 1}));
  EXPECT_EQ(vm.Read8(end + 4), kListEnd);

  // A longest count from D2.b above any match is the one that moves A6.w.
  vm.memory.fill(0);
  SetRequired({});
  LayDictionary({{"PICK_UP"}});
  SetInput("pick up");
  Run(0, 20);
  EXPECT_EQ(Moved(), 21);
}

TEST_F(MatchWordsTest, SynonymSectionMatchesAreRedirected) {
  LayDictionary({{"DOOR"}, {"PORTAL", "GATE", "GATE"}});
  SetSynonym(0, 0x0043);
  SetSynonym(1, (7 << 5) | 0x0A);
  SetSynonym(2, 0xFFFF);
  SetInput("portal");
  Run(10);
  EXPECT_EQ(Result(), (Records{{3, 2}}));

  // Only the low byte of the section is replaced; the first record then
  // loses its high byte as every first record does.
  SetInput("gate");
  Run(0x020A);
  EXPECT_EQ(Result(), (Records{{0x000A, 7}, {0x021F, 0x07FF}}));
}

TEST_F(MatchWordsTest, TheFilteredSectionKeepsEntriesWithEveryRequiredValue) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> required;
    Records records;
    std::uint16_t d1;
  };
  // Entry 0 has 1 and 2, entry 1 only 2, entry 2 has 2, 1 and 0xFE, entry 3 none.
  const Case cases[] = {
      {"no required values", {}, {{6, 0}, {6, 1}, {6, 2}, {6, 3}}, 0},
      {"1 and 2", {1, 2}, {{6, 0}, {6, 2}}, 1},
      {"only the low byte counts", {0x0302}, {{6, 0}, {6, 1}, {6, 2}}, 1},
      {"0xFE is the byte 1", {0xFE, 1}, {{6, 2}}, 1},
      {"0xFD would be the zero byte", {0xFD}, {}, 1},
      {"0x0100 is the value 0, not the end", {2, 0x0100}, {}, 1},
  };
  for (const Case& c : cases) {
    vm = cpu::Vm{};
    LayDictionary({{"LAMP", "LAMP", "LAMP", "LAMP"}});
    SetFilterStrings({{1, 2}, {2}, {2, 1, 0xFE}, {}});
    SetRequired(c.required);
    SetInput("lamp");
    Run(6);
    EXPECT_EQ(Result(), c.records) << c.name;
    EXPECT_EQ(vm.RegWord(kD1), c.d1) << c.name;
  }
}

TEST_F(MatchWordsTest, D1TellsWhetherTheLastRecordWasDropped) {
  // The filter drops the middle record only: the last one was kept.
  LayDictionary({{"LAMP", "LAMP", "LAMP"}});
  SetFilterStrings({{1}, {}, {1}});
  SetRequired({1});
  SetInput("lamp");
  Run(6);
  EXPECT_EQ(Result(), (Records{{6, 0}, {6, 2}}));
  EXPECT_EQ(vm.RegWord(kD1), 0);
  EXPECT_EQ(vm.Read8(vm.RegWord(kA2)), kListEnd);
}

TEST_F(MatchWordsTest, WhenTheFilterDropsEverythingTheEndByteBecomesZero) {
  LayDictionary({{"LAMP"}});
  SetFilterStrings({{}});
  SetRequired({1});
  SetInput("lamp");
  Run(6);
  EXPECT_EQ(vm.RegWord(kA2), list);
  EXPECT_EQ(vm.Read8(list), 0x00) << "the dropped record's 6 stands at the list start + 1";
  EXPECT_EQ(vm.Read8(list + 1), 6);
  EXPECT_EQ(vm.RegWord(kD1), 1);
}

TEST_F(MatchWordsTest, ASynonymCanLeadIntoTheFilteredSection) {
  LayDictionary({{"LAMP"}});
  SetSynonym(0, (1 << 5) | 6);
  SetFilterStrings({{1}, {}});
  SetRequired({1});
  SetInput("lamp");
  Run(11);
  EXPECT_EQ(vm.RegWord(kA2), list) << "entry 1's filter string is empty";
  EXPECT_EQ(vm.RegWord(kD1), 1);
}

TEST_F(MatchWordsTest, LongEntriesMatchFromTheHundredthCharacterOn) {
  const std::string entry(120, 'A');
  LayDictionary({{entry}});
  // After 99 matched characters the next one is taken unseen and the word
  // must end right after it.
  SetInput(std::string(99, 'a') + "z lamp");
  Run();
  EXPECT_EQ(Result(), (Records{{0, 0}}));

  SetInput(std::string(98, 'a') + "z lamp");
  Run();
  EXPECT_EQ(Result(), Records{});
}

// --- damaged dictionaries and tables: every call must end ---

TEST_F(MatchWordsTest, ADictionaryWithoutItsEndMarkEndsAfterOneTurnOfTheSpace) {
  LayDictionary({{"LAMP"}}, false);  // the rest of memory is zero bytes: no entry ends
  SetInput("lamp");
  Run();
  EXPECT_EQ(Result(), (Records{{0, 0}})) << "LAMP is not found a second time";
  EXPECT_EQ(vm.Read8(vm.RegWord(kA2)), kListEnd);
}

TEST_F(MatchWordsTest, AnEntryThatNeverEndsMatchesNothing) {
  vm.memory.fill('A');
  SetRequired({});
  SetInput("a");
  Run();
  EXPECT_EQ(vm.RegWord(kA2), list);
  EXPECT_EQ(vm.Read16(list), 0xFFFF);
}

// A record for nearly every byte: the list runs round the space several
// times, over the dictionary and the registers. Only the end matters here.
TEST_F(MatchWordsTest, AResultListThatRunsRoundTheSpaceStillEnds) {
  vm.memory.fill('A' | kEntryEndBit);  // every byte is an entry "A"
  SetInput("a");
  Run();
  EXPECT_EQ(vm.RegWord(kA5), input);
}

TEST_F(MatchWordsTest, SkippingAFailedEntryStopsAtABreakOrTheEnd) {
  // "LA" has lost its end bit. Were the 0x82 or 0x81 after it taken as its
  // last byte, MOP would be found as section 4, entry 1.
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Records records;
  };
  constexpr std::uint8_t kP = 'P' | kEntryEndBit;
  const Case cases[] = {
      {"a section break", {'L', 'A', kSectionBreak, 'M', 'O', kP, kDictionaryEnd}, {{5, 0}}},
      {"the end mark", {'L', 'A', kDictionaryEnd, 'M', 'O', kP, kDictionaryEnd}, {}},
  };
  for (const Case& c : cases) {
    vm = cpu::Vm{};
    SetRequired({});
    std::uint16_t q = dictionary;
    for (const std::uint8_t b : c.bytes) vm.Write8(q++, b);
    SetInput("mop");
    Run(4);
    EXPECT_EQ(Result(), c.records) << c.name;
  }
}

// The list being compacted may lie over the filter strings or the required
// values: each record is judged on the bytes as the writes so far left them.
TEST_F(MatchWordsTest, TheFilterSeesWhatItsOwnWritesChanged) {
  {
    SCOPED_TRACE("the required values start at the list");
    // At first they are the record {6, 0}'s words: 6, then the end. Keeping
    // {6, 1} over it makes them 6, 1, 6, 1, 6, 2, ... and entry 2 lacks 1.
    LayDictionary({{"LAMP", "LAMP", "LAMP"}});
    SetFilterStrings({{}, {6}, {6}});
    SetInput("lamp");
    required = list;
    Run(6);
    EXPECT_EQ(Result(), (Records{{6, 1}}));
    EXPECT_EQ(vm.RegWord(kD1), 1);
  }
  {
    SCOPED_TRACE("the strings start inside the list");
    // Records {5,0} {5,1} {6,0} {6,2} {6,3}; the strings start at the low
    // byte of {6,0}'s entry. Dropping {6,0} and keeping {6,2} in its place
    // turns that zero byte into a 2, so every later string starts elsewhere
    // and entry 3's string becomes the 6 of {6,3} itself.
    vm = cpu::Vm{};
    LayDictionary({{"LAMP", "LAMP"}, {"LAMP", "BELL", "LAMP", "LAMP"}});
    SetInput("lamp");
    required = 0x6000;
    SetRequired({3});
    strings = static_cast<std::uint16_t>(list + 11);
    Run(5);
    EXPECT_EQ(Result(), (Records{{5, 0}, {5, 1}, {6, 2}, {6, 3}}));
    EXPECT_EQ(vm.RegWord(kD1), 0);
  }
}

// In a space with no zero byte, a filter string never ends.
TEST_F(MatchWordsTest, AFilterStringThatNeverEndsLacksEveryValue) {
  vm.memory.fill(0x04);  // the value 1 everywhere
  dictionary = 0x1111;
  input = 0x2121;
  list = 0x3131;
  synonyms = 0x4141;
  strings = 0x5151;
  required = 0x6262;
  for (unsigned r = 0; r < 16; ++r) vm.SetReg(r, 0x71717171);
  LayDictionary({{"LAMP"}});
  Put(input, "lamp ");
  // Entry 0 of section 0x010B becomes section 6, entry 0x0101: no zero byte
  // is left in the list either.
  SetSynonym(0, (0x0101 << 5) | 6);
  vm.Write16(required, 0x0104);  // the value 4, followed by the 0x0404 fill
  Run(0x010B, 0x71);
  EXPECT_EQ(vm.RegWord(kA2), list);
  EXPECT_EQ(vm.RegWord(kD1), 1);
}

// With no zero word anywhere, the required values never end. The filter
// string holds every value but 0xFD, and no odd address holds 0xFD, so
// every word of the space is a value the string has.
TEST_F(MatchWordsTest, ARequiredListWithoutItsZeroWordEndsAfterOneTurn) {
  vm.memory.fill(0x07);
  dictionary = 0x1111;
  input = 0x2121;
  list = 0x3131;  // odd, so that its zero bytes make no even-addressed zero word
  synonyms = 0x4141;
  strings = 0x5150;  // even, so that the string's 0xFD is a high byte
  required = 0x6262;
  for (unsigned r = 0; r < 16; ++r) vm.SetReg(r, 0x71717171);
  LayDictionary({{"LAMP"}});
  Put(input, "lamp ");
  for (unsigned b = 1; b <= 0x100; ++b) vm.Write8(strings + b - 1, static_cast<std::uint8_t>(b));
  Run(0x0106, 0x71);
  EXPECT_EQ(Result(), (Records{{0x0006, 0}}));
  EXPECT_EQ(vm.RegWord(kD1), 0);

  // The same space with a 0xFD at an odd address drops the record.
  vm.Write8(0x7001, 0xFD);
  Run(0x0106, 0x71);
  EXPECT_EQ(vm.RegWord(kA2), list);
  EXPECT_EQ(vm.RegWord(kD1), 1);
}

}  // namespace
}  // namespace vexal::services
