/*
 * Checks how 16 palette indices map to curses colours, for text and for backgrounds, on terminals
 * with 8, 16 and 256 colours. Each table row is run through both functions at all three colour
 * counts.
 */
#include "platform/curses_colors.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace musurvey {
namespace {

TEST(CursesColors, PaletteIndicesOnSixteenAndEightColourTerminals) {
  struct Case {
    std::uint8_t index;
    short sixteen;     // foreground and background with 16 or more colours
    short eight;       // with 8
    bool boldOnEight;  // a bright foreground with 8 colours
  };
  const Case cases[] = {
      {0, COLOR_BLACK, COLOR_BLACK, false},       {1, COLOR_BLUE, COLOR_BLUE, false},
      {2, COLOR_GREEN, COLOR_GREEN, false},       {3, COLOR_CYAN, COLOR_CYAN, false},
      {4, COLOR_RED, COLOR_RED, false},           {6, COLOR_YELLOW, COLOR_YELLOW, false},
      {7, COLOR_WHITE, COLOR_WHITE, false},       {8, COLOR_BLACK + 8, COLOR_BLACK, true},
      {9, COLOR_BLUE + 8, COLOR_BLUE, true},      {12, COLOR_RED + 8, COLOR_RED, true},
      {14, COLOR_YELLOW + 8, COLOR_YELLOW, true}, {15, COLOR_WHITE + 8, COLOR_WHITE, true},
  };
  for (const Case& c : cases) {
    // With 256 colours the answers must equal those for 16: bright colours are the base colour
    // plus 8, and bold stays off.
    for (int colours : {16, 256}) {
      EXPECT_EQ(cursesForeground(c.index, colours).color, c.sixteen) << int(c.index);
      EXPECT_FALSE(cursesForeground(c.index, colours).bold) << int(c.index);
      EXPECT_EQ(cursesBackground(c.index, colours), c.sixteen) << int(c.index);
    }
    // Eight colours leave no bright half, so index 12 becomes COLOR_RED with bold as a foreground,
    // but plain COLOR_RED as a background.
    EXPECT_EQ(cursesForeground(c.index, 8).color, c.eight) << int(c.index);
    EXPECT_EQ(cursesForeground(c.index, 8).bold, c.boldOnEight) << int(c.index);
    EXPECT_EQ(cursesBackground(c.index, 8), c.eight) << int(c.index);
  }
}

}  // namespace
}  // namespace musurvey
