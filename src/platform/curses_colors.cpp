#include "platform/curses_colors.h"

#include <curses.h>
#include <array>

namespace musurvey {
namespace {

// The palette counts blue, green, red in its low bits; curses counts red, green, blue.
constexpr std::array<short, 8> baseColors = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                             COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool isBright(std::uint8_t paletteIndex) {
  return (paletteIndex & 8) != 0;
}

short colorOf(std::uint8_t paletteIndex, int colorCount) {
  const short base = baseColors[paletteIndex & 7];
  return isBright(paletteIndex) && colorCount >= 16 ? static_cast<short>(base + 8) : base;
}

}  // namespace

CursesColor cursesForeground(std::uint8_t paletteIndex, int colorCount) {
  return {colorOf(paletteIndex, colorCount), isBright(paletteIndex) && colorCount < 16};
}

short cursesBackground(std::uint8_t paletteIndex, int colorCount) {
  return colorOf(paletteIndex, colorCount);
}

}  // namespace musurvey
