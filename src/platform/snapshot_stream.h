// The byte stream a snapshot of the whole machine is written to and read
// from. Each owner of state writes its own part (the core's parts in the
// core, the software machine's in src/machine) through these two classes,
// which every side can include: the numbers little-endian and of fixed
// width, so that a snapshot means the same on every host.
//
// Each owner names its fields once, in one function template over the two
// streams (Field writes a value to a writer and reads it back from a
// reader), so that what it writes and what it reads cannot disagree.
//
// A reader never throws and never reads past its bytes: the first read that
// finds too few bytes, or a part whose tag is not the one expected, marks
// the stream failed, and every later read gives zeros. The owner checks
// ok() once at the end of its part and keeps its own state until then only
// where a half-read state could do harm (see each LoadState).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vexal::platform {

class SnapshotWriter {
 public:
  void U8(std::uint8_t value) { bytes_.push_back(value); }
  void Bool(bool value) { U8(value ? 1 : 0); }
  void U16(std::uint16_t value) { Little(value, 2); }
  void U32(std::uint32_t value) { Little(value, 4); }
  void U64(std::uint64_t value) { Little(value, 8); }
  void Bytes(std::span<const std::uint8_t> data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  // A length, then the characters.
  void String(std::string_view text) {
    U32(static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
  }
  // Four characters that open a part, so that a reader out of step notices.
  void Tag(std::string_view four) { String(four); }

  void Field(bool value) { Bool(value); }
  void Field(std::uint8_t value) { U8(value); }
  void Field(std::uint16_t value) { U16(value); }
  void Field(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
  void Field(std::uint32_t value) { U32(value); }
  void Field(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void Field(std::uint64_t value) { U64(value); }
  void Field(std::span<const std::uint8_t> bytes) { Bytes(bytes); }
  void Field(const std::optional<std::uint64_t>& value) {
    Bool(value.has_value());
    U64(value.value_or(0));
  }

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  void Little(std::uint64_t value, unsigned width) {
    for (unsigned i = 0; i < width; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }

  std::vector<std::uint8_t> bytes_;
};

class SnapshotReader {
 public:
  explicit SnapshotReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
  bool Bool() { return U8() != 0; }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
  std::uint64_t U64() { return Little(8); }
  // Fills `into` whole, or fails and leaves it as it was.
  void Bytes(std::span<std::uint8_t> into) {
    if (!Have(into.size())) return;
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), into.size(), into.begin());
    at_ += into.size();
  }
  // A string of at most `max_bytes`; a longer one fails the stream.
  std::string String(std::size_t max_bytes = 4096) {
    const std::uint32_t size = U32();
    if (size > max_bytes) {
      ok_ = false;
      return {};
    }
    if (!Have(size)) return {};
    std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + size));
    at_ += size;
    return text;
  }
  void Tag(std::string_view four) {
    if (String(four.size()) != four) ok_ = false;
  }
  void Field(bool& value) { value = Bool(); }
  void Field(std::uint8_t& value) { value = U8(); }
  void Field(std::uint16_t& value) { value = U16(); }
  void Field(std::int16_t& value) { value = static_cast<std::int16_t>(U16()); }
  void Field(std::uint32_t& value) { value = U32(); }
  void Field(std::int32_t& value) { value = static_cast<std::int32_t>(U32()); }
  void Field(std::uint64_t& value) { value = U64(); }
  // As many bytes as `bytes` holds.
  void Field(std::span<std::uint8_t> bytes) { Bytes(bytes); }
  void Field(std::optional<std::uint64_t>& value) {
    const bool has = Bool();
    const std::uint64_t read = U64();
    value = has ? std::optional(read) : std::nullopt;
  }

  // Marks the stream failed: a value read is out of its range.
  void Fail() { ok_ = false; }

  bool ok() const { return ok_; }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  bool Have(std::size_t count) {
    if (ok_ && bytes_.size() - at_ >= count) return true;
    ok_ = false;
    return false;
  }
  std::uint64_t Little(unsigned width) {
    if (!Have(width)) return 0;
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value |= static_cast<std::uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += width;
    return value;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

}  // namespace vexal::platform
