// Whether a picture's palette leaves the game's text readable. The console
// draws its text in palette register 15 over register 0, and the palette
// of the last picture loaded stays in force until the next one, so every
// picture's registers 0 and 15 are the colours of the text while it is
// shown. Readable means WCAG's contrast of at least 4.5:1 between them.
#pragma once

#include <string>

#include "machine/frame.h"

namespace vexal::make {

inline constexpr unsigned kTextRegister = 15;
inline constexpr unsigned kTextBackgroundRegister = 0;
inline constexpr double kMinimumTextContrast = 4.5;

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black
// and white): the lighter relative luminance plus 0.05 over the darker.
double ContrastRatio(machine::Rgb x, machine::Rgb y);

// Empty when text in `text` over `background` is readable; otherwise why
// not, as the end of a sentence: "register 15 (#555555) over register 0
// (#000000) has a contrast of 2.2:1, below 4.5:1".
std::string UnreadableTextReason(machine::Rgb text, machine::Rgb background);

}  // namespace vexal::make
