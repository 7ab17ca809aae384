// Turns a parsed message source into the bytes of VEXAL2 (tree and message
// starts) and VEXAL3 (coded text), and writes them out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "message_source.h"

namespace vexal::make {

struct MessageFileBytes {
  std::vector<std::uint8_t> index;  // VEXAL2: 256 tree bytes, then all 1,552 starts
  std::vector<std::uint8_t> text;   // VEXAL3
};

struct CompiledMessages {
  MessageFileBytes files;
  std::optional<SourceError> error;
};

// Each message starts at bit 0 of a byte and is followed by the end code;
// all empty messages share one end code at offset 0.
CompiledMessages CompileMessages(const MessageSource& source);

// Parses and compiles in one step.
CompiledMessages CompileMessageSource(std::string_view source_text);

// Writes DIR/VEXAL2 and DIR/VEXAL3, creating DIR when needed. Returns the
// reason on failure.
std::optional<std::string> WriteMessageFiles(const std::filesystem::path& directory,
                                             const MessageFileBytes& files);

}  // namespace vexal::make
