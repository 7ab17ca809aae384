// The message source that game authors write: plain text in which a line
// "[12]" starts message 12 and the lines after it are its text. The format
// is described in this folder's README.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexal::make {

struct SourceError {
  int line = 0;  // 1-based line of the source that is at fault
  std::string message;
};

struct SourceMessage {
  int line = 0;      // the line of its "[N]" header
  std::string text;  // 7-bit characters, never NUL
};

struct MessageSource {
  // Indexed by message number; a message the source does not give is empty.
  std::vector<std::optional<SourceMessage>> messages;
};

struct ParsedSource {
  MessageSource source;
  std::optional<SourceError> error;  // set: the source is refused
};

ParsedSource ParseMessageSource(std::string_view text);

}  // namespace vexal::make
