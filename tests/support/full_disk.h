// A stream buffer for a file on a disk with room for a number of bytes,
// which then fails as a full disk does: the write is refused and errno says
// ENOSPC.
#pragma once

#include <cerrno>
#include <cstddef>
#include <streambuf>
#include <string>

namespace vexal::test {

class FullDisk final : public std::streambuf {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  // What the disk took.
  const std::string& kept() const { return kept_; }

 protected:
  int overflow(int c) override {
    if (room_ == 0) {
      errno = ENOSPC;
      return traits_type::eof();
    }
    --room_;
    kept_ += static_cast<char>(c);
    return c;
  }

 private:
  std::size_t room_;
  std::string kept_;
};

}  // namespace vexal::test
