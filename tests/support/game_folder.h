// Game folders for test programs, written into a test's directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/temp_directory.h"
#include "support/test_program.h"

namespace vexal::test {

// The two message files, VEXAL2 (tree and starts) and VEXAL3 (text).
struct MessageFiles {
  std::string index;
  std::string text;
};

// `folder` in `dir` with the test program `program` as VEXAL1, `messages`
// (none by default) and a picture index that puts no picture on a disk.
inline void WriteGameFolder(const TempDirectory& dir, const std::string& folder, std::string_view program,
                            const MessageFiles& messages = {}) {
  const TestProgram image(program);
  dir.Write(folder + "/VEXAL1", std::string(image.image().begin(), image.image().end()));
  dir.Write(folder + "/VEXAL2", messages.index);
  dir.Write(folder + "/VEXAL3", messages.text);
  dir.Write(folder + "/vexal4", std::string(256, '\xFF'));
}

// Message 0 runs on through the whole text area, 61,696 bytes of
// `text_byte`: every walk of the tree is one bit long, `zero` for a 0 bit
// and `one` for a 1 bit, so the message is 493,568 characters long.
inline MessageFiles LongMessage(char zero, char one, std::uint8_t text_byte) {
  std::string index(3360, '\0');  // message 0 starts at offset 0
  index[0] = static_cast<char>(0x80 | zero);
  index[128] = static_cast<char>(0x80 | one);
  return {index, std::string(61696, static_cast<char>(text_byte))};
}

}  // namespace vexal::test
