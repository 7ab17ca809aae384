/*
 * Builds the text of an assembler include from the rows of TrapTable and writes it to a folder.
 * ServiceInclude starts with the fixed header, which defines the macro, and adds for each row a
 * title, three wrapped comments and the `.equ` line that the macro relies on. The text is complete
 * in memory before WriteServiceInclude hands it to WriteGameFiles. The name conversion is public
 * because the service reference must show the same names as the include.
 */
#include "service_include.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "binary_file.h"
#include "services/service_numbers.h"
#include "services/trap_table.h"

namespace vexal::make {
namespace {

// The doubled backslash leaves `\name` in the file, the macro's argument. The `.ifndef` test
// reports a misspelt service where it is used; without it GNU as would take the name for an
// external symbol and the mistake would surface only at linking.
constexpr std::string_view kHeader =
    "| Host services for programs written with GNU as: `service NAME` emits the\n"
    "| A-line opcode of the service. Arguments and results are in the registers\n"
    "| as the lines above each name give them; registers and condition codes\n"
    "| not named there keep their values. vexal-make include writes this file\n"
    "| from the system's own table of services; docs/authoring.md describes\n"
    "| each service in full, with the conventions they share.\n"
    "    .macro  service name\n"
    "    .ifndef \\name\n"
    "    .error  \"no host service is named \\name\"\n"
    "    .endif\n"
    "    .word   0xA000 + \\name\n"
    "    .endm\n";

// The limit counts the whole line, with its leading bar and indent.
constexpr std::size_t kCommentColumns = 78;

// One comment, `label` and then `text`, its words wrapped under the text's
// first column.
void AppendComment(std::string& out, std::string_view label, std::string_view text) {
  // The labels passed in are all five characters long, so the three texts start in the same
  // column, after nine characters of lead.
  const std::string lead = "|   " + std::string(label);
  const std::string indent = "|" + std::string(lead.size() - 1, ' ');
  std::string line = lead;
  // True while the line holds only its lead. The first word then goes in without a length test, so
  // a word too long for any line does not leave a bare lead above it.
  bool line_empty = true;
  while (!text.empty()) {
    const std::size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    // The last word needs its own case: npos + 1 wraps to 0, so substr would return the same text
    // again and the loop would not end.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The 1 is the space before the word: a line of 70 characters still takes a word of 7, making
    // 78, while a word of 8 starts a new line.
    if (!line_empty && line.size() + 1 + word.size() > kCommentColumns) {
      out += line + '\n';
      line = indent;
      line_empty = true;
    }
    if (!line_empty) line += ' ';
    line += word;
    line_empty = false;
  }
  // Writes the last line, and for an empty text the label alone.
  out += line + '\n';
}

}  // namespace

std::string AssemblerServiceName(std::string_view service_name) {
  std::string name;
  for (const char c : service_name) {
    // Each capital after the first character starts a new word, so SetObjectTable gives
    // SET_OBJECT_TABLE; capitals in a row are split too, and IOPort would give I_O_PORT.
    if (c >= 'A' && c <= 'Z' && !name.empty()) name += '_';
    name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return name;
}

std::string ServiceInclude() {
  std::string out(kHeader);
  for (const services::ServiceEntry& entry : services::TrapTable) {
    char second_byte[8];
    std::snprintf(second_byte, sizeof second_byte, "0x%02X", services::ServiceSecondByte(entry.number));
    out += "\n| " + std::to_string(entry.number) + " " + std::string(entry.name) + '\n';
    AppendComment(out, "in:  ", entry.in);
    AppendComment(out, "out: ", entry.out);
    AppendComment(out, "ccr: ", entry.ccr);
    out += "    .equ    " + AssemblerServiceName(entry.name) + ", " + second_byte + '\n';
  }
  return out;
}

std::optional<std::string> WriteServiceInclude(const std::filesystem::path& directory) {
  const std::string text = ServiceInclude();
  // WriteGameFiles is given a pointer to this vector, so the bytes need a name and must last until
  // the call returns.
  const std::vector<std::uint8_t> bytes(text.begin(), text.end());
  return WriteGameFiles(directory, {{kServiceIncludeName, &bytes}});
}

}  // namespace vexal::make
