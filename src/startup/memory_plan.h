// The one memory request of start-up and the regions laid out in it. What
// binds is each region's size; the request is what the system asks of DOS,
// counted from its program prefix.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vexal::startup {

inline constexpr std::size_t kMessageTextBytes = 0xF100;     // MessageText area (VEXAL3)
inline constexpr std::size_t kVmMemoryBytes = 0x10000;       // VmMemory
inline constexpr std::size_t kRestartCopyBytes = 0x6590;     // RestartCopy: 26,000 bytes
inline constexpr std::size_t kPixelIndexBufferBytes = 0x4280;
inline constexpr std::size_t kSymbolBufferBytes = 0xFFF0;
inline constexpr std::size_t kPictureAreaBytes = 0x1BB80;    // PictureInput, then PlaneBuffers
inline constexpr std::size_t kTextStoreBytes = 0x5BE0;       // 294 lines of 80 bytes

inline constexpr std::size_t kPictureIndexBytes = 256;       // vexal4
inline constexpr std::size_t kMessageTreeBytes = 0xD20;      // VEXAL2: MessageTree, MessageStarts
inline constexpr std::size_t kProgramImageBytes = 0xFFC0;    // VEXAL1, from 0x40 to the top

// The whole block, program prefix and the system's own code and data included.
inline constexpr std::uint16_t kMemoryRequestParagraphs = 25315;

}  // namespace vexal::startup
