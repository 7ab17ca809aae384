// The snapshot's head and stream: a blob of this format and game opens,
// every other is refused before any state is read, and a reader that runs
// out of bytes fails without reading past them.
#include "startup/snapshot.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/snapshot_stream.h"

namespace vexal::startup {
namespace {

// The game number given to SealSnapshot must be given again to OpenSnapshot. Each bad blob below
// differs from the good one in one respect, so the refusal text shows which check caught it.
TEST(Snapshot, OnlyAWholeSnapshotOfThisFormatAndGameOpens) {
  platform::SnapshotWriter out;
  out.Tag("PART");
  out.U32(0xDEADBEEF);
  out.String("C:\\GAME\\DISK1.PIX");
  const std::vector<std::uint8_t> parts = out.Take();
  const std::vector<std::uint8_t> blob = SealSnapshot(42, parts);

  const OpenedSnapshot opened = OpenSnapshot(blob, 42);
  EXPECT_EQ(opened.refusal, "");
  EXPECT_TRUE(std::vector<std::uint8_t>(opened.parts.begin(), opened.parts.end()) == parts);

  std::vector<std::uint8_t> damaged = blob;
  // Flipping a bit keeps the length right, which leaves the mismatch to the checksum.
  damaged.back() ^= 1;
  std::vector<std::uint8_t> newer = blob;
  // Byte 8 belongs to the format number: raising it turns 1 into 2, and the refusal must name the
  // format rather than report damage.
  ++newer[8];
  std::vector<std::uint8_t> longer = blob;
  longer.push_back(0);
  const struct {
    const char* what;
    std::vector<std::uint8_t> blob;
    std::uint64_t game;
    const char* refusal;
  } cases[] = {
      {"another game", blob, 43, "it is of another game, or of other files of this one"},
      {"a bit flipped", damaged, 42, "it is damaged (its checksum does not match)"},
      {"cut short", std::vector<std::uint8_t>(blob.begin(), blob.end() - 1), 42,
       "it is damaged (cut short or too long)"},
      {"too long", longer, 42, "it is damaged (cut short or too long)"},
      {"only the head's start", std::vector<std::uint8_t>(blob.begin(), blob.begin() + 12), 42,
       "it is not a snapshot"},
      {"another format", newer, 42,
       "it was written by another version of vexal (snapshot format 2, this one reads 1)"},
      {"empty", {}, 42, "it is not a snapshot"},
  };
  for (const auto& c : cases) {
    const OpenedSnapshot refused = OpenSnapshot(c.blob, c.game);
    EXPECT_EQ(refused.refusal, c.refusal) << c.what;
    // A refusal must hand out no parts, so that a caller has nothing to restore state from.
    EXPECT_TRUE(refused.parts.empty()) << c.what;
  }
}

// Reads must follow the order of the writes: tag, 16-bit number, string. Each reader below breaks
// that or runs short in its own way.
TEST(Snapshot, AReaderOutOfBytesOrOutOfStepFailsAndReadsZeros) {
  platform::SnapshotWriter out;
  out.Tag("PART");
  out.U16(0x1234);
  out.String("abc");
  const std::vector<std::uint8_t> bytes = out.Take();

  platform::SnapshotReader good(bytes);
  good.Tag("PART");
  EXPECT_EQ(good.U16(), 0x1234);
  EXPECT_EQ(good.String(), "abc");
  EXPECT_TRUE(good.ok());
  EXPECT_TRUE(good.at_end());
  // The reader is still ok when it stands exactly at the end; only a read beyond it fails.
  EXPECT_EQ(good.U8(), 0);  // one past the end
  EXPECT_FALSE(good.ok());

  platform::SnapshotReader out_of_step(bytes);
  out_of_step.Tag("PRAT");
  EXPECT_FALSE(out_of_step.ok());
  // The bytes of 0x1234 are still there, but a failed tag makes later reads give zero.
  EXPECT_EQ(out_of_step.U16(), 0);

  // A string longer than its reader allows, or than the bytes left.
  platform::SnapshotReader too_long(bytes);
  too_long.Tag("PART");
  too_long.U16();
  // The limit is 2 and the string has 3 characters: it is refused whole, not shortened to "ab".
  EXPECT_EQ(too_long.String(2), "");
  EXPECT_FALSE(too_long.ok());
  // Dropping the last byte takes the "c", leaving two characters of a string written with three.
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 1);
  platform::SnapshotReader short_string(cut);
  short_string.Tag("PART");
  short_string.U16();
  EXPECT_EQ(short_string.String(), "");
  EXPECT_FALSE(short_string.ok());
  std::array<std::uint8_t, 4> into{1, 2, 3, 4};
  short_string.Bytes(into);
  // Unlike the number reads, Bytes on a failed reader leaves its target as it was instead of
  // filling it with zeros.
  EXPECT_EQ(into, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace vexal::startup
