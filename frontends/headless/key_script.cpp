#include "key_script.h"

#include <array>

namespace vexal::frontends {
namespace {

struct NamedKey {
  std::string_view name;
  platform::BiosKey key;
};

constexpr std::array<NamedKey, 19> kNamedKeys = {{
    {"ESC", {0x1B, 0x01}},     {"F3", {0, 0x3D}},         {"F5", {0, 0x3F}},        {"F6", {0, 0x40}},
    {"F7", {0, 0x41}},         {"F8", {0, 0x42}},         {"F9", {0, 0x43}},        {"LEFT", {0, 0x4B}},
    {"RIGHT", {0, 0x4D}},      {"UP", {0, 0x48}},         {"DOWN", {0, 0x50}},      {"HOME", {0, 0x47}},
    {"END", {0, 0x4F}},        {"DEL", {0, 0x53}},        {"BKSP", {0x08, 0x0E}},   {"CTRL-LEFT", {0, 0x73}},
    {"CTRL-RIGHT", {0, 0x74}}, {"ENTER", {0x0D, 0x1C}},   {"TAB", {0x09, 0x0F}},
}};

constexpr platform::BiosKey kEnter{0x0D, 0x1C};

}  // namespace

std::optional<KeyScript> KeyScript::Parse(std::string_view text, std::string& error) {
  KeyScript script;
  std::size_t line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "{ANYKEY}") {
      script.items_.push_back({.any_key = true, .key = {}});
      continue;
    }
    bool enter = true;
    if (line.ends_with("{NOENTER}")) {
      line.remove_suffix(9);
      enter = false;
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (c == '{' && i + 1 < line.size() && line[i + 1] == '{') {
        script.items_.push_back({.any_key = false, .key = {'{', 0}});
        ++i;
        continue;
      }
      if (c == '{') {
        const std::size_t close = line.find('}', i);
        const std::string_view name = close == std::string_view::npos ? line.substr(i + 1) : line.substr(i + 1, close - i - 1);
        bool known = false;
        for (const NamedKey& named : kNamedKeys) {
          if (named.name == name) {
            script.items_.push_back({.any_key = false, .key = named.key});
            known = true;
          }
        }
        if (!known || close == std::string_view::npos) {
          error = "line " + std::to_string(line_number) + ": unknown key {" + std::string(name) + "}";
          return std::nullopt;
        }
        i = close;
        continue;
      }
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 32 || byte > 126) {
        error = "line " + std::to_string(line_number) + ": a character that no key types";
        return std::nullopt;
      }
      script.items_.push_back({.any_key = false, .key = {byte, 0}});
    }
    if (enter) script.items_.push_back({.any_key = false, .key = kEnter});
  }
  return script;
}

void KeyScript::AppendTypedLine(std::string_view line) {
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126) items_.push_back({.any_key = false, .key = {byte, 0}});
  }
  items_.push_back({.any_key = false, .key = kEnter});
}

std::optional<platform::BiosKey> KeyScript::TakeLineKey() {
  while (!items_.empty() && items_.front().any_key) items_.pop_front();
  if (items_.empty()) return std::nullopt;
  const platform::BiosKey key = items_.front().key;
  items_.pop_front();
  return key;
}

bool KeyScript::TakeAnyKey() {
  if (items_.empty() || !items_.front().any_key) return false;
  items_.pop_front();
  return true;
}

}  // namespace vexal::frontends
