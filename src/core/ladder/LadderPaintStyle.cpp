#include "LadderPaintStyle.h"

#include <cmath>

namespace qm {

namespace {

/// The face at a pixel size with the spacing that brings its advance to `advance`.
Font FittedFont(DrawContext& dc, int pixels, int advance) {
  static constexpr std::string_view kSample = "0123456789ABCDEFGHIJ";
  Font font{ladderstyle::kFace, pixels, false, 0};
  dc.setFont(font);
  const double natural = static_cast<double>(dc.measureText(kSample).width) / static_cast<double>(kSample.size());
  font.extraSpacing = static_cast<int>(std::lround(advance - natural));
  return font;
}

}  // namespace

LadderFonts LadderFonts::Fit(DrawContext& dc) {
  dc.save();
  LadderFonts fonts{FittedFont(dc, ladderstyle::kSmallPixels, ladderstyle::kSmallAdvance),
                    FittedFont(dc, ladderstyle::kLargePixels, ladderstyle::kLargeAdvance)};
  dc.restore();
  return fonts;
}

}  // namespace qm
