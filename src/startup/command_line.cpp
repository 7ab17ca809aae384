#include "startup/command_line.h"

namespace vexal::startup {

CommandTail ParseCommandTail(std::string_view tail) {
  CommandTail result;
  std::string words[3];
  std::size_t pos = 1;  // the separating blank after the program's name
  for (std::string& word : words) {
    if (pos > tail.size()) break;  // the tail ended before this word began
    while (pos < tail.size() && tail[pos] != ' ' && tail[pos] != ',') word += tail[pos++];
    ++pos;  // the separator ends exactly one word
  }
  result.picture_path1 = std::move(words[0]);
  result.picture_path2 = std::move(words[1]);
  result.mouse = words[2].size() >= 2 && (words[2][1] == 'M' || words[2][1] == 'm');
  return result;
}

}  // namespace vexal::startup
