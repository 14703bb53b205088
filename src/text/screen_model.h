#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "text/output_channel.h"

namespace musurvey {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;
inline constexpr int scrollRows = 24;  // rows 1 to 24 scroll; row 25 is never written

namespace color {
inline constexpr std::uint8_t blue = 1;
inline constexpr std::uint8_t lightGrey = 7;
inline constexpr std::uint8_t yellow = 14;
}  // namespace color

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t foreground = color::lightGrey;
  std::uint8_t background = color::blue;
  bool operator==(const Cell&) const = default;
};

// The 80x25 text screen: cells, cursor and current colours. It is what the terminal shows and
// what scripted mode prints; it never touches the host.
class ScreenModel : public OutputChannel {
 public:
  ScreenModel();

  int lineWidth() const override { return screenColumns; }
  bool fitsItems() const override { return true; }
  int column() const override { return column_; }
  void put(std::uint8_t character) override;
  void endLine() override;

  void clear();
  // REQUIRES: 1 <= row <= 25 and 1 <= column <= 80 (ConsoleScreen checks).
  void setCursor(int row, int column);
  void setColors(std::uint8_t foreground, std::uint8_t background);
  // Removes the character before the cursor while an answer is typed.
  void eraseBack();

  int row() const { return row_; }
  // The column the terminal shows: a cursor waiting after column 80 stands on column 80.
  int shownColumn() const { return column_ > screenColumns ? screenColumns : column_; }
  std::uint8_t foreground() const { return foreground_; }
  std::uint8_t background() const { return background_; }
  const Cell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  // The row's characters as code page 437 bytes, trailing blanks kept.
  std::string rowText(int row) const;

 private:
  void scrollUp();

  std::array<std::array<Cell, screenColumns>, screenRows> cells_{};
  int row_ = 1;
  int column_ = 1;  // 81 while a full row waits for its next character
  std::uint8_t foreground_ = color::lightGrey;
  std::uint8_t background_ = color::blue;
};

}  // namespace musurvey
