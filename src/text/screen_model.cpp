/*
 * Keeps a grid of coloured cells and changes it at the cursor. Writing fills a cell and steps
 * right, a line end steps down or scrolls, and erasing steps back. Written and blanked cells take
 * the current colours, so setColors must come before them.
 */
#include "text/screen_model.h"

namespace musurvey {

ScreenModel::ScreenModel() {
  clear();
}

void ScreenModel::put(std::uint8_t character) {
  // Wrapping waits for the next character, so a text ending in column 80 does not scroll by
  // itself.
  if (column_ > screenColumns) endLine();
  cells_[row_ - 1][column_ - 1] = Cell{character, foreground_, background_};
  ++column_;
}

void ScreenModel::endLine() {
  column_ = 1;
  // From row 25, which setCursor can reach, a line end also scrolls and leads back to row 24.
  if (row_ >= scrollRows) {
    scrollUp();
    row_ = scrollRows;
  } else {
    ++row_;
  }
}

void ScreenModel::clear() {
  for (auto& row : cells_) row.fill(Cell{' ', foreground_, background_});
  row_ = 1;
  column_ = 1;
}

void ScreenModel::setCursor(int row, int column) {
  row_ = row;
  column_ = column;
}

void ScreenModel::setColors(std::uint8_t foreground, std::uint8_t background) {
  foreground_ = foreground;
  background_ = background;
}

void ScreenModel::eraseBack() {
  if (column_ > 1) {
    --column_;
  } else if (row_ > 1) {
    --row_;
    column_ = screenColumns;
  } else {
    return;
  }
  cells_[row_ - 1][column_ - 1] = Cell{' ', foreground_, background_};
}

std::string ScreenModel::rowText(int row) const {
  const auto& cells = cells_[row - 1];
  std::string text(cells.size(), ' ');
  for (std::size_t c = 0; c < cells.size(); ++c) text[c] = static_cast<char>(cells[c].character);
  return text;
}

void ScreenModel::scrollUp() {
  for (int r = 0; r + 1 < scrollRows; ++r) cells_[r] = cells_[r + 1];
  cells_[scrollRows - 1].fill(Cell{' ', foreground_, background_});
}

}  // namespace musurvey
