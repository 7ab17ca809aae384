#include "startup/command_line.h"

#include <array>
#include <cstddef>
#include <utility>

namespace vexal::startup {
namespace {

// The first N words of `tail`; those after its end are empty.
template <std::size_t N>
std::array<std::string, N> Words(std::string_view tail) {
  std::array<std::string, N> words;
  std::size_t pos = 1;  // the separating blank after the program's name
  for (std::string& word : words) {
    if (pos > tail.size()) break;  // the tail ended before this word began
    while (pos < tail.size() && tail[pos] != ' ' && tail[pos] != ',') word += tail[pos++];
    ++pos;  // the separator ends exactly one word
  }
  return words;
}

bool IsMouseSwitch(std::string_view word) { return word.size() >= 2 && (word[1] == 'M' || word[1] == 'm'); }

}  // namespace

CommandTail ParseCommandTail(std::string_view tail, std::optional<PicturePaths> given) {
  if (given) return {std::move(given->path1), std::move(given->path2), IsMouseSwitch(Words<1>(tail)[0])};
  auto words = Words<3>(tail);
  return {std::move(words[0]), std::move(words[1]), IsMouseSwitch(words[2])};
}

}  // namespace vexal::startup
