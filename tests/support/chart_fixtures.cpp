#include "support/chart_fixtures.h"

#include <cmath>

#include "platform/font_files.h"

namespace musurvey::testing {

const DocumentFonts& hostFonts() {
  static const DocumentFonts fonts(locateDocumentFonts(hostFontDirectories()));
  return fonts;
}

Pixel pixelOf(const Rgb& colour) {
  return {static_cast<int>(std::lround(colour.red * 255)),
          static_cast<int>(std::lround(colour.green * 255)),
          static_cast<int>(std::lround(colour.blue * 255))};
}

}  // namespace musurvey::testing
