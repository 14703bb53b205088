#pragma once

#include <cstdint>

namespace musurvey {

// A colour of the 16-colour text palette as curses shows it.
struct CursesColor {
  short color = 0;
  bool bold = false;  // a bright foreground on a terminal with only 8 colours
};

// Palette index (0 black, 1 blue, ... 7 light grey, 8 to 15 their bright forms) to the curses
// colour on a terminal with colorCount colours. Terminals with 16 or more colours show bright
// colours as bright; with 8 a bright foreground becomes bold and a bright background its base.
CursesColor cursesForeground(std::uint8_t paletteIndex, int colorCount);
short cursesBackground(std::uint8_t paletteIndex, int colorCount);

}  // namespace musurvey
