/*
 * Copies libpng's message before jumping, since the jump never returns here; warnings are dropped.
 */
#include "png/png_errors.h"

namespace vexal::png {

void KeepErrorAndJump(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace vexal::png
