// Which rows of the window a change of the screen reaches. A frame that
// differs from the one before in a few rows (a blinking cursor, a typed
// letter) is redrawn in those rows only, through both passes of the
// window's drawing: the enlargement by whole pixels, which gives each
// screen row `factor` rows, and the smooth scaling into the picture, which
// blends each output row from the two enlarged rows nearest its centre.
// All of it is pure arithmetic on rows.
#pragma once

#include "screen_layout.h"

namespace vexal::frontends {

// Rows [first, end); empty when end <= first.
struct RowBand {
  int first = 0;
  int end = 0;

  bool empty() const { return end <= first; }
  friend bool operator==(const RowBand&, const RowBand&) = default;
};

// The smallest band holding both.
RowBand Union(RowBand a, RowBand b);

// The rows of an enlargement by `factor` that show `rows` of the screen,
// with one screen row more on each side, within [0, screen_height * factor).
RowBand EnlargedRows(RowBand rows, int factor, int screen_height);

// The rows of an output `output_height` high whose smooth samples of an
// enlarged screen `enlarged_height` high, shown in `picture`, read any of
// `enlarged`, with a margin of two rows on each side for the rounding of
// the scaler.
RowBand OutputRows(RowBand enlarged, int enlarged_height, const ScreenRect& picture, int output_height);

}  // namespace vexal::frontends
