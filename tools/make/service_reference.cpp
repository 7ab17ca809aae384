/*
 * Renders TrapTable as Markdown and replaces the marked section of a guide with the result.
 * ServiceReference makes two passes over the table, first for the summary rows and then for the
 * sections they link to, with the examples fetched by service number. ReferenceIn and
 * WithReference both rely on Section to find the markers, so reading and rewriting agree on where
 * the reference lies. Neither touches a file: they take the document's text and return new text,
 * or nothing when the markers are not found.
 */
#include "service_reference.h"

#include <cstdio>

#include "service_examples.h"
#include "service_include.h"
#include "services/service_numbers.h"
#include "services/trap_table.h"

namespace vexal::make {
namespace {

// The `*` takes the number of digits from the argument, zeros filling the front: Hex(0x1F, 4) is
// 0x001F. The buffer has room for 0x, five digits and the terminator.
std::string Hex(unsigned value, int digits) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// The word that `service NAME` emits.
std::string Opcode(const services::ServiceEntry& entry) {
  return Hex(0xA000 + services::ServiceSecondByte(entry.number), 4);
}

// Has to equal the id that a Markdown renderer derives from the heading written below, in lower
// case with a hyphen for the space: "3 PictureCommand" becomes 3-picturecommand. A change to the
// heading's form needs the same change here, or the links of the table lead nowhere.
std::string Anchor(const services::ServiceEntry& entry) {
  std::string anchor = std::to_string(entry.number) + "-";
  for (const char c : entry.name) anchor += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return anchor;
}

// Where the section between the markers begins and ends.
std::optional<std::pair<std::size_t, std::size_t>> Section(std::string_view document) {
  const std::size_t begin = document.find(kReferenceBegin);
  // Only the first occurrence is examined, so the marker's text quoted in the middle of an earlier
  // line makes the whole search fail. The marker ends with its own newline, which leaves only its
  // start to check.
  if (begin == std::string_view::npos || (begin != 0 && document[begin - 1] != '\n')) return std::nullopt;
  const std::size_t start = begin + kReferenceBegin.size();
  // The search starts after the opening marker, so a closing marker that stands before it is
  // passed over.
  const std::size_t end = document.find(kReferenceEnd, start);
  // `end` is at least `start`, hence never 0. In an empty section the character before it is the
  // opening marker's own newline, and the section is accepted.
  if (end == std::string_view::npos || document[end - 1] != '\n') return std::nullopt;
  return std::pair{start, end};
}

}  // namespace

std::string ServiceReference() {
  std::string out =
      "| No. | service | `service` name | opcode | condition codes |\n"
      "| --- | --- | --- | --- | --- |\n";
  for (const services::ServiceEntry& entry : services::TrapTable) {
    // The condition codes go into a table cell as they are, so a bar in that text would start
    // another cell.
    out += "| " + std::to_string(entry.number) + " | [" + std::string(entry.name) + "](#" + Anchor(entry) + ") | `" +
           AssemblerServiceName(entry.name) + "` | " + Opcode(entry) + " | " + std::string(entry.ccr) + " |\n";
  }
  for (const services::ServiceEntry& entry : services::TrapTable) {
    out += "\n#### " + std::to_string(entry.number) + " " + std::string(entry.name) + "\n\n";
    out += "`service " + AssemblerServiceName(entry.name) + "`: the word " + Opcode(entry) + ".\n\n";
    out += "- in: " + std::string(entry.in) + "\n";
    out += "- out: " + std::string(entry.out) + "\n";
    out += "- condition codes: " + std::string(entry.ccr) + "\n\n";
    // The example brings its own final newline, which puts the closing fence on a line of its own.
    out += "```asm\n" + std::string(kServiceExamples[entry.number]) + "```\n";
  }
  return out;
}

std::optional<std::string> ReferenceIn(std::string_view document) {
  const auto section = Section(document);
  if (!section) return std::nullopt;
  return std::string(document.substr(section->first, section->second - section->first));
}

std::optional<std::string> WithReference(std::string_view document) {
  const auto section = Section(document);
  if (!section) return std::nullopt;
  // The first piece ends with the opening marker and the last begins with the closing one, so both
  // stay in place and the section can be found again at the next update.
  return std::string(document.substr(0, section->first)) + ServiceReference() +
         std::string(document.substr(section->second));
}

}  // namespace vexal::make
