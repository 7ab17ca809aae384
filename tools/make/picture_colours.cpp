#include "picture_colours.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "picture_selection.h"
#include "text_contrast.h"
#include "pictures/picture_decoder.h"

namespace vexal::make {
namespace {

std::uint32_t Pack(machine::Rgb c) { return std::uint32_t{c.red} << 16 | std::uint32_t{c.green} << 8 | c.blue; }

float Linear(std::uint8_t value) {
  const float c = value / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct LinearRgb {
  float r = 0, g = 0, b = 0;
};

Lab LinearToLab(const LinearRgb& c) {
  const float l = std::cbrt(0.4122214708f * c.r + 0.5363325363f * c.g + 0.0514459929f * c.b);
  const float m = std::cbrt(0.2119034982f * c.r + 0.6806995451f * c.g + 0.1073969566f * c.b);
  const float s = std::cbrt(0.0883024619f * c.r + 0.2817188376f * c.g + 0.6299787005f * c.b);
  return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
          1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
          0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
}

LinearRgb ToLinear(machine::Rgb c) { return {Linear(c.red), Linear(c.green), Linear(c.blue)}; }

// The 64 colours, once.
struct EgaColours {
  std::array<machine::Rgb, kEgaColours> rgb;
  std::array<Lab, kEgaColours> lab;
  std::array<LinearRgb, kEgaColours> linear;
  std::unordered_map<std::uint32_t, std::uint8_t> value_of;  // exact colours to their palette value

  EgaColours() {
    for (unsigned v = 0; v < kEgaColours; ++v) {
      rgb[v] = PaletteValueToRgb(static_cast<std::uint8_t>(v));
      lab[v] = ToLab(rgb[v]);
      linear[v] = ToLinear(rgb[v]);
      value_of[Pack(rgb[v])] = static_cast<std::uint8_t>(v);
    }
  }
};

const EgaColours& Ega() {
  static const EgaColours colours;
  return colours;
}

bool Readable(std::uint8_t text, std::uint8_t background) {
  return UnreadableTextReason(PaletteValueToRgb(text), PaletteValueToRgb(background)).empty();
}

// Registers for a set of palette values: the darkest at 0 and up, the
// lightest at 15; registers left over repeat the darkest. `number_of`
// gives each value's register.
//
// The text is drawn in register 15 over register 0. When the lightest
// colour is not readable over the darkest and a register is spare, the
// lightest takes the register after the others and register 15 is left to
// the text (white, see FillTextRegisters); when even white is not readable
// over the darkest and a second register is spare, every colour moves up
// one and register 0 is left to the text's background (black).
std::array<std::uint8_t, kPaletteRegisters> ArrangeRegisters(std::vector<std::uint8_t> values,
                                                             std::array<std::uint8_t, kEgaColours>& number_of) {
  const EgaColours& ega = Ega();
  std::sort(values.begin(), values.end(), [&](std::uint8_t x, std::uint8_t y) {
    return ega.lab[x].l != ega.lab[y].l ? ega.lab[x].l < ega.lab[y].l : x < y;
  });
  const bool free_text = values.size() < kPaletteRegisters && !Readable(values.back(), values.front());
  const bool free_background =
      free_text && values.size() + 1 < kPaletteRegisters && !Readable(kWhiteValue, values.front());
  const std::size_t first = free_background ? 1 : 0;
  std::array<std::uint8_t, kPaletteRegisters> palette;
  palette.fill(values.front());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const bool lightest = i + 1 == values.size();
    const std::size_t r = lightest && !free_text ? kPaletteRegisters - 1 : first + i;
    palette[r] = values[i];
    number_of[values[i]] = static_cast<std::uint8_t>(r);
  }
  return palette;
}

// Registers 15 and 0 that no pixel uses become white and black, the
// text's own colours; registers in use keep their colours.
void FillTextRegisters(const std::array<bool, kPaletteRegisters>& used,
                       std::array<std::uint8_t, kPaletteRegisters>& palette) {
  if (!used[kTextRegister]) palette[kTextRegister] = kWhiteValue;
  if (!used[kTextBackgroundRegister]) palette[kTextBackgroundRegister] = kBlackValue;
}

struct Bin {
  Lab lab;
  double weight = 0;
};

// Colours with their pixel counts, in bins of 5 bits per component, each
// bin at the average of its pixels.
std::vector<Bin> Histogram(const png::Image& image) {
  struct Sum {
    double r = 0, g = 0, b = 0;
    std::uint32_t count = 0;
  };
  std::vector<Sum> sums(1u << 15);
  for (const machine::Rgb& c : image.pixels) {
    Sum& s = sums[(c.red >> 3) << 10 | (c.green >> 3) << 5 | (c.blue >> 3)];
    s.r += c.red;
    s.g += c.green;
    s.b += c.blue;
    ++s.count;
  }
  std::vector<Bin> bins;
  for (const Sum& s : sums) {
    if (s.count == 0) continue;
    const auto mean = [&](double total) { return static_cast<std::uint8_t>(std::lround(total / s.count)); };
    bins.push_back({ToLab({mean(s.r), mean(s.g), mean(s.b)}), static_cast<double>(s.count)});
  }
  return bins;
}

// Up to 16 palette values that keep the sum of weighted squared distances
// from every bin to its nearest value small.
std::vector<std::uint8_t> ChoosePalette(const std::vector<Bin>& bins) {
  const EgaColours& ega = Ega();
  std::vector<float> distance(bins.size() * kEgaColours);
  std::vector<double> weights(bins.size());
  for (std::size_t u = 0; u < bins.size(); ++u) {
    weights[u] = bins[u].weight;
    for (unsigned e = 0; e < kEgaColours; ++e) distance[u * kEgaColours + e] = LabDistance(bins[u].lab, ega.lab[e]);
  }
  std::vector<std::uint8_t> values;
  for (const unsigned v : SelectCandidates(distance, weights, kEgaColours, kPaletteRegisters)) {
    values.push_back(static_cast<std::uint8_t>(v));
  }
  return values;
}

// The threshold matrix of the dithering: 8 levels, 4 columns by 2 rows,
// dispersed as a Bayer matrix is. It repeats every two rows, so that the
// exclusive-or with the row two above turns an evenly dithered area into
// zeros, which the run lengths take in long runs.
constexpr unsigned kMatrixColumns = 4;
constexpr unsigned kMatrixRows = 2;
constexpr std::uint8_t kThreshold[kMatrixRows][kMatrixColumns] = {{0, 4, 1, 5}, {6, 2, 7, 3}};
constexpr unsigned kPlanSteps = kMatrixColumns * kMatrixRows;

// The mixing plan of one colour: 8 registers, each added so that the
// average light of those so far comes closest to the colour; ordered by
// lightness so that the matrix's low thresholds take the dark ones.
std::array<std::uint8_t, kPlanSteps> MixingPlan(machine::Rgb colour, const std::vector<std::uint8_t>& values,
                                                const std::array<std::uint8_t, kEgaColours>& number_of) {
  const EgaColours& ega = Ega();
  const Lab target = ToLab(colour);
  std::array<std::uint8_t, kPlanSteps> plan{};
  LinearRgb sum;
  for (unsigned step = 0; step < kPlanSteps; ++step) {
    float best = std::numeric_limits<float>::infinity();
    std::uint8_t pick = values.front();
    for (const std::uint8_t v : values) {
      const LinearRgb& c = ega.linear[v];
      const float n = static_cast<float>(step + 1);
      const float distance = LabDistance(target, LinearToLab({(sum.r + c.r) / n, (sum.g + c.g) / n, (sum.b + c.b) / n}));
      if (distance < best) {
        best = distance;
        pick = v;
      }
    }
    sum.r += ega.linear[pick].r;
    sum.g += ega.linear[pick].g;
    sum.b += ega.linear[pick].b;
    plan[step] = pick;
  }
  std::sort(plan.begin(), plan.end(), [&](std::uint8_t x, std::uint8_t y) {
    return ega.lab[x].l != ega.lab[y].l ? ega.lab[x].l < ega.lab[y].l : x < y;
  });
  for (std::uint8_t& v : plan) v = number_of[v];
  return plan;
}

}  // namespace

machine::Rgb PaletteValueToRgb(std::uint8_t value) {
  return machine::EgaColourToRgb(pictures::ToPaletteRegister(value));
}

Lab ToLab(machine::Rgb colour) { return LinearToLab(ToLinear(colour)); }

ReducedImage ReduceColours(const png::Image& image, const ColourOptions& options) {
  const EgaColours& ega = Ega();
  ReducedImage out;
  out.width = image.width;
  out.height = image.height;
  out.colours.resize(image.pixels.size());

  // A palette PNG of EGA colours keeps its order.
  const bool ega_palette = !image.palette.empty() && image.palette.size() <= kPaletteRegisters &&
                           std::all_of(image.palette.begin(), image.palette.end(),
                                       [&](machine::Rgb c) { return ega.value_of.contains(Pack(c)); });
  if (ega_palette) {
    out.palette.fill(0);
    for (std::size_t i = 0; i < image.palette.size(); ++i) out.palette[i] = ega.value_of.at(Pack(image.palette[i]));
    out.colours = image.palette_indices;
  } else {
    std::unordered_map<std::uint32_t, std::uint8_t> distinct;  // colour to a palette value, when exact
    bool all_ega = true;
    for (const machine::Rgb& c : image.pixels) {
      const auto found = ega.value_of.find(Pack(c));
      if (found == ega.value_of.end()) {
        all_ega = false;
        break;
      }
      distinct.emplace(found->first, found->second);
      if (distinct.size() > kPaletteRegisters) break;
    }
    std::vector<std::uint8_t> values;
    if (all_ega && distinct.size() <= kPaletteRegisters) {
      for (const auto& [rgb, value] : distinct) values.push_back(value);
    } else {
      values = ChoosePalette(Histogram(image));
    }
    std::array<std::uint8_t, kEgaColours> number_of{};
    out.palette = ArrangeRegisters(values, number_of);

    if (options.dither && !(all_ega && distinct.size() <= kPaletteRegisters)) {
      std::unordered_map<std::uint32_t, std::array<std::uint8_t, kPlanSteps>> plans;
      for (unsigned y = 0; y < image.height; ++y) {
        for (unsigned x = 0; x < image.width; ++x) {
          const std::size_t i = std::size_t{y} * image.width + x;
          const machine::Rgb c = image.pixels[i];
          // Plans for colours 2 bits per component apart look the same.
          const std::uint32_t key = Pack({static_cast<std::uint8_t>(c.red & 0xFC), static_cast<std::uint8_t>(c.green & 0xFC),
                                          static_cast<std::uint8_t>(c.blue & 0xFC)});
          auto plan = plans.find(key);
          if (plan == plans.end()) plan = plans.emplace(key, MixingPlan(c, values, number_of)).first;
          out.colours[i] = plan->second[kThreshold[y % kMatrixRows][x % kMatrixColumns]];
        }
      }
    } else {
      std::unordered_map<std::uint32_t, std::uint8_t> nearest;
      for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const machine::Rgb c = image.pixels[i];
        auto found = nearest.find(Pack(c));
        if (found == nearest.end()) {
          const Lab lab = ToLab(c);
          std::uint8_t pick = values.front();
          float best = std::numeric_limits<float>::infinity();
          for (const std::uint8_t v : values) {
            const float distance = LabDistance(lab, ega.lab[v]);
            if (distance < best) {
              best = distance;
              pick = v;
            }
          }
          found = nearest.emplace(Pack(c), number_of[pick]).first;
        }
        out.colours[i] = found->second;
      }
    }
  }

  std::array<bool, kPaletteRegisters> used{};
  out.exact = true;
  for (std::size_t i = 0; i < out.colours.size(); ++i) {
    used[out.colours[i]] = true;
    out.exact = out.exact && PaletteValueToRgb(out.palette[out.colours[i]]) == image.pixels[i];
  }
  out.colours_used = static_cast<unsigned>(std::count(used.begin(), used.end(), true));
  FillTextRegisters(used, out.palette);
  return out;
}

}  // namespace vexal::make
