// The dictionary word matcher behind service 18 (MatchWords). The game
// calls it once per typed word; it walks the game's dictionary, writes a
// 4-byte record (section, entry) for every entry that the word matches, and
// then post-processes that list in three passes: synonyms are redirected,
// records of the filtered section that lack a required value are dropped,
// and when any record came from a phrase entry only the phrase records are
// kept.
//
// Dictionary: entries of 7-bit characters, the last byte of each with bit 7
// set; 0x82 between sections, 0x81 at the end. Characters compare after
// AND 0x5F, so case, bit 5 and the end bit play no part. A plain underscore
// inside an entry matches a word break of the input (blank, zero byte, 0x80
// or 0xA0, all of which fold to 0), which is what makes a phrase entry.
//
// The game's tables are trusted by the original design, but a damaged game
// must not hang the system, so every walk that the data alone would end
// has a fixed bound. Each bound is one turn of the 64 KiB address space: a
// table that has not ended by then would have to overlap itself, and
// addresses wrap, so no read ever leaves VmMemory.
// - The matching pass takes at most 65,536 dictionary bytes from A3.w. A
//   dictionary that has not reached its 0x81 by then ends there as if it
//   had: the three 0xFF bytes are written and the passes run on what was
//   found. This covers a missing end mark and an entry whose last byte
//   never comes.
// - Skipping the rest of an entry that failed stops at a 0x81 or 0x82
//   without taking it, like every other place where an entry continues, so
//   an entry that lost its end bit cannot hide the next section break or
//   the end of the dictionary.
// - The list walks of the three passes take at most 16,384 records, the
//   number of 4-byte records that fit in the space. The matching pass
//   writes at most one record per dictionary byte, so the list may wrap
//   round the space; its 0xFF record then still ends the walk, and the
//   bound only matters if something overwrote it.
// - A filter string is looked for within 65,536 bytes of A0.w, counting the
//   strings skipped before it and the string itself. A string that does not
//   end within that, which needs a space with hardly a zero byte in it,
//   lacks every value: the record is dropped.
// - The required values are read for at most 32,768 words, one turn of the
//   space; a list without its zero word ends there.
// - The matched-character count and the longest count are not cut to a
//   byte: only an entry of more than 255 characters could tell, and the
//   move of A6.w wraps within 16 bits like every address.
#pragma once

#include <cstdint>

#include "cpu/vm.h"

namespace vexal::services {

inline constexpr std::uint8_t kDictionaryEnd = 0x81;
inline constexpr std::uint8_t kSectionBreak = 0x82;
inline constexpr std::uint8_t kEntryEndBit = 0x80;
inline constexpr std::uint8_t kFoldMask = 0x5F;
inline constexpr std::uint8_t kPhraseUnderscore = 0x5F;
inline constexpr std::uint8_t kApostrophe = 0x27;
inline constexpr std::uint16_t kPossessiveBase = 0x0200;
inline constexpr std::uint16_t kPhraseFlag = 0x8000;
inline constexpr std::uint8_t kListEnd = 0xFF;
inline constexpr std::uint8_t kSynonymSection = 11;  // low byte of the section number
inline constexpr std::uint8_t kFilteredSection = 6;  // low byte of the section number
inline constexpr std::uint8_t kFilterValueBias = 3;  // a filter byte b stands for b - 3
// From this many matched characters on, the end of the input word is looked
// for after every character.
inline constexpr std::uint32_t kLongMatchCount = 99;

inline constexpr std::uint32_t kMaxDictionaryBytes = 0x10000;
inline constexpr std::uint32_t kMaxRecords = 0x10000 / 4;
inline constexpr std::uint32_t kMaxFilterBytes = 0x10000;
inline constexpr std::uint32_t kMaxRequiredValues = 0x10000 / 2;

// Service 18.
//   in:  A6.w  the input word (words separated by blanks, the line ends with 0)
//        A3.w  the dictionary
//        A2.w  where the result list is written (4 bytes per match plus 3)
//        D6.w  number of the first section
//        D2.b  starting value of the longest matched-character count
//        A5.w  synonym table: a word per entry of section 11, bits 0-4 the
//              target section's low byte, bits 5-15 the target entry
//        A0.w  filter strings: one zero-ended string per entry of section 6
//        A1.w  required values: words ended by a zero word, low bytes used
//   out: the records (section.w, entry.w) from the old A2.w up to the new
//        A2.w; a 0xFF byte at A2.w unless a phrase matched
//        A5.w  the old A6.w
//        A6.w  the old A6.w + 1, or + longest count + 1 after a phrase match
//        D0.w  0, or 0x0200 + the byte after an apostrophe that ended a match
//        D1.w  1 if the filter dropped the last record it looked at, else 0
// Only these low words change; high words, other registers and the CCR
// keep their values.
void MatchWords(cpu::Vm& vm);

}  // namespace vexal::services
