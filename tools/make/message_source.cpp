/*
 * Parses message source text into a table of messages indexed by number, stopping at the first
 * fault and reporting its line. ParseMessageSource takes one line at a time: it checks the raw
 * bytes, drops blank and comment lines, then treats the rest either as a header, which opens a
 * slot, or as text for the slot opened last. DecodeText appends that text to the message and asks
 * DecodeEscape about each "{...}".
 */
#include "message_source.h"

#include <charconv>

#include "services/message_decoder.h"

namespace vexal::make {

namespace {

constexpr int kLastMessage = static_cast<int>(services::kMessageStartCount) - 1;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::string Hex(unsigned char c) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("0x") + kDigits[c >> 4] + kDigits[c & 15];
}

// The character a "{...}" escape stands for, or the reason it is refused.
struct Escape {
  char c = 0;
  std::string error;
};

// Names match exactly, case included. A name that starts with a digit but is not a whole number,
// or overflows unsigned, falls through to the unknown-escape refusal.
Escape DecodeEscape(std::string_view name) {
  if (name == "SP") return {' ', {}};
  if (name == "NL") return {'\n', {}};
  if (name == "TAB") return {'\t', {}};
  if (name == "CAP") {
    // A tree leaf holds seven bits, so the decoder can never hand out 255.
    return {0, "{CAP} cannot be stored in a message: message characters have 7 bits and the capitalise "
               "byte 255 has 8; the program writes it itself with PutChar"};
  }
  if (!name.empty() && IsDigit(name.front())) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    // from_chars stops without an error at the first non-digit, so {12x} is caught only by
    // comparing end with the end of the name.
    if (error == std::errc() && end == name.data() + name.size()) {
      if (value == 0) return {0, "{0} is the end code and cannot be part of a message"};
      if (value > 127) return {0, "{" + std::string(name) + "} is outside 7 bits (1 to 127)"};
      return {static_cast<char>(value), {}};
    }
  }
  return {0, "unknown escape {" + std::string(name) + "}; known are {SP} {NL} {TAB} {{ and {1} to {127}"};
}

// A text line's characters, escapes replaced; false with `error` set when
// the line is refused.
bool DecodeText(std::string_view line, std::string& out, std::string& error) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '{') {
      out += line[i];
      continue;
    }
    // This test must come before the search for "}": {{SP} gives the literal text {SP}, not a
    // space.
    if (i + 1 < line.size() && line[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    const std::size_t close = line.find('}', i + 1);
    if (close == std::string_view::npos) {
      error = "\"{\" without a closing \"}\"; write {{ for a literal \"{\"";
      return false;
    }
    const Escape escape = DecodeEscape(line.substr(i + 1, close - i - 1));
    if (!escape.error.empty()) {
      error = escape.error;
      return false;
    }
    out += escape.c;
    i = close;
  }
  return true;
}

}  // namespace

ParsedSource ParseMessageSource(std::string_view text) {
  ParsedSource result;
  // Sized once and not resized while parsing, so current stays valid as a pointer into the table.
  result.source.messages.resize(services::kMessageStartCount);
  // Moves result away, so the caller must return at once.
  auto fail = [&result](int line, std::string message) {
    result.error = SourceError{line, std::move(message)};
    return std::move(result);
  };

  SourceMessage* current = nullptr;
  bool join_without_space = false;
  bool has_text = false;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t newline = text.find('\n');
    std::string_view raw = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    // Runs before comments are dropped, so a byte above 127 in a comment is refused too. Columns
    // count bytes of the untrimmed line.
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const auto c = static_cast<unsigned char>(raw[i]);
      if (c == 0 || c > 127) {
        return fail(line_number, "character " + Hex(c) + " at column " + std::to_string(i + 1) +
                                     (c == 0 ? " is NUL, the end code" : " is outside 7 bits"));
      }
    }

    std::string_view line = Trim(raw);
    // Skipped lines leave the joining state alone: a backslash still joins across them. Text that
    // must begin with # can write {35}.
    if (line.empty() || line.front() == '#') continue;

    if (line.size() >= 2 && line[0] == '[' && IsDigit(line[1])) {
      std::size_t end = 1;
      while (end < line.size() && IsDigit(line[end])) ++end;
      // The "?" marks a missing "]" and makes the next test refuse the line, while a comment after
      // the header passes.
      const std::string_view rest = end < line.size() && line[end] == ']' ? Trim(line.substr(end + 1)) : "?";
      if (!rest.empty() && rest.front() != '#') {
        return fail(line_number, "a line starting with \"[\" and a digit must be a message header such as "
                                 "[12], alone on its line; write {91} for a literal \"[\"");
      }
      std::string_view digits = line.substr(1, end - 1);
      while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
      // The length test comes first so that stoi never gets a number too large for int. Leading
      // zeros are already gone, so [0012] is message 12.
      if (digits.size() > 4 || std::stoi(std::string(digits)) > kLastMessage) {
        return fail(line_number, "message number " + std::string(digits) + " is above " +
                                     std::to_string(kLastMessage) + ": there is room for " +
                                     std::to_string(services::kMessageStartCount) + " messages, 0 to " +
                                     std::to_string(kLastMessage));
      }
      auto& slot = result.source.messages[std::stoi(std::string(digits))];
      if (slot) {
        return fail(line_number, "message " + std::string(digits) + " was already started on line " +
                                     std::to_string(slot->line));
      }
      // A header without text still fills the slot, so a second header with that number is
      // refused.
      slot = SourceMessage{line_number, {}};
      current = &*slot;
      join_without_space = false;
      has_text = false;
      continue;
    }

    if (current == nullptr) {
      return fail(line_number, "text before the first message header; start a message with a line such as [0]");
    }
    const bool joins_next = line.back() == '\\';
    if (joins_next) line.remove_suffix(1);
    // After a new line (^) a joining space would start the next row with a
    // blank that counts towards its wrap: the lines join without it.
    if (has_text && !join_without_space && !current->text.ends_with('^')) current->text += ' ';
    std::string error;
    if (!DecodeText(line, current->text, error)) return fail(line_number, error);
    has_text = true;
    join_without_space = joins_next;
  }
  return result;
}

}  // namespace vexal::make
