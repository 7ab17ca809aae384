/*
 * Codes messages in two passes: CompileMessages counts the symbols and builds the code from those
 * counts, then writes each message's code words through BitWriter and notes where it starts. The
 * index is the code's tree followed by the starts. CompileMessageSource runs the parser first, and
 * WriteMessageFiles hands both byte vectors to WriteGameFiles.
 */
#include "message_writer.h"

#include <array>
#include <fstream>
#include <system_error>

#include "binary_file.h"
#include "huffman_code.h"
#include "services/message_decoder.h"

namespace vexal::make {

namespace {

// Fills bytes from bit 0 upwards, the order in which the decoder reads them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  // Only marks the current byte as full; the next Put appends a new one, so no byte is added here.
  void StartAtByte() { bit_ = 8; }
  void Put(const CodeWord& word) {
    for (std::uint8_t i = 0; i < word.length; ++i) {
      if (bit_ == 8) {
        out_.push_back(0);
        bit_ = 0;
      }
      // The bits 1, 0, 1 put at the start of a byte make 0x05.
      out_.back() = static_cast<std::uint8_t>(out_.back() | (word.bits[i] << bit_));
      ++bit_;
    }
  }

 private:
  std::vector<std::uint8_t>& out_;
  unsigned bit_ = 8;
};

}  // namespace

CompiledMessages CompileMessages(const MessageSource& source) {
  CompiledMessages result;
  std::array<std::uint64_t, kSymbolCount> counts{};
  bool any_empty = source.messages.size() < services::kMessageStartCount;
  for (const auto& message : source.messages) {
    if (!message || message->text.empty()) {
      any_empty = true;
      continue;
    }
    for (const char c : message->text) ++counts[static_cast<unsigned char>(c) & 0x7F];
    ++counts[services::kEndOfMessage];
  }
  // The empty messages share one end code, so it is counted once however many there are.
  if (any_empty) ++counts[services::kEndOfMessage];
  const MessageCode code = BuildMessageCode(counts);

  std::vector<std::uint8_t>& text = result.files.text;
  std::vector<std::uint16_t> starts(services::kMessageStartCount, 0);
  BitWriter bits(text);
  // Must be written before any message: starts begins as all zeros, and empty messages keep that
  // offset.
  if (any_empty) bits.Put(code.words[services::kEndOfMessage]);  // offset 0
  for (std::size_t m = 0; m < source.messages.size() && m < services::kMessageStartCount; ++m) {
    const auto& message = source.messages[m];
    if (!message || message->text.empty()) continue;
    // The current size is the index of the byte that the first Put below appends.
    starts[m] = static_cast<std::uint16_t>(text.size());
    bits.StartAtByte();
    for (const char c : message->text) bits.Put(code.words[static_cast<unsigned char>(c) & 0x7F]);
    bits.Put(code.words[services::kEndOfMessage]);
    // Checked after each coded message, so the error names the one that crossed the limit.
    if (text.size() > services::kMessageTextBytes) {
      result.error = SourceError{
          message->line, "message " + std::to_string(m) + " takes the coded text to " +
                             std::to_string(text.size()) + " bytes, more than the " +
                             std::to_string(services::kMessageTextBytes) + " that VEXAL3 can hold"};
      result.files = {};
      return result;
    }
  }

  std::vector<std::uint8_t>& index = result.files.index;
  index.assign(code.tree.begin(), code.tree.end());
  for (const std::uint16_t start : starts) {
    // High byte first: a start of 0x0123 is stored as 0x01, 0x23.
    index.push_back(static_cast<std::uint8_t>(start >> 8));
    index.push_back(static_cast<std::uint8_t>(start & 0xFF));
  }
  return result;
}

CompiledMessages CompileMessageSource(std::string_view source_text) {
  ParsedSource parsed = ParseMessageSource(source_text);
  if (parsed.error) return {{}, std::move(parsed.error)};
  return CompileMessages(parsed.source);
}

std::optional<std::string> WriteMessageFiles(const std::filesystem::path& directory,
                                             const MessageFileBytes& files) {
  return WriteGameFiles(directory, {{"VEXAL2", &files.index}, {"VEXAL3", &files.text}});
}

}  // namespace vexal::make
