#include "console/console.h"

namespace vexal::console {
namespace {
constexpr std::uint8_t kBell = 7;
}  // namespace

Console::Console(platform::Platform& platform, std::span<std::uint8_t, kTextStoreBytes> text_store)
    : platform_(platform), screen_(platform.ega, *this, text_store), output_(*this) {}

void Console::Print(std::uint8_t byte) {
  platform_.dos.WriteFile(platform::kStandardPrinter, std::span<const std::uint8_t>(&byte, 1));
}

void Console::Bell() { platform_.dos.DirectConsoleOutput(kBell); }

bool Console::TakeKey() { return platform_.dos.DirectConsoleInput().has_value(); }

}  // namespace vexal::console
