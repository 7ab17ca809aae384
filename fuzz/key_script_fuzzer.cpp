// The key-script parser on any text, and on the same text made typable:
// every "{" doubled, a backslash doubled at the start of a line, and every
// byte that no key types left out, which must
// parse and type exactly its characters, each line followed by Enter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check.h"
#include "key_script.h"

namespace {

using vexal::frontends::KeyScript;
using vexal::fuzz::Check;
using vexal::platform::BiosKey;

constexpr BiosKey kEnter{0x0D, 0x1C};

// Every key a line wants, the script's {ANYKEY} entries and the player's
// commands between the keys passed over.
std::vector<BiosKey> LineKeys(KeyScript& script) {
  std::vector<BiosKey> keys;
  while (script.HasLineKey()) {
    if (script.TakeCommand()) continue;
    const auto key = script.TakeLineKey();
    Check(key.has_value(), "HasLineKey promises a key");
    keys.push_back(*key);
  }
  Check(!script.TakeLineKey() && !script.TakeAnyKey() && script.empty(), "a drained script is empty");
  return keys;
}

bool Typable(char c) { return c >= 32 && c <= 126; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = KeyScript::Parse(text, error);
  Check(script.has_value() == error.empty(), "a refusal says why, and only a refusal");
  if (script) Check(LineKeys(*script).size() <= 2 * size, "no more keys than the text has bytes and lines");

  std::string typable;
  std::vector<BiosKey> expected;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    std::string line;
    for (const char c : rest.substr(0, end)) {
      if (!Typable(c)) continue;
      line += c == '{' ? "{{" : std::string(1, c);
      expected.push_back({static_cast<std::uint8_t>(c), 0});
    }
    // A line that starts with a backslash is the player's; a second one
    // gives the game the line with the first.
    if (line.starts_with('\\')) line.insert(0, 1, '\\');
    typable += line + '\n';
    expected.push_back(kEnter);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  auto typed = KeyScript::Parse(typable, error);
  Check(typed.has_value(), "a text with every { doubled parses");
  Check(LineKeys(*typed) == expected, "it types its characters and an Enter after each line");
  return 0;
}
