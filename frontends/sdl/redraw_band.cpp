#include "redraw_band.h"

#include <algorithm>

namespace vexal::frontends {
namespace {

constexpr int kOutputMargin = 2;

// floor(a / b) and ceil(a / b) for b > 0 and any sign of a.
long long FloorDiv(long long a, long long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long long CeilDiv(long long a, long long b) { return -FloorDiv(-a, b); }

}  // namespace

RowBand Union(RowBand a, RowBand b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.first, b.first), std::max(a.end, b.end)};
}

RowBand EnlargedRows(RowBand rows, int factor, int screen_height) {
  if (rows.empty()) return {};
  const int first = std::max(rows.first - 1, 0);
  const int end = std::min(rows.end + 1, screen_height);
  return {first * factor, end * factor};
}

RowBand OutputRows(RowBand enlarged, int enlarged_height, const ScreenRect& picture, int output_height) {
  if (enlarged.empty() || enlarged_height <= 0 || picture.height <= 0) return {};
  // Output row y samples the enlarged image at (y + 1/2 - picture.y) *
  // enlarged_height / picture.height - 1/2, between the row below and the
  // one above that place: it reads rows [first, end) when that place lies
  // within [first - 1, end).
  const long long first = picture.y + FloorDiv(static_cast<long long>(enlarged.first - 1) * picture.height,
                                               enlarged_height);
  const long long end = picture.y + CeilDiv(static_cast<long long>(enlarged.end + 1) * picture.height,
                                            enlarged_height);
  return {static_cast<int>(std::clamp<long long>(first - kOutputMargin, 0, output_height)),
          static_cast<int>(std::clamp<long long>(end + kOutputMargin, 0, output_height))};
}

}  // namespace vexal::frontends
