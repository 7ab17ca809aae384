/*
 * Parses a key script into a queue of entries, each a key, a player's command or an {ANYKEY} mark,
 * and hands them out from the front. Parse builds the queue from text, AppendTypedLine adds a line
 * typed while the game runs, and the Take methods consume it. TakeCommand has to be drained before
 * TakeLineKey is called, as PollInput does, because TakeLineKey does not look whether the front
 * entry is a command.
 */
#include "key_script.h"

#include <array>

#include "player_commands.h"

namespace vexal::frontends {
namespace {

struct NamedKey {
  std::string_view name;
  platform::BiosKey key;
};

// The size must equal the number of entries: a spare one would have an empty name, and "{}" would
// then match it. Keys that type no character have 0 as their first code.
constexpr std::array<NamedKey, 19> kNamedKeys = {{
    {"ESC", {0x1B, 0x01}},     {"F3", {0, 0x3D}},         {"F5", {0, 0x3F}},        {"F6", {0, 0x40}},
    {"F7", {0, 0x41}},         {"F8", {0, 0x42}},         {"F9", {0, 0x43}},        {"LEFT", {0, 0x4B}},
    {"RIGHT", {0, 0x4D}},      {"UP", {0, 0x48}},         {"DOWN", {0, 0x50}},      {"HOME", {0, 0x47}},
    {"END", {0, 0x4F}},        {"DEL", {0, 0x53}},        {"BKSP", {0x08, 0x0E}},   {"CTRL-LEFT", {0, 0x73}},
    {"CTRL-RIGHT", {0, 0x74}}, {"ENTER", {0x0D, 0x1C}},   {"TAB", {0x09, 0x0F}},
}};

constexpr platform::BiosKey kEnter{0x0D, 0x1C};

// Where in the script a fault is, as "line 3, column 7: ".
std::string At(std::size_t line, std::size_t column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
}

const NamedKey* FindNamedKey(std::string_view name) {
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) return &named;
  }
  return nullptr;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::string_view kAnyKey = "{ANYKEY}";
constexpr std::string_view kNoEnter = "{NOENTER}";

}  // namespace

// Goes line by line and gives up at the first fault, dropping what it has built. An empty line
// types Enter alone, while a newline at the very end of the text adds no further line.
std::optional<KeyScript> KeyScript::Parse(std::string_view text, std::string& error) {
  KeyScript script;
  std::size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without the test for npos, end + 1 would wrap to 0 and the last line would be parsed
    // forever.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == kAnyKey) {
      script.items_.push_back({.any_key = true, .key = {}, .command = {}});
      continue;
    }
    // Declared outside the branch because `line` becomes a view into it and is read until the end
    // of this pass.
    std::string game_line;
    if (line.starts_with('\\')) {
      TypedLine typed = SplitTypedLine(line);
      if (typed.command) {
        script.items_.push_back({.any_key = false, .key = {}, .command = std::move(*typed.command)});
        continue;
      }
      game_line = std::move(typed.game_line);
      line = game_line;
    }
    // Blanks after the words that stand for a whole line would be typed, and
    // hide them: say so rather than type them.
    for (const std::string_view token : {kAnyKey, kNoEnter}) {
      // For "{ANYKEY} " the token is found at 0 and is 8 long, so the blank is reported at column
      // 9. A "{" just before the token exempts it, as in "{{ANYKEY} ", which types the text
      // itself.
      const std::size_t at = line.rfind(token);
      if (at != std::string_view::npos && at + token.size() < line.size() &&
          TrimBlanks(line.substr(at + token.size())).empty() && (at == 0 || line[at - 1] != '{')) {
        error = At(line_number, at + token.size() + 1) + "a blank after " + std::string(token) +
                ", which must end its line";
        return std::nullopt;
      }
    }
    // A "{NOENTER}" at the end is the mark unless its "{" is the second
    // half of a "{{": braces pair from the left, so an odd run of them
    // before it takes its "{".
    bool enter = true;
    if (line.ends_with(kNoEnter)) {
      const std::size_t at = line.size() - kNoEnter.size();
      // "{{{NOENTER}" has two braces before the token: it types "{" and no Enter. "{{NOENTER}" has
      // one, so it types "{NOENTER}" and then Enter.
      std::size_t braces_before = 0;
      while (braces_before < at && line[at - braces_before - 1] == '{') ++braces_before;
      if (braces_before % 2 == 0) {
        line.remove_suffix(kNoEnter.size());
        enter = false;
      }
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      // Tested before the named keys, since otherwise the second "{" would be taken as part of a
      // name.
      if (c == '{' && i + 1 < line.size() && line[i + 1] == '{') {
        script.items_.push_back({.any_key = false, .key = {'{', 0}, .command = {}});
        ++i;
        continue;
      }
      if (c == '{') {
        const std::size_t close = line.find('}', i);
        if (close == std::string_view::npos) {
          error = At(line_number, i + 1) + "a '{' that no '}' closes (write {{ to type a '{')";
          return std::nullopt;
        }
        const std::string_view name = line.substr(i + 1, close - i - 1);
        if (const NamedKey* named = FindNamedKey(name)) {
          script.items_.push_back({.any_key = false, .key = named->key, .command = {}});
          i = close;
          continue;
        }
        const std::string braced = "{" + std::string(name) + "}";
        // The exact name has already failed to match, so a match after trimming, as for "{ F3 }",
        // means that only the blanks are wrong.
        if (FindNamedKey(TrimBlanks(name)) != nullptr) {
          error = At(line_number, i + 1) + "a blank inside " + braced;
        } else if (braced == kAnyKey) {
          error = At(line_number, i + 1) + std::string(kAnyKey) + " must be alone on its line";
        } else if (braced == kNoEnter) {
          error = At(line_number, i + 1) + std::string(kNoEnter) + " must end its line";
        } else {
          error = At(line_number, i + 1) + "unknown key " + braced;
        }
        return std::nullopt;
      }
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte > 126) {
        error = At(line_number, i + 1) + "a character that no key types";
        return std::nullopt;
      }
      script.items_.push_back({.any_key = false, .key = {byte, 0}, .command = {}});
    }
    if (enter) script.items_.push_back({.any_key = false, .key = kEnter, .command = {}});
  }
  return script;
}

// Braces and backslashes have no special meaning here, and an empty line still gives Enter.
void KeyScript::AppendTypedLine(std::string_view line) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (TypesAKey(byte)) items_.push_back({.any_key = false, .key = {byte, 0}, .command = {}});
  }
  items_.push_back({.any_key = false, .key = kEnter, .command = {}});
}

// Leading {ANYKEY} entries are dropped even when no command follows them.
std::optional<std::string> KeyScript::TakeCommand() {
  while (!items_.empty() && items_.front().any_key) items_.pop_front();
  if (items_.empty() || items_.front().command.empty()) return std::nullopt;
  std::string command = std::move(items_.front().command);
  items_.pop_front();
  return command;
}

std::optional<platform::BiosKey> KeyScript::TakeLineKey() {
  while (!items_.empty() && items_.front().any_key) items_.pop_front();
  if (items_.empty()) return std::nullopt;
  const platform::BiosKey key = items_.front().key;
  items_.pop_front();
  return key;
}

// Looks at the front entry only, so keys meant for a later line stay queued when a wait comes
// before them.
bool KeyScript::TakeAnyKey() {
  if (items_.empty() || !items_.front().any_key) return false;
  items_.pop_front();
  return true;
}

}  // namespace vexal::frontends
