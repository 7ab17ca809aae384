// Standard output without the bell. The system rings the bell (BEL, 07h)
// through DOS at "<MORE>"; on a terminal that is a beep, but a transcript
// in a file or a pipe, or a screen reader following --text, gets a stray
// ^G instead. This stream buffer passes every other byte on unchanged.
#pragma once

#include <streambuf>

namespace vexal::frontends {

class QuietBellBuffer final : public std::streambuf {
 public:
  explicit QuietBellBuffer(std::streambuf* to) : to_(to) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (traits_type::to_char_type(c) == kBell) return c;
    return to_->sputc(traits_type::to_char_type(c));
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    std::streamsize start = 0;
    for (std::streamsize i = 0; i <= count; ++i) {
      if (i < count && bytes[i] != kBell) continue;
      if (i > start && to_->sputn(bytes + start, i - start) != i - start) return start;
      start = i + 1;
    }
    return count;
  }
  int sync() override { return to_->pubsync(); }

 private:
  static constexpr char kBell = '\a';
  std::streambuf* to_;
};

}  // namespace vexal::frontends
